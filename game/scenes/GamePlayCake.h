// GamePlayCake: the princess's kitchen, second scene of level 2. Flour, milk and sugar are poured
// into the bowl by dragging their packets onto it, the eggs and the mixer are tapped; then, in
// the close-up of the counter, the batter goes into the pan, the oven comes, is switched on and
// bakes the cake, and the scene moves on to the cake decorating.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "game/scenes/activity/ActivityScene.h"

class GamePlayCake : public ActivityScene {
public:
    // The tapped steps, in the order they are enabled.
    enum class Tap { Eggs, Blender, Bowl, FullBowl, Oven, OvenOn, Bake };
    static constexpr size_t kPacketCount = 3;
    static constexpr size_t kTapCount = 7;

    GamePlayCake();
    static std::shared_ptr<GamePlayCake> create();
    static std::shared_ptr<tulip::Scene> createScene();

    const Draggable& packet(size_t i) const { return packets_[i]; }
    bool isTapEnabled(Tap step) const { return taps_[index(step)].enabled; }

private:
    struct TapTarget {
        tulip::Node* node = nullptr;
        bool enabled = false;
    };
    static size_t index(Tap step) { return static_cast<size_t>(step); }

    void setUpScene() override;
    void openScene() override;
    void touchBegan(tulip::Vec2 p) override;
    void touchMoved(tulip::Vec2 p) override;
    void touchEnded(tulip::Vec2 p) override;

    bool isHit(Tap step, tulip::Vec2 p) const;
    void onPacketPoured(size_t i);
    void putPacketBack(size_t i);
    void onTapped(Tap step);
    std::vector<tulip::ActionPtr> afterTap(Tap step);
    void enableTap(Tap step, bool startBobbing);
    void finishBaking();

    std::array<Draggable, kPacketCount> packets_{};
    std::array<TapTarget, kTapCount> taps_{};
    tulip::Node* oven_ = nullptr;
};
