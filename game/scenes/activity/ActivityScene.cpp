/*
 * Carries out what the activity scenes have in common, steered by the SceneLook each one passes
 * in. init creates buttons, particles, layout and characters and then calls setUpScene; onEnter
 * puts the layout and buttons on the scene and calls enterScene; after the transition openScene
 * starts the task. Touches drive the sparkle, the eyes and the buttons before they reach the
 * derived hooks, which can use pickUp, carry, accept and release for dragging. leaveFor and the
 * two moveOn methods share leaving_, so only the first of them changes the scene.
 */
#include "game/scenes/activity/ActivityScene.h"

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "game/app/Screens.h"
#include "game/common/LevelTable.h"
#include "game/common/LevelUp.h"
#include "game/common/PraiseVoice.h"
#include "game/common/ScreenScene.h"
#include "game/promo/exitMenu.h"

using tulip::Vec2;

namespace {

constexpr const char* kPrincessChild = "girl";
constexpr const char* kNextPicture = "next_btn.png";
constexpr const char* kHomePicture = "home.png";

constexpr Vec2 kStartBob{0, 7};
constexpr float kStartBobSeconds = 0.3f;
constexpr Vec2 kReturnBob{0, 5};
constexpr float kReturnBobSeconds = 0.2f;

}  // namespace

ActivityScene::ActivityScene(std::string screenName, SceneLook look)
    : loadAd(std::move(screenName)), look_(look), lenses_(look.lensFactor) {}

bool ActivityScene::init() {
    if (!loadAd::init()) return false;
    edgeBox_ = beginSetUp(Playfield::Physics);
    createButtons();
    sparkle_ = tulip::ParticleSystem::create(kSparkleFile);
    burst_ = tulip::ParticleSystem::create(kBurstFile);
    // The layout must be loaded before attachCharacters, which looks up its children, and before
    // setUpScene, where a derived scene can fetch its own nodes.
    loadLayout();
    createCharacters();
    attachCharacters();
    setUpScene();
    if (look_.praise == PraiseStart::AtSetUp) startPraiseVoice(this);
    return true;
}

void ActivityScene::createButtons() {
    nextButton_ = tulip::Sprite::create(kNextPicture);
    nextButton_->setPosition(look_.nextButton);
    homeButton_ = tulip::Sprite::create(kHomePicture);
    homeButton_->setPosition(look_.homeButton);
}

void ActivityScene::loadLayout() {
    layout_ = tulip::Layout::createNode(look_.layoutFile ? look_.layoutFile : "");
    layoutTimeline_ = tulip::Layout::createTimeline(look_.layoutFile ? look_.layoutFile : "");
    // Parked at frame 0, the timeline waits until playLayoutAnimation starts a named animation.
    if (look_.pauseLayoutTimeline) layoutTimeline_->gotoFrameAndPause(0);
    if (look_.hintHand) hintHand_ = layoutChild(look_.hintHand);
}

void ActivityScene::attachCharacters() {
    // princessLoop decides whether there is a princess at all, createdPrincess whether she stands
    // apart from the layout or is attached to its child. Only attached characters get eye lenses
    // here.
    if (look_.princessLoop && !look_.createdPrincess) {
        princess_ = CharacterRig::attach(layoutChild(kPrincessChild), CharacterRig::kPrincessFile);
        if (princess_.node()) lenses_.add(princess_.node(), EyeLenses::kPrincessLens, screenName());
    }
    if (look_.ponyChild && !look_.createdPony) {
        pony_ = CharacterRig::attach(layoutChild(look_.ponyChild), CharacterRig::kPonyFile);
        if (pony_.node()) lenses_.add(pony_.node(), EyeLenses::kPonyLens, screenName());
    }
}

void ActivityScene::createCharacters() {
    auto stand = [this](const std::string& file, const Standing& standing) {
        CharacterRig rig = CharacterRig::create(file);
        rig.node()->setScale(standing.scale);
        rig.node()->setPosition(standing.position);
        addChild(rig.sharedNode(), standing.z);
        return rig;
    };
    if (look_.createdPony) pony_ = stand(CharacterRig::kPonyFile, *look_.createdPony);
    if (look_.princessLoop && look_.createdPrincess)
        princess_ = stand(CharacterRig::kPrincessFile, *look_.createdPrincess);
    if (!look_.createdPony && !look_.createdPrincess) return;
    if (look_.createdLoopDelay > 0)
        runSteps({tulip::wait(look_.createdLoopDelay), tulip::call([this] { startIdleLoops(true); })});
    else
        startIdleLoops(true);
}

