// GamePlayEating: the party meal, last scene of level 6. The princess and her pony sit at the
// party table; the player taps the foods one after another (three cakes, a banana, a strawberry
// and a glass of juice for the princess, then grass, an apple and a water bowl for the pony).
// Each food plays its eating animation and a celebration follows; after the water bowl the
// party's tick and the level-up popup for level 6 end the level.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "game/scenes/activity/ActivityScene.h"

class GamePlayEating : public ActivityScene {
public:
    static constexpr size_t kFoodCount = 9;

    // The princess's mouth while she eats: "open" shows "lip2", "closed" shows "lip1".
    enum class Mouth { Unchanged, Open, Closed };

    GamePlayEating();
    static std::shared_ptr<GamePlayEating> create();
    static std::shared_ptr<tulip::Scene> createScene();

    bool isFoodEnabled(size_t i) const { return foods_[i].enabled; }

private:
    struct Food {
        tulip::Node* node = nullptr;
        bool enabled = false;
    };

    void setUpScene() override;
    void openScene() override;
    void touchBegan(tulip::Vec2 p) override;

    void onFoodTapped(size_t i);
    std::vector<tulip::ActionPtr> afterTap(size_t i);
    void finishFood(size_t i);
    void enableFood(size_t i);
    void setMouth(Mouth mouth) const;

    std::array<Food, kFoodCount> foods_{};
    tulip::Node* closedLips_ = nullptr;
    tulip::Node* openLips_ = nullptr;
};
