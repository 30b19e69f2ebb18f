// GamePlayDayParty: the garden party that opens level 6. Five things are dragged from the column
// on the left onto the marked spot, one after the other: the flags, the balloons, a gift (a baby
// pony brings it and it opens), the table and the food; then the princess says it is time to play
// and the scene moves on to the playground.
#pragma once

#include <array>
#include <memory>

#include "engine/core/scene.h"
#include "game/common/SpeechPopup.h"
#include "game/scenes/activity/ActivityScene.h"

class GamePlayDayParty : public ActivityScene {
public:
    static constexpr size_t kItemCount = 5;

    GamePlayDayParty();
    static std::shared_ptr<GamePlayDayParty> create();
    static std::shared_ptr<tulip::Scene> createScene();

    const Draggable& item(size_t i) const { return items_[i]; }

private:
    void setUpScene() override;
    void enterScene() override;
    void openScene() override;
    void touchBegan(tulip::Vec2 p) override;
    void touchMoved(tulip::Vec2 p) override;
    void touchEnded(tulip::Vec2 p) override;

    void pickUpItem(size_t i, tulip::Vec2 p);
    void onItemAccepted(size_t i);
    void enableItem(size_t i);
    void bringGift();
    void finishParty();
    SpeechPopup dropPopup(const char* file, const char* voice);

    std::array<Draggable, kItemCount> items_{};
    std::array<tulip::Node*, kItemCount> targets_{};
    std::array<tulip::Node*, kItemCount> reveals_{};
    SpeechPopup playPopup_;
    SpeechPopup comingPopup_;
    SpeechPopup giftPopup_;
};
