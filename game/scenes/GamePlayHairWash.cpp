/*
 * Runs the spa as a chain in which finishing one step switches on the next. A touch is tested
 * against the steps that are on: a shower or cucumber tap starts a timed sequence, while the other
 * steps pick up a tool, which movement then carries over a layer of the princess until that layer
 * reaches its end. Tables indexed by Step or Rub hold the data, so the methods share one path for
 * all the rubs and one for both showers. Showers and dryings come round twice, and two used-once
 * flags decide where the second drying leads.
 */
#include "game/scenes/GamePlayHairWash.h"

#include <optional>
#include <string>

#include "game/common/ScreenScene.h"

using tulip::Vec2;
using tulip::call;
using tulip::wait;
using Step = GamePlayHairWash::Step;
using Rub = GamePlayHairWash::Rub;

namespace {

constexpr const char* kLayoutFile = "GamePlayHairWash.csb";

const SceneLook kLook{
    .layoutFile = kLayoutFile,
    .nextButton = {270, 575},
    .homeButton = {170, 575},
    .soundButton = {900, 575},
    .princessLoop = IdleLoop::PrincessShort,
};

constexpr const char* kWaterFile = "WaterAnim.csb";
constexpr const char* kTickFile = "GrilSpaTick.csb";
constexpr Vec2 kTickPosition{308, 90};
constexpr int kSpaTickZ = 19;

// Ends in a slash because the layer names are appended to it to form a path below the princess
// node.
constexpr const char* kHairBone = "mainBone/hairBone/";

const char* const kStartVoice = "sounds/spa-scene/speaking/start.mp3";
const char* const kSoapVoice = "sounds/spa-scene/speaking/soap.mp3";
const char* const kTowelVoice = "sounds/spa-scene/speaking/towel.mp3";
const char* const kShowerVoice = "sounds/spa-scene/speaking/shower.mp3";
const char* const kShowerSound = "sounds/spa-scene/shower.mp3";
const char* const kTowelRub = "sounds/spa-scene/towel.mp3";

// The tool each step's touch is tested against (the cucumbers test their two slices).
constexpr const char* kStepTools[GamePlayHairWash::kStepCount] = {
    "soapBtn", "showerBtn", "towelBtn", "spongeBtn", nullptr, "mask1Btn", "showerBtn", "towelBtn", "mask2Btn",
};
constexpr const char* kTraySlices[2] = {"cucumberbtn1", "cucumberBtn2"};
constexpr const char* kPrincessSlices[2] = {"cucumber1", "cucumber2"};

// How a tool looks while it is carried: smaller (soap, sponge), or its stand-in shows instead of
// it (the towel working on the princess, the brush dipped in its pot).
enum class Look { Shrinks, StandIn };

// One row per rub. With Look::StandIn the carried node is not the one touched: the touch hits
// towelBtn, for example, but towalWorking follows the finger.
struct RubTask {
    Step step;
    const char* carried;  // the node at the finger
    const char* target;   // the princess's skin under mainBone/hairBone
    RubWay way;           // foam and masks go on, drops come off
    const char* rubSound; // every 30 accepted moves
    Look look;
    const char* voice;    // on pick-up, if any
    bool voiceFirst;      // the voice before the selection sound
    // False only for the sponge: rubbing_ is then not reset on completion, so the hair towel that
    // follows starts with what the sponge left in it.
    bool resetsCounter;
    // Where a release puts the tool; none: where it rests, the carried node's layout place.
    std::optional<Vec2> releasedTo = std::nullopt;
};

constexpr float kCarriedScale = 0.75f;
constexpr int kRubSoundEvery = 30;

// Rows must stay in the order of Rub: rubOf turns a row's place into the enum value, and carried_,
// rests_ and targets_ are filled by that same index. The face towel is step 7 but row 4, so a Step
// index must not be used here.
const RubTask kRubs[GamePlayHairWash::kRubCount] = {
    {Step::Soap, "soapBtn", "soapBubble", RubWay::On, "sounds/spa-scene/soap-rubbing.mp3", Look::Shrinks,
     kSoapVoice, false, true},
    {Step::HairTowel, "towalWorking", "hairDrops", RubWay::Off, kTowelRub, Look::StandIn, kTowelVoice, true, true},
    {Step::Sponge, "spongeBtn", "soapBubble2", RubWay::On, "sounds/spa-scene/2nd-soap-rub.mp3", Look::Shrinks,
     kSoapVoice, true, false},
    {Step::FirstMask, "bursh1", "mask1", RubWay::On, "sounds/spa-scene/mask-apply (1).mp3", Look::StandIn, nullptr,
     false, true},
    {Step::FaceTowel, "towalWorking", "faceDrops", RubWay::Off, kTowelRub, Look::StandIn, kTowelVoice, true, true,
     Vec2{823.3f, 103.5f}},
    {Step::SecondMask, "bursh2", "mask2", RubWay::On, "sounds/spa-scene/mask-apply (2).mp3", Look::StandIn, nullptr,
     false, true},
};

// Null for the two showers and the cucumbers, which are tapped and not rubbed; moveOf relies on
// that to choose the kind of hint.
const RubTask* rubTaskOf(Step step) {
    for (const RubTask& task : kRubs)
        if (task.step == step) return &task;
    return nullptr;
}

// Works by distance from the start of kRubs, so the task must be an element of that table and not
// a copy. The third row gives 2, which is Rub::Sponge.
Rub rubOf(const RubTask& task) { return static_cast<Rub>(&task - kRubs); }

// The shower rinses off what the rubs before it put on and wets what the towel dries next.
struct Rinse {
    const char* animation;
    bool withVoice;
    double seconds;
    // Both layers are faded on either pass, so one record serves the rinse after the first rub and
    // the rinse after the second.
    std::array<Rub, 2> clears;
    Rub wets;
    Step enables;
};
constexpr double kRinseFadeSeconds = 7;
// Counted from the end of the rinse: the hair towel's turn comes 6 + 0.5 = 6.5 s after the tap,
// the face towel's 7 + 0.5 = 7.5 s after it.
constexpr double kTowelAfterSeconds = 0.5;
const Rinse kFirstRinse{"showerAnim", true, 6, {Rub::Soap, Rub::Sponge}, Rub::HairTowel, Step::HairTowel};
const Rinse kSecondRinse{"showerAnim2", false, 7, {Rub::FirstMask, Rub::SecondMask}, Rub::FaceTowel, Step::FaceTowel};

// These waits are plain seconds. Nothing here asks an animation whether it has ended, so a
// timeline of another length needs its wait changed as well.
constexpr double kCucumbersSeconds = 2;
constexpr double kTrayChangeSeconds = 5;
constexpr double kTickAfterSeconds = 1;
constexpr double kPopupAfterSeconds = 1;

}  // namespace

