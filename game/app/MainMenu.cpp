/*
 * Runs the title screen. init loads the characters, layouts and particles; onEnter places them,
 * starts their timelines and sets the advert flags; the welcome waits until the transition is
 * over. Touches steer the eyes and the sparkle and are tested against the buttons. Pressing play
 * cuts off further input, plays a short squash and then moves to the level map.
 */
#include "game/app/MainMenu.h"

#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/layout/layout.h"
#include "engine/render/sprite.h"
#include "engine/store/store.h"
#include "game/app/Screens.h"
#include "game/app/SettingsKeys.h"
#include "game/common/GameConstants.h"
#include "game/common/GrownUpGate.h"
#include "game/common/PraiseVoice.h"
#include "game/common/ScreenScene.h"
#include "game/common/TiltParallax.h"
#include "game/promo/NativeBridge.h"
#include "game/promo/mainAd.h"

using tulip::Vec2;

namespace {

struct Placement {
    Vec2 position;
    float scale;
};

constexpr Placement kPony{{537.57f, 273.96f}, 0.45f};
constexpr Placement kSecondPony{{163.24f, 156.52f}, 0.75f};
constexpr Placement kPrincess{{747.57f, 290.09f}, 0.27f};
constexpr Vec2 kCloudsPosition{982, 371};
constexpr Vec2 kSparkleRest{480, 320};
constexpr Vec2 kSoundButton{900, 60};
constexpr Placement kTitle{{286, 425}, 0.75f};
constexpr Placement kPlayButton{{420, 151}, 0.95f};
constexpr Placement kMoreFun{{240, 95}, 1.0f};
constexpr Vec2 kBlackStripPosition{0, 960};

constexpr int kSceneryZ = 0;
constexpr int kCharacterZ = 2;
constexpr int kButtonZ = 4;
constexpr int kSparkleZ = 6;

// The bird crosses the sky from right to left every 14 s.
constexpr Vec2 kBirdGone{-100, 484};
// Both ends lie outside the 960-wide design area (x from 1040 down to -100), so the jump back is
// not seen.
constexpr Vec2 kBirdBack{1040, 484};
constexpr double kBirdRest = 7;
// Added to the rest this makes the 14 s round; 1140 units in 7 s is about 163 units a second.
constexpr double kBirdFlight = 7;


}  // namespace

std::shared_ptr<MainMenu> MainMenu::create() { return tulip::Node::create<MainMenu>(); }

std::shared_ptr<tulip::Scene> MainMenu::createScene() { return sceneWith<MainMenu>(SceneKind::Physics); }

// The node and its timeline are made separately from the same file; init joins them by running the
// timeline on the node.
MainMenu::Layout MainMenu::load(const char* file) {
    return {tulip::Layout::createNode(file), tulip::Layout::createTimeline(file)};
}

// Gives up at once if the base class fails. Characters, layouts and sparkle are only created here
// and become children in onEnter.
bool MainMenu::init() {
    if (!loadAd::init()) return false;
    edgeBox_ = beginSetUp(Playfield::Physics);

    princess_ = CharacterRig::create(CharacterRig::kPrincessFile);
    lenses_.add(princess_.node(), EyeLenses::kPrincessLens, "MainMenu");
    pony_ = CharacterRig::create(CharacterRig::kPonyFile);
    secondPony_ = CharacterRig::create(CharacterRig::kSecondPonyFile);
    lenses_.add(pony_.node(), EyeLenses::kPonyLens, "MainMenu");
    lenses_.add(secondPony_.node(), EyeLenses::kSecondPonyLens, "MainMenu");

    sparkle_ = tulip::ParticleSystem::create("particles/tinyExp.plist");

    background_ = load("mainBg.csb");
    title_ = load("title.csb");
    playButton_ = load("playBtn.csb");
    moreFun_ = load("moreFun.csb");
    clouds_ = load("cloudAnim.csb");
    // Needs background_, since the bird is a child of that layout.
    flyBird();
    // Each timeline has to be running on its node for the later play calls to animate anything.
    for (Layout* layout : {&background_, &title_, &playButton_, &moreFun_, &clouds_})
        layout->node->runAction(layout->timeline);

    startPraiseVoice(this);
    return true;
}

// Runs two actions side by side on the bird: the looping wing flap and the flight. The first
// flight starts from wherever the layout put the bird, later ones from kBirdBack. A layout without
// a bird is reported and the menu carries on.
void MainMenu::flyBird() {
    tulip::Node* bird = background_.node->getChildByName("bird");
    if (!bird) {
        tulip::reportMissing("child", "bird", "mainBg.csb");
        return;
    }
    auto flap = tulip::Layout::createTimeline("birdAnim.csb");
    bird->runAction(flap);
    flap->play("birdAnim", true);
    bird->runAction(tulip::repeatForever(tulip::sequence({
        tulip::wait(kBirdRest),
        tulip::moveTo(kBirdFlight, kBirdGone),
        tulip::place(kBirdBack),
    })));
}

void MainMenu::onEnter() {
    playbackGroundMusic("sounds/bg.mp3");
    placeCharacters();
    // The characters stand still for the first second. As an action of this node the delay is
    // dropped by stopAllActions when the menu is left.
    runAction(tulip::sequence({tulip::wait(1.0), tulip::call([this] { startIdleLoops(); })}));
    sparkle_->setPosition(kSparkleRest);
    // Stopped until a touch begins, so the sparkle does not play at its resting place by itself.
    sparkle_->stopSystem();
    addChild(sparkle_, kSparkleZ);
    placeScenery();
    addSoundButton(kSoundButton, this);
    placeButtons();

    addBlackBand(this, kBlackStripPosition);

    tulip::Store& store = tulip::Store::instance();
    store.setBool(settings::kBannerAllowed, true);
    std::shared_ptr<mainAd> overlay = mainAd::createmainAd(nullptr, this);
    store.setBool(settings::kIsAdShowing, false);
    store.setBool(settings::kIsOnMain, true);
    NativeBridge::send("hideAd");
    setScaleY(1);
    // The overlay may be null, and the menu then goes without it.
    if (overlay) addChild(overlay, mainAd::kZOrder);
}

