/*
 * Runs the level map: a moving landscape with one button per level and a home button. init builds
 * the nodes and timelines, but the map starts to move once the entering transition is over, and
 * the level buttons get their listeners after a further delay. A press on a level or on home then
 * removes the event listeners and leads to another scene. Both timelines of the layout run on
 * root_, and pressed_ makes sure that a single level press counts.
 */
#include "game/scenes/GamePlaySceneSelection.h"

#include <cstdlib>
#include <string>

#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/store/store.h"
#include "game/app/Screens.h"
#include "game/app/SettingsKeys.h"
#include "game/common/GameConstants.h"
#include "game/common/LevelUp.h"
#include "game/common/PraiseVoice.h"
#include "game/common/ScreenScene.h"
#include "game/promo/exitMenu.h"

using tulip::Node;
using tulip::Vec2;

namespace {

// The home and sound buttons share one height, at opposite sides of the map.
constexpr Vec2 kHomeButton{80, 60};
constexpr Vec2 kSoundButton{900, 60};
constexpr Vec2 kParticlesParked{-100, -100};

constexpr int kLayoutZ = 1;
constexpr int kHorseZ = 1;
constexpr int kHomeMenuZ = 4;
constexpr int kParticlesZ = 1;
constexpr float kParticlesDrawingOrder = 100;

// The bird rests 7 s, then crosses the sky from right to left in 10 s.
constexpr double kBirdRest = 7;
// One round takes 17 s: 7 s of rest and 10 s of flight. From the second round on the bird starts
// at x 1040 and covers 1140 units, 114 a second.
constexpr double kBirdFlight = 10;
constexpr Vec2 kBirdGone{-100, 484};
constexpr Vec2 kBirdBack{1040, 484};

// One horse runs, 13 s later the other, 10 s later the first again.
constexpr double kFirstHorsePause = 13;
// Together the two pauses make a 23 s cycle: the first horse starts at 0 s, the second at 13 s,
// the first again at 23 s.
constexpr double kSecondHorsePause = 10;
constexpr double kCloudsDelay = 4;

const char* const kHandName = "handPointing";

// Level 3 gives "Button_3", so the names in the layout have to follow the level numbers.
std::string levelButtonName(int level) { return "Button_" + std::to_string(level); }
std::string pressVoice(long n) { return "sounds/ex_" + std::to_string(n) + ".mp3"; }

// A missing part is reported and comes back as null, so callers test the result before using it.
Node* findPart(Node* parent, const std::string& name) {
    Node* node = parent ? parent->findDescendant(name) : nullptr;
    if (!node) tulip::reportMissing("child", name, GamePlaySceneSelection::kLayoutFile);
    return node;
}

// The timeline is returned even when the node is null; it is then attached to nothing, and callers
// can still use it without testing the node.
std::shared_ptr<tulip::Timeline> runTimeline(Node* node, const char* file) {
    auto timeline = tulip::Layout::createTimeline(file);
    if (node) node->runAction(timeline);
    return timeline;
}

}  // namespace

std::shared_ptr<GamePlaySceneSelection> GamePlaySceneSelection::create() {
    return Node::create<GamePlaySceneSelection>();
}

std::shared_ptr<tulip::Scene> GamePlaySceneSelection::createScene() {
    return sceneWith<GamePlaySceneSelection>(SceneKind::Plain);
}

bool GamePlaySceneSelection::init() {
    if (!loadAd::init()) return false;
    chosenLevel_ = 0;
    pressed_ = false;

    // The home menu has to exist before createExitMenu receives it below.
    addHomeButton();
    root_ = tulip::Layout::createNode(kLayoutFile);
    addChild(root_, kLayoutZ);
    sceneTimeline_ = runTimeline(root_.get(), kLayoutFile);
    // A second timeline from the same file lets the tree loop go on while sceneTimeline_ plays the
    // zoom and later the clouds.
    treeTimeline_ = runTimeline(root_.get(), kLayoutFile);
    bg_ = findPart(root_.get(), "bg");
    // Needs both root_ and bg_, since the horses move from one to the other.
    placeHorses();
    flyBird();
    startPraiseVoice(this);
    addBlackBand(this);
    if (auto exit = exitMenu::createExitMenu(homeMenu_.get(), this)) addChild(exit, exitMenu::kZOrder);
    return true;
}

void GamePlaySceneSelection::addHomeButton() {
    homeButton_ = tulip::MenuItemImage::create("home.png", "home.png",
                                               [this](tulip::MenuItemImage* item) { eventHandler(item); });
    homeButton_->setPosition(kHomeButton);
    addSoundButton(kSoundButton, this);
    homeMenu_ = tulip::Menu::create({homeButton_});
    homeMenu_->setPosition(0, 0);
    addChild(homeMenu_, kHomeMenuZ);
}

void GamePlaySceneSelection::placeHorses() {
    auto moveToRoot = [this](const char* name) -> Node* {
        Node* horse = findPart(bg_, name);
        if (!horse) return nullptr;
        // This reference keeps the horse alive between leaving its old parent and joining root_;
        // without it the removal could destroy the node.
        auto keep = horse->sharedFromThis();
        horse->removeFromParent(false);
        root_->addChild(keep, kHorseZ);
        return horse;
    };
    firstHorse_ = moveToRoot("runAnim");
    secondHorse_ = moveToRoot("runAnim2");
    firstHorseTimeline_ = runTimeline(firstHorse_, "horseRunAnim1.csb");
    secondHorseTimeline_ = runTimeline(secondHorse_, "horseRunAnim2.csb");
}