GamePlayHairWash::GamePlayHairWash() : ActivityScene("GamePlayHairWash", kLook) {}

std::shared_ptr<GamePlayHairWash> GamePlayHairWash::create() { return tulip::Node::create<GamePlayHairWash>(); }

std::shared_ptr<tulip::Scene> GamePlayHairWash::createScene() {
    return sceneWith<GamePlayHairWash>(SceneKind::Physics);
}

void GamePlayHairWash::setUpScene() {
    loopChildTimeline("waterBubbleAnim", kWaterFile, "waterAnim");
    // The shower steps share a button and so do the towel steps, so two slots can hold the same
    // node. The slot of the cucumbers stays null.
    for (size_t i = 0; i < kStepCount; ++i)
        if (kStepTools[i]) tools_[i] = layoutChild(kStepTools[i]);
    tulip::Node* girl = princess().node();
    for (size_t i = 0; i < kRubCount; ++i) {
        carried_[i] = layoutChild(kRubs[i].carried);
        if (carried_[i]) rests_[i] = carried_[i]->position();
        targets_[i] = findAlongPath(girl, kHairBone + std::string(kRubs[i].target), kLayoutFile);
    }
    for (size_t i = 0; i < 2; ++i) {
        traySlices_[i] = layoutChild(kTraySlices[i]);
        princessSlices_[i] = findAlongPath(girl, kHairBone + std::string(kPrincessSlices[i]), kLayoutFile);
    }
    headTowel_ = findAlongPath(girl, std::string(kHairBone) + "headTowel", kLayoutFile);
    // The spa has her in the bath without her crown and dress.
    showOnPrincess(findAlongPath(girl, std::string(kHairBone) + "crown", kLayoutFile), false);
    showOnPrincess(findAlongPath(girl, "mainBone/cloth", kLayoutFile), false);
    // The foam is rubbed up from nothing, so it starts clear but visible; if it were hidden, its
    // rising opacity would not show.
    if (tulip::Node* foam = targets_[index(Rub::Soap)]) {
        foam->setVisible(true);
        foam->setOpacity(0);
    }
}

