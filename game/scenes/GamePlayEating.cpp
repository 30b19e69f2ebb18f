#include "game/scenes/GamePlayEating.h"

#include "game/common/CharacterRig.h"
#include "game/common/PrincessLook.h"
#include "game/common/ScreenScene.h"

using tulip::Vec2;
using tulip::call;
using tulip::wait;
using Mouth = GamePlayEating::Mouth;

namespace {

const SceneLook kLook{
    .layoutFile = "GamePlayEating.csb",
    .nextButton = {270, 70},
    .homeButton = {170, 70},
    .soundButton = {900, 70},
    .princessLoop = IdleLoop::PrincessShort,
    .ponyChild = "pony",
    .ponyLoop = IdleLoop::PonyWithoutJump,
    .hintHand = nullptr,
};

constexpr const char* kClosedLips = "mainBone/headBone/lip1";
constexpr const char* kOpenLips = "mainBone/headBone/lip2";
constexpr const char* kTickFile = "dayPartyTick.csb";
constexpr Vec2 kTickPosition{308, 90};
constexpr double kPopupAfterTick = 2;

constexpr const char* kEat1 = "sounds/day-party/eat1.mp3";
constexpr const char* kEat2 = "sounds/day-party/eat2.mp3";
constexpr const char* kEat3 = "sounds/day-party/eat3.mp3";
constexpr const char* kDrink = "sounds/day-party/drink.mp3";

struct FoodStep {
    const char* node;
    const char* animation;
    Mouth atTap;
    // Starts looping at the tap; the finish stops every effect, which ends it.
    const char* drinkLoop;
    // The chewing sound, biteAfter seconds after the tap (with the finish when the two are equal).
    const char* bite;
    double biteAfter;
    // The celebration and the next food, finishAfter seconds after the tap.
    double finishAfter;
    Mouth atFinish;
};

// Tapped in this order; each finish enables the next one, the last ends the level.
constexpr FoodStep kFoods[GamePlayEating::kFoodCount] = {
    {"cake1", "cake1Anim", Mouth::Open, nullptr, kEat1, 1, 2, Mouth::Closed},
    {"cake2", "cake2Anim", Mouth::Open, nullptr, kEat2, 1, 2, Mouth::Closed},
    {"cake3", "cake3Anim", Mouth::Open, nullptr, kEat3, 1, 2, Mouth::Closed},
    {"banana1", "bananaAnim", Mouth::Open, nullptr, kEat1, 2, 2, Mouth::Closed},
    {"strawberry1", "strawberryAnim", Mouth::Open, nullptr, kEat2, 2, 2, Mouth::Closed},
    // She keeps her lips on the straw while drinking and smiles open-mouthed afterwards.
    {"glass", "juiceAnim", Mouth::Closed, kDrink, nullptr, 0, 3, Mouth::Open},
    {"grass", "grassAnim", Mouth::Unchanged, nullptr, kEat1, 2, 2, Mouth::Unchanged},
    {"apple1", "ponyAppleAnim", Mouth::Unchanged, nullptr, kEat2, 2, 2, Mouth::Unchanged},
    {"waterBowl", "waterAnim", Mouth::Unchanged, kDrink, nullptr, 0, 3, Mouth::Unchanged},
};

bool bitesBeforeFinish(const FoodStep& food) { return food.bite && food.biteAfter < food.finishAfter; }

}  // namespace

GamePlayEating::GamePlayEating() : ActivityScene("GamePlayEating", kLook) {}

std::shared_ptr<GamePlayEating> GamePlayEating::create() { return tulip::Node::create<GamePlayEating>(); }

std::shared_ptr<tulip::Scene> GamePlayEating::createScene() { return sceneWith<GamePlayEating>(SceneKind::Physics); }

void GamePlayEating::setUpScene() {
    PrincessLook::dress(princess().node(), screenName());
    for (size_t i = 0; i < kFoodCount; ++i) foods_[i].node = layoutChild(kFoods[i].node);
    if (tulip::Node* girl = princess().node()) {
        closedLips_ = findAlongPath(girl, kClosedLips, screenName());
        openLips_ = findAlongPath(girl, kOpenLips, screenName());
    }
}

void GamePlayEating::openScene() {
    playEffect("sounds/day-party/speaking/feeding-start.mp3");
    enableFood(0);
}

// A food is hit where it shows, also while the tilt has shifted the layout.
void GamePlayEating::touchBegan(Vec2 p) {
    for (size_t i = 0; i < kFoodCount; ++i) {
        const Food& food = foods_[i];
        if (food.enabled && food.node && getChildRect(layout(), food.node).containsPoint(p)) onFoodTapped(i);
    }
}

void GamePlayEating::onFoodTapped(size_t i) {
    const FoodStep& step = kFoods[i];
    foods_[i].enabled = false;
    clearExpectedMove();
    playEffect(kSelectionSound);
    foods_[i].node->stopAllActions();
    playLayoutAnimation(step.animation);
    setMouth(step.atTap);
    if (step.drinkLoop) playEffect(step.drinkLoop, true);
    runSteps(afterTap(i));
}

// Every wait is counted from the tap.
std::vector<tulip::ActionPtr> GamePlayEating::afterTap(size_t i) {
    const FoodStep& step = kFoods[i];
    if (!bitesBeforeFinish(step)) return {wait(step.finishAfter), call([this, i] { finishFood(i); })};
    return {
        wait(step.biteAfter), call([this, bite = step.bite] { playEffect(bite); }),
        wait(step.finishAfter - step.biteAfter), call([this, i] { finishFood(i); }),
    };
}

// Drinking ends by stopping every effect (the drink loop with it); eating leaves other sounds on.
void GamePlayEating::finishFood(size_t i) {
    const FoodStep& step = kFoods[i];
    if (i + 1 == kFoodCount) {
        endWithLevelUp(kTickFile, kTickPosition, kPopupAfterTick);
        return;
    }
    if (step.bite && !bitesBeforeFinish(step)) playEffect(step.bite);
    if (step.drinkLoop) {
        celebrate();
    } else {
        playEffect(kCompletionSound);
        fireBurst();
    }
    setMouth(step.atFinish);
    enableFood(i + 1);
}

void GamePlayEating::enableFood(size_t i) {
    foods_[i].enabled = true;
    startBob(foods_[i].node);
    expectMove(ExpectedMove::tap(foods_[i].node));
}

void GamePlayEating::setMouth(Mouth mouth) const {
    if (mouth == Mouth::Unchanged || !closedLips_ || !openLips_) return;
    closedLips_->setVisible(mouth == Mouth::Closed);
    openLips_->setVisible(mouth == Mouth::Open);
}
