/*
 * Enables the goods one by one in table order. Once the timed intro ends, the first good can be
 * dragged; the touch hooks offer every good to the inherited pickUp, carry and release, which skip
 * those not enabled or not being dragged. Touching the trolley, or for some goods the hand,
 * accepts a good in mid-drag, and two seconds later askForNext enables its successor or ends the
 * trip. A good's kGoods row, goods_ entry and layout node share one index and must stay in step.
 */
#include "game/scenes/GamePlayShoping.h"

#include <string>

#include "game/common/ScreenScene.h"

using tulip::Vec2;
using tulip::call;
using tulip::wait;

namespace {

const SceneLook kLook{
    .layoutFile = "GamePlayShop.csb",
    .nextButton = {170, 60},
    .homeButton = {70, 60},
    .soundButton = {900, 60},
    .pauseLayoutTimeline = false,
};

constexpr const char* kPopupFile = "shoppingPopUp.csb";
constexpr const char* kTrolley = "trollyBack";
constexpr const char* kHand = "handPointing";

struct Good {
    bool ontoHand;
    const char* animation;
};

// The goods in the order the princess asks for them ("food0".."food11"), each waiting at its
// layout node's place. Goods 5 to 9 go onto the hint hand, which shows while a good is carried and
// points into the trolley; the trolley takes them too, so a good let go in it is never refused.
constexpr Good kGoods[GamePlayShoping::kGoodCount] = {
    {false, "eggAnim"},    {false, "flourAnim"},  {false, "tomattoAnim"}, {false, "milkAnim"},
    {false, "butterAnim"}, {true, "candy2Anim"},  {true, "candy1Anim"},   {true, "bananaAnim"},
    {true, "pumpkinAnim"}, {true, "chilliAnim"},  {false, "carrotAnim"},  {false, "waterMellon"},
};

// Accepting this good, the sixth, also plays the in-between line, two seconds before the line that
// asks for the next.
constexpr size_t kTalkativeGood = 5;
constexpr double kFollowUpSeconds = 2.0;
constexpr double kLeaveSeconds = 0.5;

const char* const kPutInBasket = "sounds/shopping-scene/put-item-in-basket.mp3";
const char* const kInBetween = "sounds/shopping-scene/speaking/in-between-shopping.mp3";

// The princess's line after good i (1 after the egg ... 12 after the last).
std::string askingLine(size_t afterGood) {
    return "sounds/shopping-scene/speaking/" + std::to_string(afterGood + 1) + ".mp3";
}

}  // namespace

GamePlayShoping::GamePlayShoping() : ActivityScene("GamePlayShoping", kLook) {}

std::shared_ptr<GamePlayShoping> GamePlayShoping::create() { return tulip::Node::create<GamePlayShoping>(); }

std::shared_ptr<tulip::Scene> GamePlayShoping::createScene() { return sceneWith<GamePlayShoping>(SceneKind::Physics); }

void GamePlayShoping::setUpScene() {
    trolley_ = layoutChild(kTrolley);
    hand_ = layoutChild(kHand);
    for (size_t i = 0; i < kGoodCount; ++i) {
        goods_[i].node = layoutChild("food" + std::to_string(i));
        // home is read before anything moves, because release puts a dropped good back there. A
        // good missing from the layout has no node, and pickUp refuses it.
        if (goods_[i].node) goods_[i].home = goods_[i].node->position();
    }
}

void GamePlayShoping::enterScene() {
    popup_ = SpeechPopup::load(this, kPopupFile, kLayoutZ);
    if (popup_.timeline()) popup_.timeline()->gotoFrameAndPause(0);
}

void GamePlayShoping::openScene() {
    // The waits add up: the popup speaks at 1.0 s, the second line follows at 4.0 s, the popup
    // closes at 6.5 s and the first good can be dragged from 7.0 s.
    runSteps({
        wait(1.0), call([this] {
            stopAllEffect();
            popup_.speak(*this, "sounds/i_should_Make_Cake.mp3");
        }),
        wait(3.0), call([this] { playEffect("sounds/lets_Buy_Things.mp3"); }),
        wait(2.5), call([this] { popup_.close(); }),
        wait(0.5), call([this] {
            playEffect("sounds/shopping-scene/speaking/start.mp3");
            goods_[0].enabled = true;
            startBob(goods_[0].node);
            expectMove(ExpectedMove::drag(goods_[0].node, trolley_));
        }),
    });
}

void GamePlayShoping::touchBegan(Vec2 p) {
    for (Draggable& good : goods_) pickUp(good, p);
}

void GamePlayShoping::touchMoved(Vec2 p) {
    for (size_t i = 0; i < kGoodCount; ++i) {
        if (!goods_[i].dragged || !trolley_) continue;
        // carry moves the good before both tests, so they see its new place. The node is there,
        // since pickUp sets dragged only on a good that has one.
        bool inTrolley = carry(goods_[i], p, trolley_->boundingBox());
        bool onHand = kGoods[i].ontoHand && hand_ && goods_[i].node->boundingBox().intersectsRect(hand_->boundingBox());
        if (inTrolley || onHand) onGoodAccepted(i);
    }
}

void GamePlayShoping::touchEnded(Vec2) {
    for (Draggable& good : goods_) release(good);
}

void GamePlayShoping::onGoodAccepted(size_t i) {
    playEffect(kPutInBasket);
    // This clears dragged, so later moves of the same touch cannot accept the good again and
    // touchEnded does not send it home.
    accept(goods_[i]);
    playLayoutAnimation(kGoods[i].animation);
    if (i == kTalkativeGood) playEffect(kInBetween);
    runSteps({wait(kFollowUpSeconds), call([this, i] { askForNext(i); })});
}

void GamePlayShoping::askForNext(size_t i) {
    if (i + 1 == kGoodCount) {
        finishShopping();
        return;
    }
    playEffect(askingLine(i));
    showHintHand(false);
    returnBob(goods_[i + 1].node);
    goods_[i + 1].enabled = true;
    expectMove(ExpectedMove::drag(goods_[i + 1].node, trolley_));
}

void GamePlayShoping::finishShopping() {
    playEffect(askingLine(kGoodCount - 1));
    showHintHand(false);
    playEffect(kCompletionSound);
    // If the player leaves by a button during this wait, moveOnToNextScene sees that and does
    // nothing.
    runSteps({wait(kLeaveSeconds), call([this] { moveOnToNextScene(); })});
}