// Accepts null, so a skin that was not found is simply skipped.
void GamePlayHairWash::showOnPrincess(tulip::Node* skin, bool visible) const {
    if (skin) skin->setVisible(visible);
}

// Only the soap is switched on here. Every later step is reached from the completion of the one
// before it.
void GamePlayHairWash::openScene() {
    playEffect(kStartVoice);
    shakeNode(tools_[index(Step::Soap)], 0, 5, 0.3f);
    setStep(Step::Soap, true);
}

// Switching a step off clears the expected move whichever step it belonged to. When one step
// follows another, the old one must go off first, or the new hint would be wiped.
void GamePlayHairWash::setStep(Step step, bool on) {
    steps_[index(step)] = on;
    if (on) expectMove(moveOf(step));
    else clearExpectedMove();
}

// The cucumber hint names the first slice only, though a tap on either is accepted. A rub is
// described by its tool and the layer that tool works on.
ExpectedMove GamePlayHairWash::moveOf(Step step) const {
    if (step == Step::Cucumbers) return ExpectedMove::tap(traySlices_[0]);
    const RubTask* rub = rubTaskOf(step);
    if (!rub) return ExpectedMove::tap(tools_[index(step)]);
    return ExpectedMove::rub(tools_[index(step)], targets_[index(rubOf(*rub))]);
}

void GamePlayHairWash::touchBegan(Vec2 p) {
    // One touch cannot run through two steps in a row: the showers and cucumbers switch on their
    // successor only after a wait, and picking up a tool switches on nothing.
    for (size_t i = 0; i < kStepCount; ++i) {
        Step step = static_cast<Step>(i);
        if (steps_[i] && isTouched(step, p)) onStepTouched(step);
    }
}

// Hit where the tool shows, also while the tilt shifts the layout.
bool GamePlayHairWash::isTouched(Step step, Vec2 p) const {
    // The null test also covers the methods behind onStepTouched: pickUp and startShower use their
    // tool unchecked and are reached only after a hit on it.
    auto hit = [this, p](const tulip::Node* node) { return node && getChildRect(layout(), node).containsPoint(p); };
    if (step == Step::Cucumbers) return hit(traySlices_[0]) || hit(traySlices_[1]);
    return hit(tools_[index(step)]);
}

void GamePlayHairWash::onStepTouched(Step step) {
    switch (step) {
        case Step::FirstShower: startShower(true); break;
        case Step::SecondShower: startShower(false); break;
        case Step::Cucumbers: placeCucumbers(); break;
        // The six steps left all have a row in kRubs, so the lookup is not null here. A new step
        // that is only tapped needs its own case above.
        default: pickUp(rubOf(*rubTaskOf(step))); break;
    }
}

// Touching the tool again after a release runs all of this once more; the scale and the flag are
// set, not added to, so they end up the same. The step itself stays on until the rub completes.
void GamePlayHairWash::pickUp(Rub rub) {
    const RubTask& task = kRubs[index(rub)];
    tulip::Node* tool = tools_[index(task.step)];
    showHintHand(true);
    if (task.voice && task.voiceFirst) playEffect(task.voice);
    playEffect(kSelectionSound);
    if (task.voice && !task.voiceFirst) playEffect(task.voice);
    showCarried(rub);
    if (task.look == Look::Shrinks) tool->setScale(kCarriedScale);
    // completeRub is the only place that clears this flag.
    dragged_[index(rub)] = true;
}

// A tool carried again after a release stops bobbing and, where a stand-in does the work, the
// stand-in shows at the finger instead of the tool on its stand.
void GamePlayHairWash::showCarried(Rub rub) {
    const RubTask& task = kRubs[index(rub)];
    tulip::Node* tool = tools_[index(task.step)];
    tool->stopAllActions();
    if (task.look != Look::StandIn) return;
    tool->setVisible(false);
    if (carried_[index(rub)]) carried_[index(rub)]->setVisible(true);
}

