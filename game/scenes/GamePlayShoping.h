// GamePlayShoping: the shop of level 2. After the princess's thought-bubble intro she asks for
// twelve goods one after another; the player drags each into the trolley (five of them may also
// go onto the hint hand), and after the last one the scene moves on to the cake kitchen.
#pragma once

#include <array>
#include <memory>

#include "engine/core/scene.h"
#include "game/common/SpeechPopup.h"
#include "game/scenes/activity/ActivityScene.h"

class GamePlayShoping : public ActivityScene {
public:
    GamePlayShoping();
    static std::shared_ptr<GamePlayShoping> create();
    static std::shared_ptr<tulip::Scene> createScene();

    static constexpr size_t kGoodCount = 12;
    const Draggable& good(size_t i) const { return goods_[i]; }

private:
    void setUpScene() override;
    void enterScene() override;
    void openScene() override;
    void touchBegan(tulip::Vec2 p) override;
    void touchMoved(tulip::Vec2 p) override;
    void touchEnded(tulip::Vec2 p) override;

    void onGoodAccepted(size_t i);
    void askForNext(size_t i);
    void finishShopping();

    SpeechPopup popup_;
    std::array<Draggable, kGoodCount> goods_{};
    tulip::Node* trolley_ = nullptr;
    tulip::Node* hand_ = nullptr;
};
