#include "game/scenes/GamePlayDayParty.h"

#include "game/common/PrincessLook.h"
#include "game/common/ScreenScene.h"

using tulip::Vec2;
using tulip::call;
using tulip::wait;

namespace {

const SceneLook kLook{
    .layoutFile = "GamePlayDayParty.csb",
    .nextButton = {270, 70},
    .homeButton = {170, 70},
    .soundButton = {900, 70},
    .princessLoop = IdleLoop::PrincessShort,
    .ponyChild = "pony",
    // The drop spots show while their item is carried; there is no other hint hand.
    .hintHand = nullptr,
    .release = ReleaseRule::StopDragging,
};

struct Item {
    const char* node;  // waits at its layout place, its home
    const char* target;
    const char* reveals;  // the gift reveals nothing by itself: the baby pony brings it
    const char* voice;
};

constexpr const char* kUpperSpot = "handPointingUpper";
constexpr const char* kLowerSpot = "handPointing";

// Dragged in this order from the column on the left.
constexpr Item kItems[GamePlayDayParty::kItemCount] = {
    {"b0", kUpperSpot, "flag", "sounds/make-up/speaking/2.mp3"},
    {"b1", kUpperSpot, "balloon", "sounds/make-up/speaking/3.mp3"},
    {"b2", kLowerSpot, nullptr, nullptr},
    {"b3", kLowerSpot, "table", "sounds/make-up/speaking/0.mp3"},
    {"b4", kLowerSpot, "foodItems", "sounds/make-up/speaking/1.mp3"},
};
constexpr size_t kGift = 2;
constexpr size_t kFood = 4;

// The party's popups come down lower and slower than the usual speech popup.
constexpr Vec2 kPopupSpot{187, 200};
constexpr double kPopupSeconds = 1.0;
constexpr Vec2 kPopupGone{187, 1200};
constexpr double kPopupGoneSeconds = 0.5;

constexpr Vec2 kBabyArrives{858, 335};
constexpr double kBabySeconds = 0.5;
constexpr Vec2 kColumnGone{-200, 320};
constexpr double kColumnSeconds = 0.5;

}  // namespace

GamePlayDayParty::GamePlayDayParty() : ActivityScene("GamePlayDayParty", kLook) {}

std::shared_ptr<GamePlayDayParty> GamePlayDayParty::create() { return tulip::Node::create<GamePlayDayParty>(); }

std::shared_ptr<tulip::Scene> GamePlayDayParty::createScene() {
    return sceneWith<GamePlayDayParty>(SceneKind::Physics);
}

void GamePlayDayParty::setUpScene() {
    PrincessLook::dress(princess().node(), screenName());
    for (size_t i = 0; i < kItemCount; ++i) {
        items_[i].node = layoutChild(kItems[i].node);
        if (items_[i].node) items_[i].home = items_[i].node->position();
        targets_[i] = layoutChild(kItems[i].target);
        if (kItems[i].reveals) reveals_[i] = layoutChild(kItems[i].reveals);
    }
}

void GamePlayDayParty::enterScene() {
    playPopup_ = SpeechPopup::load(this, "popUp.csb", kLayoutZ);
    if (playPopup_.timeline()) playPopup_.timeline()->gotoFrameAndPause(0);
}

void GamePlayDayParty::openScene() {
    playEffect("sounds/day-party/speaking/start.mp3");
    enableItem(0);
}

void GamePlayDayParty::enableItem(size_t i) {
    items_[i].enabled = true;
    startBob(items_[i].node);
    expectMove(ExpectedMove::drag(items_[i].node, targets_[i]));
}

// Items are picked up and carried where they show, also while the tilt has shifted the layout.
void GamePlayDayParty::touchBegan(Vec2 p) {
    for (size_t i = 0; i < kItemCount; ++i) pickUpItem(i, toLayout(p));
}