void GamePlayHairWash::touchMoved(Vec2 p) {
    for (size_t i = 0; i < kRubCount; ++i) {
        tulip::Node* carried = carried_[i];
        if (!dragged_[i] || !carried) continue;
        Rub rub = static_cast<Rub>(i);
        showCarried(rub);
        // The tool moves before the overlap test, so the test sees the finger's present place.
        // Both boxes are in layout coordinates, hence the conversion of the touch point.
        carried->setPosition(toLayout(p));
        if (targets_[i] && carried->boundingBox().intersectsRect(layoutBox(targets_[i]))) rubWith(rub);
    }
}

// One accepted move: the layer changes by exactly 1 toward its end, and the move that takes it
// there completes the task.
void GamePlayHairWash::rubWith(Rub rub) {
    const RubTask& task = kRubs[index(rub)];
    tulip::Node* target = targets_[index(rub)];
    showHintHand(false);
    noteMoveProgress();
    Rubbing::Contact contact = rubbing_.contact(target, task.way, kRubSoundEvery);
    if (contact.soundDue) playEffect(task.rubSound);
    // The second test completes the task also when the layer is found at its end without the
    // contact reporting it.
    if (contact.done || Rubbing::isDone(target, task.way)) completeRub(rub);
}

// The order matters: the step goes off before afterRub switches on the next one, whose hint would
// otherwise be cleared. With the dragged flag down, lifting the finger no longer calls putBack,
// and the next tool must be touched before it moves.
void GamePlayHairWash::completeRub(Rub rub) {
    const RubTask& task = kRubs[index(rub)];
    celebrate();
    showHintHand(false);
    if (task.resetsCounter) rubbing_.reset();
    setStep(task.step, false);
    dragged_[index(rub)] = false;
    afterRub(rub);
}

void GamePlayHairWash::afterRub(Rub rub) {
    const RubTask& task = kRubs[index(rub)];
    tulip::Node* tool = tools_[index(task.step)];
    // Both shower steps use this one node, so it serves the foam cases and the mask cases alike.
    tulip::Node* shower = tools_[index(Step::FirstShower)];
    Rubbing::finish(targets_[index(rub)], task.way);
    if (task.look == Look::Shrinks) {
        tool->setScale(1);
    } else {
        if (carried_[index(rub)]) carried_[index(rub)]->setVisible(false);
        tool->setVisible(true);
    }
    // The face towel too goes to its recorded place here; releasedTo counts only for a release in
    // the middle of the task.
    tool->setPosition(rests_[index(rub)]);
    switch (rub) {
        case Rub::Soap:
            returnBob(shower);
            setStep(Step::FirstShower, true);
            break;
        case Rub::Sponge:
            returnBob(shower);
            // The towel is kept still during the rinse; startShower makes it bob again when its
            // turn comes.
            if (tulip::Node* towel = tools_[index(Step::HairTowel)]) towel->stopAllActions();
            setStep(Step::FirstShower, true);
            break;
        case Rub::FirstMask:
        case Rub::SecondMask:
            startBob(shower);
            setStep(Step::SecondShower, true);
            break;
        case Rub::HairTowel: afterHairTowel(); break;
        case Rub::FaceTowel: afterFaceTowel(); break;
    }
}

void GamePlayHairWash::touchEnded(Vec2) {
    for (size_t i = 0; i < kRubCount; ++i)
        if (dragged_[i]) putBack(static_cast<Rub>(i));
}

// Released before the task is done: the tool goes back to its stand and bobs there (once, however
// often it was let go); its dragged flag stays, so the next movement carries it again.
void GamePlayHairWash::putBack(Rub rub) {
    const RubTask& task = kRubs[index(rub)];
    tulip::Node* tool = tools_[index(task.step)];
    stopAllEffect();
    showHintHand(false);
    if (task.look == Look::Shrinks) {
        tool->setScale(1);
    } else {
        if (carried_[index(rub)]) carried_[index(rub)]->setVisible(false);
        tool->setVisible(true);
    }
    // Only the face towel has a release place of its own, (823.3, 103.5). The others fall back to
    // the place recorded at set-up.
    tool->setPosition(task.releasedTo.value_or(rests_[index(rub)]));
    tool->stopAllActions();
    returnBob(tool);
}