// Runs once for the created characters and once, from onEnter, for the attached ones. With a
// created pony and a princess from the layout, the call with true starts the pony alone and the
// call with false the princess alone, so no loop starts twice.
void ActivityScene::startIdleLoops(bool created) {
    if (look_.princessLoop && look_.createdPrincess.has_value() == created)
        princess_.startIdleLoop(*look_.princessLoop);
    if (hasPony() && look_.createdPony.has_value() == created) pony_.startIdleLoop(look_.ponyLoop);
}

void ActivityScene::onEnter() {
    if (levels::opensLevel(screenName())) loadInterAd(this, nullptr);
    addParticles();
    // The layout goes first, so that the buttons stay above a layout at their own z-order.
    addChild(layout_, look_.layoutZ);
    addChild(nextButton_, kButtonZ);
    addChild(homeButton_, kButtonZ);
    // The timeline advances only as a running action of the layout, so this must precede any
    // animation played from openScene.
    layout_->runAction(layoutTimeline_);
    enterScene();
    startIdleLoops(false);
    addSoundButton(look_.soundButton, this);
    addBlackBand(this);
    addExitMenu();
}

void ActivityScene::addParticles() {
    // Both systems join the scene stopped; a touch restarts the sparkle and fireBurst the burst.
    for (auto* system : {&sparkle_, &burst_}) {
        (*system)->setPosition(kCentre);
        addChild(*system, kParticleZ);
        (*system)->stopSystem();
    }
}

// The exit menu owns the Back key.
void ActivityScene::addExitMenu() {
    if (auto exit = exitMenu::createExitMenu(nullptr, this)) addChild(exit, kExitMenuZ);
}

void ActivityScene::onEnterTransitionDidFinish() {
    if (look_.praise == PraiseStart::AfterTransition) startPraiseVoice(this);
    openScene();
}

bool ActivityScene::onTouchBegan(tulip::Touch& touch) {
    if (!isSceneTouchEnable()) return false;
    Vec2 p = convertToNodeSpace(touch.getLocation());
    sparkle_->resetSystem();
    lenses_.follow(p);
    // A touch that starts on the item the task waits for is the item's, even over a button.
    if (!expectedMove().startsOnItemAt(touch.getLocation())) {
        // The next button leads to another level, not to the following scene of this one, and does
        // nothing when there is no next level. The derived scene gets the touch afterwards even if
        // a button has just started to leave.
        const char* nextLevel = levels::nextLevelSceneOf(screenName());
        if (nextButton_->boundingBox().containsPoint(p) && nextLevel) leaveFor(nextLevel);
        if (homeButton_->boundingBox().containsPoint(p)) leaveFor(kLevelMap);
    }
    touchBegan(p);
    return true;
}

void ActivityScene::onTouchMoved(tulip::Touch& touch) {
    Vec2 p = convertToNodeSpace(touch.getLocation());
    sparkle_->setPosition(p);
    lenses_.follow(p);
    touchMoved(p);
}

void ActivityScene::onTouchEnded(tulip::Touch& touch) {
    sparkle_->stopSystem();
    lenses_.goHome();
    touchEnded(convertToNodeSpace(touch.getLocation()));
}

// A cancelled touch first ends like a normal one, so a carried item is released through
// touchEnded. An override of touchCancelled therefore runs after touchEnded, not in place of it.
void ActivityScene::onTouchCancelled(tulip::Touch& touch) {
    onTouchEnded(touch);
    sparkle_->stopSystem();
    touchCancelled();
}

void ActivityScene::onAcceleration(const tulip::Acceleration& acceleration) {
    // Tilting shifts the layout against the scene, so the same spot can have different scene and
    // layout coordinates; toLayout and layoutBox convert between them.
    layout_->setPosition(tiltParallax(layout_->position(), acceleration.x, acceleration.y));
}