void MainMenu::placeCharacters() {
    auto place = [this](const CharacterRig& rig, const Placement& placement) {
        // A character whose node did not load is left out instead of stopping the menu.
        if (!rig.node()) return;
        rig.node()->setScale(placement.scale);
        rig.node()->setPosition(placement.position);
        addChild(rig.sharedNode(), kCharacterZ);
    };
    place(pony_, kPony);
    place(secondPony_, kSecondPony);
    place(princess_, kPrincess);
}

void MainMenu::startIdleLoops() {
    princess_.startIdleLoop(IdleLoop::PrincessLong);
    pony_.startIdleLoop(IdleLoop::PonyWithJump);
    secondPony_.startIdleLoop(IdleLoop::SecondPony);
}

void MainMenu::placeScenery() {
    addChild(background_.node, kSceneryZ);
    background_.timeline->play("micsAnim", true);
    clouds_.node->setPosition(kCloudsPosition);
    addChild(clouds_.node, kSceneryZ);
    clouds_.timeline->play("cloudAnim", true);
}

void MainMenu::placeButtons() {
    title_.node->setAnchorPoint({0, 0});
    title_.node->setScale(kTitle.scale);
    title_.node->setPosition(kTitle.position);
    addChild(title_.node, kButtonZ);

    // Both buttons are anchored at their middle, so the positions in the table are centres and the
    // squash in pressPlay stays centred. The title above is placed by its lower left corner
    // instead.
    for (auto [layout, placement] : {std::pair{&playButton_, kPlayButton}, std::pair{&moreFun_, kMoreFun}}) {
        layout->node->setAnchorPoint({0.5f, 0.5f});
        layout->node->setScale(placement.scale);
        layout->node->setPosition(placement.position);
        addChild(layout->node, kButtonZ);
    }
    playButton_.timeline->play("playAnim", true);
    familyButtons_.place(this, kButtonZ);
}

void MainMenu::onEnterTransitionDidFinish() {
    // Play is the move expected of the child here; pressPlay clears it again.
    expectMove(ExpectedMove::tap(playButton_.node.get()));
    // The spoken welcome and the title's animation start together, one second after the
    // transition.
    runAction(tulip::sequence({
        tulip::wait(1.0),
        tulip::call([this] {
            playEffect("sounds/welcome.mp3", false);
            title_.timeline->play("titleAnim", true);
        }),
    }));
}

bool MainMenu::onTouchBegan(tulip::Touch& touch) {
    if (!isSceneTouchEnable()) return false;
    // The buttons are children of this node, so their bounding boxes can only be compared with a
    // point in its space.
    Vec2 p = convertToNodeSpace(touch.getLocation());
    sparkle_->resetSystem();
    lenses_.follow(p);
    // The family buttons come first: a tap they take must not also reach the store page or play.
    if (familyButtons_.tap(p)) return false;
    // Does not return, so this touch goes on to the play test and is normally kept, letting the
    // eyes and sparkle follow it.
    if (moreFun_.node->boundingBox().containsPoint(p)) openStorePage();
    if (playButton_.node->boundingBox().containsPoint(p)) {
        pressPlay();
        return false;
    }
    return true;
}

void MainMenu::onTouchMoved(tulip::Touch& touch) {
    Vec2 p = convertToNodeSpace(touch.getLocation());
    sparkle_->setPosition(p);
    lenses_.follow(p);
}

void MainMenu::onTouchEnded(tulip::Touch&) {
    sparkle_->stopSystem();
    lenses_.goHome();
}

// Passes the garden's current position in and stores the result, so each reading builds on the
// last. Only the background layout moves, with the bird in it; characters and buttons stay put.
void MainMenu::onAcceleration(const tulip::Acceleration& a) {
    tulip::Node* garden = background_.node.get();
    garden->setPosition(tiltParallax(garden->position(), a.x, a.y));
}

void MainMenu::openStorePage() {
    stopAllEffect();
    playEffect(kSelectionSound, false);
    // The link opens by way of the grown-ups' gate, not straight from the child's tap.
    GrownUpGate::openUrl(kStoreLink);
}

void MainMenu::pressPlay() {
    clearExpectedMove();
    stopAllEffect();
    playEffect(kSelectionSound, false);
    // Input is shut off before the 0.55 s squash (0.2 + 0.15 + 0.2), so a second tap cannot start
    // another scene change. The next line clears the listeners of the whole dispatcher, not just
    // this menu's.
    disableSceneTouch();
    tulip::Director::instance().eventDispatcher().removeAllEventListeners();
    // Runs on the button, not on the menu; the last step leaves the screen once the squash is
    // done.
    playButton_.node->runAction(tulip::sequence({
        tulip::scaleTo(0.2, 0.8f, 1.0f),
        tulip::scaleTo(0.15, 1.0f, 0.8f),
        tulip::scaleTo(0.2, 1.0f),
        tulip::call([this] { goToLevelMap(); }),
    }));
}

void MainMenu::goToLevelMap() {
    loadBannerAd(this);
    tulip::Store::instance().setBool(settings::kIsOnMain, false);
    NativeBridge::send("showAd");
    // Drops this node's own pending actions, such as the delayed welcome when play is pressed
    // within its first second.
    stopAllActions();
    unscheduleAll();
    runScene(createScreenScene(kLevelMap));
}