void GamePlayDayParty::pickUpItem(size_t i, Vec2 p) {
    if (!pickUp(items_[i], p)) return;
    if (targets_[i]) targets_[i]->setVisible(true);
    if (i == kGift) playEffect("sounds/day-party/speaking/when-gift-comes.mp3");
    // The plate of food is carried over everything else.
    if (i == kFood) items_[i].node->setGlobalZOrder(1);
}

void GamePlayDayParty::touchMoved(Vec2 p) {
    for (size_t i = 0; i < kItemCount; ++i) {
        if (!items_[i].dragged || !targets_[i]) continue;
        if (carry(items_[i], toLayout(p), targets_[i]->boundingBox())) onItemAccepted(i);
    }
}

// A released item jumps home and bobs again; only a new touch on it carries it.
void GamePlayDayParty::touchEnded(Vec2) {
    for (size_t i = 0; i < kItemCount; ++i) {
        if (!items_[i].dragged) continue;
        release(items_[i]);
        if (targets_[i]) targets_[i]->setVisible(false);
    }
}

void GamePlayDayParty::onItemAccepted(size_t i) {
    accept(items_[i]);
    targets_[i]->setVisible(false);
    if (i == kGift) {
        bringGift();
        return;
    }
    if (reveals_[i]) reveals_[i]->setVisible(true);
    complete();
    playEffect(kItems[i].voice);
    if (i == kFood) finishParty();
    else enableItem(i + 1);
}

// The baby pony floats in, the princess sees it coming, the baby says it has a gift, and the gift
// opens; then the table is next.
void GamePlayDayParty::bringGift() {
    if (tulip::Node* baby = layoutChild("baby")) baby->runAction(tulip::moveTo(kBabySeconds, kBabyArrives));
    comingPopup_ = dropPopup("popUp2.csb", "sounds/playPopUp/popups3.mp3");
    runSteps({
        wait(2.0), call([this] { comingPopup_.close(SpeechPopup::kParked, kPopupSeconds); }),
        wait(1.0), call([this] { giftPopup_ = dropPopup("popUp3.csb", "sounds/playPopUp/i_have_gift.mp3"); }),
        wait(2.0), call([this] {
            giftPopup_.close(SpeechPopup::kParked, kPopupSeconds);
            playLayoutAnimation("giftAnim");
        }),
        wait(3.0), call([this] { playEffect("sounds/day-party/box-open.mp3"); }),
        wait(0.5), call([this] {
            playEffect("sounds/day-party/speaking/when-gift-open.mp3");
            playEffect("sounds/day-party/speaking/when-open-box.mp3");
            complete();
            enableItem(kGift + 1);
        }),
    });
}

SpeechPopup GamePlayDayParty::dropPopup(const char* file, const char* voice) {
    SpeechPopup popup = SpeechPopup::load(this, file, kLayoutZ);
    if (popup.timeline()) popup.timeline()->gotoFrameAndPause(0);
    popup.speak(*this, voice, kPopupSpot, kPopupSeconds);
    return popup;
}

// The column of items slides away, the princess says it is time to play, and off to the
// playground.
void GamePlayDayParty::finishParty() {
    runSteps({
        wait(0.15), call([this] {
            if (tulip::Node* column = layoutChild("grid")) column->runAction(tulip::moveTo(kColumnSeconds, kColumnGone));
        }),
        wait(0.5), call([this] { playPopup_.speak(*this, "sounds/playPopUp/popups1.mp3", kPopupSpot, kPopupSeconds); }),
        wait(3.5), call([this] { playEffect("sounds/playPopUp/popups4.mp3"); }),
        wait(2.5), call([this] {
            playEffect("sounds/day-party/speaking/start-playing.mp3");
            if (playPopup_.timeline()) playPopup_.timeline()->pause();
            playPopup_.close(kPopupGone, kPopupGoneSeconds);
            moveOnQuietlyToNextScene();
        }),
    });
}