// An unknown screen is logged and the scene carries on; once leaving_ is set, further presses are
// ignored. Effects stop before the selection sound, which would otherwise be cut off, and the
// leaving hook runs before the new scene is created.
void ActivityScene::leaveFor(const std::string& screen) {
    if (!isKnownScreen(screen)) {
        tulip::log("%s: no screen %s to go to", screenName().c_str(), screen.c_str());
        return;
    }
    if (leaving_) return;
    clearExpectedMove();
    stopAllEffect();
    leaving(screen);
    playEffect(kSelectionSound);
    leaving_ = true;
    runScene(createScreenScene(screen));
}

// A missing child is reported and comes back as null, so callers have to test the result before
// using it.
tulip::Node* ActivityScene::layoutChild(const std::string& name) const {
    tulip::Node* child = layout_ ? layout_->findDescendant(name) : nullptr;
    if (!child) tulip::reportMissing("child", name, look_.layoutFile ? look_.layoutFile : screenName());
    return child;
}

void ActivityScene::playLayoutAnimation(const std::string& name) const { layoutTimeline_->play(name, false); }

void ActivityScene::loopChildTimeline(const std::string& child, const std::string& file,
                                      const std::string& animation) const {
    tulip::Node* node = layoutChild(child);
    if (!node) return;
    auto timeline = tulip::Layout::createTimeline(file);
    node->runAction(timeline);
    timeline->play(animation, true);
}

Vec2 ActivityScene::toLayout(Vec2 p) const { return layout_->convertToNodeSpace(convertToWorldSpace(p)); }

// Gives the node's box in layout coordinates at whatever depth it hangs, where boundingBox would
// stop at its parent. The content box goes to world space and then back into the layout: a 100 by
// 50 node under a parent scaled to 0.5 gives 50 by 25 if nothing else between it and the layout
// scales.
tulip::Rect ActivityScene::layoutBox(const tulip::Node* node) const {
    if (!node) return {};
    tulip::Size size = node->contentSize();
    return (layout_->worldToNodeTransform() * node->nodeToWorldTransform()).applyToRect({0, 0, size.width, size.height});
}

// The steps of one call follow each other; sequences from separate calls run side by side.
void ActivityScene::runSteps(std::vector<tulip::ActionPtr> steps) { runAction(tulip::sequence(std::move(steps))); }

void ActivityScene::startBob(tulip::Node* node) { shakeNode(node, kStartBob.x, kStartBob.y, kStartBobSeconds); }

void ActivityScene::returnBob(tulip::Node* node) { shakeNode(node, kReturnBob.x, kReturnBob.y, kReturnBobSeconds); }

void ActivityScene::showHintHand(bool visible) const {
    if (hintHand_) hintHand_->setVisible(visible);
}

bool ActivityScene::pickUp(Draggable& item, Vec2 p) {
    if (!item.enabled || !item.node || !item.node->boundingBox().containsPoint(p)) return false;
    playEffect(kSelectionSound);
    showHintHand(true);
    // Ends the bob, which would otherwise go on moving the node against the finger.
    item.node->stopAllActions();
    item.dragged = true;
    return true;
}

// Moves the item to the finger and tells whether its box now overlaps the target, which must be in
// the coordinates of the item's parent. The finger itself need not be inside the target.
bool ActivityScene::carry(Draggable& item, Vec2 p, const tulip::Rect& target) {
    if (!item.dragged || !item.node) return false;
    item.node->setPosition(p);
    return item.node->boundingBox().intersectsRect(target);
}

void ActivityScene::expectNext() { expectMove(ExpectedMove::next(nextButton_.get())); }

// Clearing both flags takes the item out of play: pickUp refuses it, and carry and release pass
// over it for the rest of the touch.
void ActivityScene::accept(Draggable& item) {
    clearExpectedMove();
    showHintHand(false);
    item.enabled = false;
    item.dragged = false;
    if (item.node) item.node->setVisible(false);
}

void ActivityScene::release(Draggable& item) const {
    if (!item.dragged || !item.node) return;
    // StopDragging ends the carry, so the item must be picked up again. Under the other rule
    // dragged stays set, and the next move passed to carry takes the item along wherever that
    // touch began.
    if (look_.release == ReleaseRule::StopDragging) {
        item.dragged = false;
        startBob(item.node);
    } else {
        returnBob(item.node);
    }
    item.node->setPosition(item.home);
    showHintHand(false);
}