void GamePlaySceneSelection::flyBird() {
    Node* bird = findPart(root_.get(), "bird");
    if (!bird) return;
    // The first flight starts from the bird's place in the layout; after it, place puts the bird
    // back at the right edge without a visible move.
    bird->runAction(tulip::repeatForever(tulip::sequence({
        tulip::wait(kBirdRest),
        tulip::moveTo(kBirdFlight, kBirdGone),
        tulip::place(kBirdBack),
    })));
    // The wing beat belongs to the bird's own parts, so it runs on the bird.
    runTimeline(bird, "birdAnim.csb")->play("birdAnim", true);
}

void GamePlaySceneSelection::onEnterTransitionDidFinish() {
    // The second horse waits here for its turn, which runHorses gives it 13 s later.
    secondHorseTimeline_->pause();
    if (Node* hand = findPart(root_.get(), kHandName)) hand->setVisible(false);
    runHorses();
    sceneTimeline_->play("zoomAnim", false);
    // The buttons wake after kButtonsDelay and the clouds start 4 s after that. The clouds use the
    // timeline that played the zoom, so they come last, while the tree has its own.
    root_->runAction(tulip::sequence({
        tulip::wait(kButtonsDelay),
        tulip::call([this] {
            wakeButtons();
            showHand();
            treeTimeline_->play("treeAnim", true);
        }),
        tulip::wait(kCloudsDelay),
        tulip::call([this] { sceneTimeline_->play("cloudAnim", true); }),
    }));
}

void GamePlaySceneSelection::runHorses() {
    // The loop runs on the scene itself, so stopAllActions in eventHandler ends it.
    runAction(tulip::repeatForever(tulip::sequence({
        tulip::call([this] { firstHorseTimeline_->play("horseRunAnim2", false); }),
        tulip::wait(kFirstHorsePause),
        tulip::call([this] { secondHorseTimeline_->play("horseRunAnim1", false); }),
        tulip::wait(kSecondHorsePause),
    })));
}

// The particles are created before any listener is added, because onLevelButton uses them without
// a null test. They wait at (-100, -100) until a press moves them to the button.
void GamePlaySceneSelection::wakeButtons() {
    pressParticles_ = tulip::ParticleSystem::create("particles/clickToNext.plist");
    pressParticles_->setGlobalZOrder(kParticlesDrawingOrder);
    pressParticles_->setPosition(kParticlesParked);
    if (bg_) bg_->addChild(pressParticles_, kParticlesZ);
    for (int level = LevelUp::kFirstLevel; level <= LevelUp::kLastLevel; ++level) {
        auto* button = bg_ ? dynamic_cast<tulip::Button*>(bg_->getChildByName(levelButtonName(level))) : nullptr;
        if (!button) continue;
        // The kind of touch event is not looked at: the first event that onLevelButton accepts
        // starts the level, and pressed_ turns the later ones away.
        button->addTouchEventListener(
            [this, level](tulip::Button* sender, tulip::Button::TouchEventType) { onLevelButton(sender, level); });
    }
    expectMove(ExpectedMove::tap(levelButton(LevelUp::kFirstLevel)));
}

tulip::Node* GamePlaySceneSelection::levelButton(int level) const {
    return bg_ ? bg_->getChildByName(levelButtonName(level)) : nullptr;
}

void GamePlaySceneSelection::showHand() {
    Node* hand = findPart(root_.get(), kHandName);
    if (!hand) return;
    tulip::Store& store = tulip::Store::instance();
    // The stored flag works once: it shows the hand and is then cleared, so the next visit keeps
    // the hand hidden unless the flag is set again.
    if (store.getBool(settings::kSelectionHandAppear, false)) {
        hand->setVisible(true);
        store.setBool(settings::kSelectionHandAppear, false);
    }
    shakeNode(hand, 0, 5, 0.3f);
}

void GamePlaySceneSelection::onLevelButton(tulip::Button* button, int level) {
    // A level whose scenes are not in the game yet keeps the map as it is.
    if (pressed_ || !isSceneTouchEnable() || !LevelUp::isLevelPlayable(level)) return;
    tulip::log("touch is working");
    clearExpectedMove();
    // Set before the delay below, so a second press cannot change chosenLevel_ or start another
    // level.
    pressed_ = true;
    chosenLevel_ = level;
    homeMenu_->setEnabled(false);
    // The remainder is 0 or 1, so the voice is ex_0 or ex_1.
    playEffect(pressVoice(lrand48() % 2), false);
    // The particles are a child of bg_, like the button, so its position can be used without
    // conversion.
    Vec2 at = button->position();
    pressParticles_->setPosition(at);
    pressParticles_->resetSystem();
    tulip::log("position x = %f, y = %f", at.x, at.y);
    if (Node* hand = findPart(root_.get(), kHandName)) hand->setVisible(false);
    tulip::Director::instance().eventDispatcher().removeAllEventListeners();
    // The delay leaves time for the particles and voice; the callback then reads chosenLevel_,
    // which pressed_ has kept unchanged.
    runAction(tulip::sequence({
        tulip::wait(kLevelStartDelay),
        tulip::call([this] {
            pressParticles_->setVisible(false);
            LevelUp::runSceneNumber(chosenLevel_);
        }),
    }));
}

void GamePlaySceneSelection::eventHandler(tulip::MenuItemImage*) {
    clearExpectedMove();
    stopAllActions();
    // Running sounds are stopped before the selection sound is played, otherwise it would be cut
    // off too.
    stopAllEffect();
    homeButton_->setEnabled(false);
    playEffect(kSelectionSound, false);
    tulip::Director::instance().eventDispatcher().removeAllEventListeners();
    runScene(createScreenScene(kMainMenu));
}