// Only silences the sounds. The carried tool stays where it is with its dragged flag set, so the
// next movement goes on carrying it.
void GamePlayHairWash::touchCancelled() { stopAllEffect(); }

// Each of the two records runs twice, after the first and the second rub of its kind. The fades
// run beside the timed steps, which do not wait for them.
void GamePlayHairWash::startShower(bool first) {
    const Rinse& rinse = first ? kFirstRinse : kSecondRinse;
    tulip::Node* shower = tools_[index(Step::FirstShower)];
    if (rinse.withVoice) playEffect(kShowerVoice);
    playEffect(kSelectionSound);
    shower->stopAllActions();
    // Off at once, so more taps during the rinse cannot start it again.
    setStep(first ? Step::FirstShower : Step::SecondShower, false);
    playEffect(kShowerSound, true);
    playLayoutAnimation(rinse.animation);
    for (Rub rub : rinse.clears)
        if (targets_[index(rub)]) targets_[index(rub)]->runAction(tulip::fadeTo(kRinseFadeSeconds, 0));
    // The drops rise to full opacity under the shower, which gives the towel a layer to rub off.
    if (targets_[index(rinse.wets)]) targets_[index(rinse.wets)]->runAction(tulip::fadeTo(kRinseFadeSeconds, 255));
    runSteps({
        wait(rinse.seconds), call([this, first] {
            celebrate();
            // The slices stay on her eyes through the first mask and go with its rinse. On the
            // second pass they are hidden already.
            if (!first)
                for (tulip::Node* slice : princessSlices_) showOnPrincess(slice, false);
        }),
        wait(kTowelAfterSeconds), call([this, enables = rinse.enables] {
            // The face towel uses the same button, so this slot is right after either rinse.
            startBob(tools_[index(Step::HairTowel)]);
            setStep(enables, true);
        }),
    });
}

// The slices on the tray and those on her face are separate nodes: the animation plays for 2 s,
// then one pair is hidden and the other shown. The step goes off first, so a second tap cannot
// start it twice.
void GamePlayHairWash::placeCucumbers() {
    setStep(Step::Cucumbers, false);
    playLayoutAnimation("cucumberPlaced");
    runSteps({wait(kCucumbersSeconds), call([this] {
                  for (tulip::Node* slice : traySlices_)
                      if (slice) slice->setVisible(false);
                  for (tulip::Node* slice : princessSlices_) showOnPrincess(slice, true);
                  setStep(Step::FirstMask, true);
                  startBob(tools_[index(Step::FirstMask)]);
              })});
}

// The first drying leads to the sponge; the second changes the tray for the face care.
void GamePlayHairWash::afterHairTowel() {
    // The flag is never lowered, so this branch runs once per scene; the next drying, after the
    // sponge and its rinse, falls through to the tray change.
    if (!hairTowelUsedOnce_) {
        hairTowelUsedOnce_ = true;
        returnBob(tools_[index(Step::Sponge)]);
        setStep(Step::Sponge, true);
        return;
    }
    stopAllEffect();
    showHintHand(false);
    playLayoutAnimation("itemsInOut");
    // completeRub has switched the towel step off already, so no step answers a touch during these
    // 5 s.
    runSteps({wait(kTrayChangeSeconds), call([this] {
                  showOnPrincess(headTowel_, true);
                  layoutTimeline()->play("cucumberAnim", true);
                  setStep(Step::Cucumbers, true);
              })});
}

// The first drying of the face leads to the second mask; the second ends the spa.
void GamePlayHairWash::afterFaceTowel() {
    // The second mask leads through the shower back to this method, now with the flag set, and
    // that is how the chain ends.
    if (!faceTowelUsedOnce_) {
        faceTowelUsedOnce_ = true;
        setStep(Step::SecondMask, true);
        startBob(tools_[index(Step::SecondMask)]);
        stopAllEffect();
        showHintHand(false);
        return;
    }
    finishSpa();
}

// No step is on by now and none is switched on again, so the tools stay silent while the tick and
// the popup come.
void GamePlayHairWash::finishSpa() {
    celebrate();
    showHintHand(false);
    runSteps({wait(kTickAfterSeconds), call([this] {
                  showTickThenLevelUp(kTickFile, kTickPosition, kPopupAfterSeconds, kSpaTickZ);
              })});
}