// Silences everything first; complete alone lets its sound join those still playing.
void ActivityScene::celebrate() {
    stopAllEffect();
    complete();
}

void ActivityScene::complete() {
    playEffect(kCompletionSound);
    fireBurst();
}

void ActivityScene::fireBurst() {
    burst_->setPosition(kCentre);
    burst_->resetSystem();
}

void ActivityScene::walkIn(const CharacterRig& rig) const {
    if (rig.node()) rig.node()->runAction(tulip::moveTo(look_.visit.inSeconds, look_.visit.point));
}

void ActivityScene::walkOut(const CharacterRig& rig) const {
    if (rig.node()) rig.node()->runAction(tulip::moveTo(look_.visit.outSeconds, look_.visit.offStage));
}

// Builds the visit as an action for the caller to run, while visitNow starts it at once. stay
// counts from the first step, so with a walk of 2 s a stay of 5 s leaves 3 s of standing. after
// runs as the walk out begins, not when it ends, and must not be empty. The rig is held by
// reference and has to outlive the action.
tulip::ActionPtr ActivityScene::visit(const CharacterRig& rig, double stay, std::function<void()> after) const {
    return tulip::sequence({
        tulip::call([this, &rig] { walkIn(rig); }),
        tulip::wait(stay),
        tulip::call([this, &rig, after = std::move(after)] {
            walkOut(rig);
            after();
        }),
    });
}

void ActivityScene::visitNow(const CharacterRig& rig, double stay, std::function<void()> after) {
    walkIn(rig);
    runSteps({tulip::wait(stay), tulip::call([this, &rig, after = std::move(after)] {
                  walkOut(rig);
                  after();
              })});
}

// Without the next screen the scene stays as it is, home button included; a scene that is
// already leaving does not move again.
bool ActivityScene::canMoveOnTo(const std::string& screen) {
    if (leaving_) return false;
    // The expected move is dropped even when the next screen turns out to be unknown, because the
    // task is over either way.
    clearExpectedMove();
    if (isKnownScreen(screen)) return true;
    tulip::log("%s: no screen %s to move on to", screenName().c_str(), screen.c_str());
    return false;
}

void ActivityScene::moveOnToNextScene() {
    const char* screen = levels::sceneAfter(screenName());
    // A std::string cannot be built from a null pointer, so a missing next scene is passed as an
    // empty name.
    if (!canMoveOnTo(screen ? screen : "")) return;
    playEffect(kSelectionSound);
    leaving_ = true;
    runScene(createScreenScene(screen));
}

// Differs from moveOnToNextScene only in leaving out the selection sound.
void ActivityScene::moveOnQuietlyToNextScene() {
    const char* screen = levels::sceneAfter(screenName());
    if (!canMoveOnTo(screen ? screen : "")) return;
    leaving_ = true;
    runScene(createScreenScene(screen));
}

void ActivityScene::endWithLevelUp(const std::string& tickFile, Vec2 tickPosition, double popupDelay) {
    celebrate();
    showTickThenLevelUp(tickFile, tickPosition, popupDelay);
}

// The tick's timeline is attached to its node before it plays. The level shown later is looked up
// from the screen name when the delay ends.
void ActivityScene::showTickThenLevelUp(const std::string& tickFile, Vec2 tickPosition, double popupDelay, int tickZ) {
    clearExpectedMove();
    auto tick = tulip::Layout::createNode(tickFile);
    auto tickTimeline = tulip::Layout::createTimeline(tickFile);
    tick->runAction(tickTimeline);
    tickTimeline->play("tickAnim", false);
    tick->setPosition(tickPosition);
    addChild(tick, tickZ);
    runSteps({tulip::wait(popupDelay), tulip::call([this] { showLevelUp(levels::levelOf(screenName())); })});
}

void ActivityScene::showLevelUp(int level) {
    // The popup comes after a delay in which the player may have pressed a button, and it must not
    // open over a scene that is being left.
    if (leaving_) return;
    clearExpectedMove();
    auto popup = LevelUp::createLevelUp(nullptr, this, level);
    if (!popup) return;
    addChild(popup, kLevelUpZ);
    popup->showLevel();
}
