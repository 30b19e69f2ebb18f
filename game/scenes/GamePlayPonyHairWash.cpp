/*
 * Runs a chain of spa tasks in which at most one task is open and at most one tool is carried. A
 * touch on the open task's tool either starts a timed animation (showers, cucumber) or marks the
 * tool as carried; touchMoved then moves it and calls contact when it meets its target. A drop
 * task is finished by its first contact, a rubbing task by many, counted in rubbing_. Whatever
 * finishes a task also opens the next, so the order lives in contact, finishRub, tapShower and
 * tapCucumber and not in the enum. While a task's steps run, openTask_ is empty and new touches
 * start nothing.
 */
#include "game/scenes/GamePlayPonyHairWash.h"

#include <string>

#include "game/common/CharacterRig.h"
#include "game/common/ScreenScene.h"

using tulip::Vec2;
using tulip::call;
using tulip::wait;
using Task = GamePlayPonyHairWash::Task;

namespace {

const SceneLook kLook{
    .layoutFile = "GamePlayPonyHairWash.csb",
    .nextButton = {270, 570},
    .homeButton = {170, 570},
    .soundButton = {900, 570},
    .princessLoop = std::nullopt,
    .ponyChild = "pony1",
    .ponyLoop = IdleLoop::PonyWithoutJump,
};

constexpr const char* kPopupFile = "ponySpaUpPopUp.csb";
constexpr int kPopupZ = 3;
constexpr const char* kTickFile = "ponySpaTick.csb";
constexpr Vec2 kTickPosition{308, 90};
constexpr double kPopupAfterTick = 2;

// Both prefixes end in a slash so that a skin name can be appended directly: kBodyBone with
// "cloth" gives "jumpBone/mainBone/cloth".
constexpr const char* kHeadBone = "jumpBone/mainBone/headBone/";
constexpr const char* kBodyBone = "jumpBone/mainBone/";

const char* const kWishVoice = "sounds/playPopUp/i_want_royal_spa.mp3";
const char* const kStartVoice = "sounds/spa-scene/speaking/ponyStart.mp3";
const char* const kSoapVoice = "sounds/spa-scene/speaking/soap.mp3";
const char* const kShampooDrop = "sounds/spa-scene/shampoo-drop.mp3";
const char* const kShowerSound = "sounds/spa-scene/shower.mp3";
const char* const kSoapRub = "sounds/spa-scene/soap-rubbing.mp3";
const char* const kTowelRub = "sounds/spa-scene/towel.mp3";
const char* const kGreenMaskRub = "sounds/spa-scene/mask-apply (1).mp3";
const char* const kPinkMaskRub = "sounds/spa-scene/mask-apply (2).mp3";

// A released tool goes back to where its layout node stands; a towel comes back to
// (823.52, 103.48) after its task.
constexpr Vec2 kTowelAfterTask{823.52f, 103.48f};
// The poured shampoo goes back to its shelf.
constexpr double kShampooBackSeconds = 0.5;

// The showers fade the layers over this time; the celebration comes earlier for the body.
constexpr double kShowerFadeSeconds = 7;

// A tool the player carries: the hint hand it shows, the voice at its pick-up (before or after
// the selection sound), whether a working node (towel, brush) follows the finger instead of it.
struct Carry {
    bool secondHand;
    const char* voice;
    // Has no effect when voice is null, as for the flower, the towels and the masks.
    bool voiceFirst;
    bool swapped;
};

// The showers and the cucumber take the default, because touchBegan sends them to their tap
// methods and they never reach pickUp.
constexpr Carry carryOf(Task task) {
    switch (task) {
        case Task::Shampoo: return {false, kSoapVoice, false, false};
        case Task::Flower: return {false, nullptr, false, false};
        case Task::Sponge: return {false, kSoapVoice, true, false};
        case Task::BodyTowel:
        case Task::FaceTowel: return {false, nullptr, false, true};
        case Task::GreenMask: return {true, nullptr, false, true};
        case Task::PinkMask: return {true, nullptr, false, true};
        default: return {false, nullptr, false, false};
    }
}

// A rubbing task: which way its layer goes and the rub sound every period contacts.
struct RubStep {
    RubWay way;
    const char* sound;
    int period;
};

// A null sound is also the mark of a task that is not rubbed, so a rubbing task left without a
// sound here would be treated by contact as a drop and end at its first touch.
constexpr RubStep rubOf(Task task) {
    switch (task) {
        case Task::Sponge: return {RubWay::On, kSoapRub, 30};
        case Task::BodyTowel:
        case Task::FaceTowel: return {RubWay::Off, kTowelRub, 50};
        case Task::GreenMask: return {RubWay::On, kGreenMaskRub, 30};
        case Task::PinkMask: return {RubWay::On, kPinkMaskRub, 30};
        default: return {RubWay::On, nullptr, 0};
    }
}

bool isRubbing(Task task) { return rubOf(task).sound != nullptr; }

}  // namespace

GamePlayPonyHairWash::GamePlayPonyHairWash() : ActivityScene("GamePlayPonyHairWash", kLook) {}

std::shared_ptr<GamePlayPonyHairWash> GamePlayPonyHairWash::create() {
    return tulip::Node::create<GamePlayPonyHairWash>();
}

std::shared_ptr<tulip::Scene> GamePlayPonyHairWash::createScene() {
    return sceneWith<GamePlayPonyHairWash>(SceneKind::Physics);
}

void GamePlayPonyHairWash::setUpScene() {
    pony_ = pony().node();
    loopChildTimeline("waterBubbleAnim", "WaterAnim.csb", "waterAnim");
    mask1_ = layoutChild("mask1Btn");
    mask2_ = layoutChild("mask2Btn");
    brush1_ = layoutChild("bursh1");
    brush2_ = layoutChild("bursh2");
    shampoo_ = layoutChild("shampooBtn");
    flower_ = layoutChild("flowerBtn");
    sponge_ = layoutChild("spongeBtn");
    shower_ = layoutChild("showerBtn");
    towel_ = layoutChild("towelBtn");
    towelWorking_ = layoutChild("towalWorking");
    cucumber1_ = layoutChild("cucumberbtn1");
    cucumber2_ = layoutChild("cucumberBtn2");
    faceRect_ = layoutChild("rect");
    hand2_ = layoutChild("handPointing2");
    // The homes are read before any tool bobs or is dragged, so they hold the layout's own
    // positions. Tasks that share a node get the same home: both showers store the position of
    // shower_. For the masks it is the pot's place, not the brush's.
    for (size_t i = 0; i < kTaskCount; ++i)
        if (tulip::Node* tool = toolOf(static_cast<Task>(i))) homes_[i] = tool->position();
    if (pony_) {
        auto skin = [this](const char* bone, const char* name) {
            return findAlongPath(pony_, std::string(bone) + name, screenName());
        };
        showNode(skin(kBodyBone, "cloth"), false);
        showNode(skin(kBodyBone, "cloth1"), false);
        bodyBubbles_ = skin(kHeadBone, "bodyBubbles");
        bodyDrops_ = skin(kHeadBone, "bodyDrops");
        greenMask_ = skin(kHeadBone, "greenMask");
        pinkMask_ = skin(kHeadBone, "pinkMask");
        faceDrops_ = skin(kHeadBone, "faceDrops");
        cucumberOnEye_ = skin(kHeadBone, "cucumber");
    }
    popup_ = SpeechPopup::load(this, kPopupFile, kPopupZ);
    if (popup_.timeline()) popup_.timeline()->gotoFrameAndPause(0);
}

// The wish is spoken at once, the popup closes after 3 seconds and the shampoo opens at 3.5. Until
// then openTask_ is empty, so touches are ignored.
void GamePlayPonyHairWash::openScene() {
    runSteps({
        call([this] { popup_.speak(*this, kWishVoice); }),
        wait(3), call([this] { popup_.close(); }),
        wait(0.5), call([this] {
            playEffect(kStartVoice);
            open(Task::Shampoo, 5, 0.3f);
        }),
    });
}

// Differs from toolOf for the towels and the masks, where the touched node is hidden and another
// one follows the finger. Null means the task is not carried, and touchMoved skips it.
tulip::Node* GamePlayPonyHairWash::carriedNode(Task task) const {
    switch (task) {
        case Task::Shampoo: return shampoo_;
        case Task::Flower: return flower_;
        case Task::Sponge: return sponge_;
        case Task::BodyTowel:
        case Task::FaceTowel: return towelWorking_;
        case Task::GreenMask: return brush1_;
        case Task::PinkMask: return brush2_;
        default: return nullptr;
    }
}

// The switch names all ten tasks and has no default, so a compiler can warn when a new task is
// left out.
tulip::Node* GamePlayPonyHairWash::toolOf(Task task) const {
    switch (task) {
        case Task::Shampoo: return shampoo_;
        case Task::Flower: return flower_;
        case Task::Sponge: return sponge_;
        case Task::BodyShower:
        case Task::FaceShower: return shower_;
        case Task::BodyTowel:
        case Task::FaceTowel: return towel_;
        case Task::Cucumber: return cucumber1_;
        case Task::GreenMask: return mask1_;
        case Task::PinkMask: return mask2_;
    }
    return nullptr;
}

// Must give a layer for the same five tasks that have a sound in rubOf, since rub passes the
// result straight on to Rubbing.
tulip::Node* GamePlayPonyHairWash::rubbedLayer(Task task) const {
    switch (task) {
        case Task::Sponge: return bodyBubbles_;
        case Task::BodyTowel: return bodyDrops_;
        case Task::GreenMask: return greenMask_;
        case Task::FaceTowel: return faceDrops_;
        case Task::PinkMask: return pinkMask_;
        default: return nullptr;
    }
}

// The flower has no target on the pony: it is brought to the hint hand, so that hand's box decides
// when it is accepted. The default serves the face tasks, which share one rectangle.
tulip::Rect GamePlayPonyHairWash::targetBox(Task task) const {
    switch (task) {
        case Task::Shampoo: return layoutBox(pony_);
        case Task::Flower: return layoutBox(hintHand());
        case Task::Sponge: return layoutBox(bodyBubbles_);
        case Task::BodyTowel: return layoutBox(bodyDrops_);
        default: return layoutBox(faceRect_);
    }
}

// The point is taken into the layout's space first, because the tools are the layout's children
// and their bounding boxes are given in that space.
bool GamePlayPonyHairWash::touchesTool(Task task, Vec2 p) const {
    Vec2 at = toLayout(p);
    auto hit = [at](const tulip::Node* node) { return node && node->boundingBox().containsPoint(at); };
    if (task == Task::Cucumber) return hit(cucumber1_) || hit(cucumber2_);
    return hit(toolOf(task));
}

void GamePlayPonyHairWash::touchBegan(Vec2 p) {
    if (!openTask_ || !touchesTool(*openTask_, p)) return;
    Task task = *openTask_;
    if (task == Task::BodyShower || task == Task::FaceShower)
        tapShower(task);
    else if (task == Task::Cucumber)
        tapCucumber();
    else
        pickUp(task);
}

void GamePlayPonyHairWash::pickUp(Task task) {
    const Carry carry = carryOf(task);
    tulip::Node* tool = toolOf(task);
    if (carry.secondHand)
        showHand2(true);
    else
        showHintHand(true);
    if (carry.voice && carry.voiceFirst) playEffect(carry.voice);
    playEffect(kSelectionSound);
    // The bob has to stop here, or it would go on moving the tool against the finger.
    if (tool) tool->stopAllActions();
    // openTask_ stays set, so a tool that was let go can also be picked up again by touching it.
    // The flag is cleared when the task is finished, not when the finger lifts.
    carried_[index(task)] = true;
    if (carry.voice && !carry.voiceFirst) playEffect(carry.voice);
    if (carry.swapped) {
        showNode(tool, false);
        showNode(carriedNode(task), true);
    }
}

// The carried tool sits under the finger, also while the tilt shifts the layout. A towel or a
// brush put back by a release comes out again in the hand, so that it never rubs unseen.
void GamePlayPonyHairWash::touchMoved(Vec2 p) {
    Vec2 at = toLayout(p);
    for (size_t i = 0; i < kTaskCount; ++i) {
        if (!carried_[i]) continue;
        Task task = static_cast<Task>(i);
        tulip::Node* node = carriedNode(task);
        if (!node) continue;
        if (carryOf(task).swapped) {
            showNode(toolOf(task), false);
            showNode(node, true);
        }
        // The node moves before its box is tested, so the test sees where the tool is now and not
        // where it was one movement ago.
        node->setPosition(at);
        if (node->boundingBox().intersectsRect(targetBox(task))) contact(task);
        return;
    }
}

// Called for each movement that leaves the tool over its target. A rubbing task stays open and
// carried until rub reports it done; the shampoo and the flower close at once, so the next
// movement cannot trigger them again.
void GamePlayPonyHairWash::contact(Task task) {
    if (isRubbing(task)) {
        rub(task);
        return;
    }
    carried_[index(task)] = false;
    openTask_.reset();
    clearExpectedMove();
    showHintHand(false);
    if (task == Task::Shampoo) {
        playEffect(kShampooDrop);
        playLayoutAnimation("shampooAnim");
        // The flower opens after 4 seconds of pouring, while the bottle is still on its
        // half-second way home. The bottle's own actions are stopped first so that they don't
        // disturb that move.
        runSteps({wait(4), call([this] {
                      stopAllEffect();
                      showHintHand(false);
                      complete();
                      if (shampoo_) {
                          shampoo_->stopAllActions();
                          shampoo_->setScale(1);
                          shampoo_->runAction(tulip::moveTo(kShampooBackSeconds, homes_[index(Task::Shampoo)]));
                      }
                      open(Task::Flower, 4, 0.3f);
                  })});
        return;
    }
    // The flower needs no waiting time: the petals replace it and the sponge opens in the same
    // call.
    for (const char* petal : {"petals1", "petals2", "petals3"}) showNode(layoutChild(petal), true);
    showNode(flower_, false);
    open(Task::Sponge, 4, 0.3f);
    complete();
}

void GamePlayPonyHairWash::rub(Task task) {
    const RubStep step = rubOf(task);
    if (task == Task::GreenMask || task == Task::PinkMask)
        showHand2(false);
    else
        showHintHand(false);
    tulip::Node* layer = rubbedLayer(task);
    // One contact is one movement over the target. The result says separately whether a sound is
    // due and whether the layer is finished, so the last contact can still be heard before
    // finishRub stops the sounds.
    Rubbing::Contact result = rubbing_.contact(layer, step.way, step.period);
    if (result.soundDue) playEffect(step.sound);
    if (!result.done) return;
    Rubbing::finish(layer, step.way);
    finishRub(task);
}

// Closes the rubbing task first and then branches to the next one. The carried flag has to be
// cleared before anything else opens, because touchMoved serves the first carried tool it finds.
void GamePlayPonyHairWash::finishRub(Task task) {
    carried_[index(task)] = false;
    openTask_.reset();
    clearExpectedMove();
    if (task == Task::Sponge && sponge_) sponge_->stopAllActions();
    stopAllEffect();
    showHintHand(false);
    // One Rubbing object serves the five rubbing tasks, so it is reset here for the next one to
    // start afresh.
    rubbing_.reset();
    complete();
    switch (task) {
        case Task::Sponge:
            if (sponge_) {
                sponge_->setScale(1);
                sponge_->setPosition(homes_[index(Task::Sponge)]);
            }
            open(Task::BodyShower, 5, 0.2f);
            break;
        case Task::BodyTowel:
        case Task::FaceTowel:
            showNode(towelWorking_, false);
            showNode(towel_, true);
            if (towel_) towel_->setPosition(kTowelAfterTask);
            // The body towel leads on to the cucumber after 5 seconds of itemsInOut. The bob
            // height of 0 makes open skip the shake, since the looping cucumberAnim does the
            // moving.
            if (task == Task::BodyTowel) {
                playLayoutAnimation("itemsInOut");
                runSteps({wait(5), call([this] {
                              layoutTimeline()->play("cucumberAnim", true);
                              open(Task::Cucumber, 0);
                          })});
            } else if (!faceTowelDone_) {
                // The flag tells the two face rounds apart. Green mask, shower and towel find it
                // false, set it and open the pink mask; the second shower and towel find it true
                // and reach ending.
                faceTowelDone_ = true;
                open(Task::PinkMask);
            } else {
                ending();
            }
            break;
        case Task::GreenMask:
        case Task::PinkMask: {
            // The pot was hidden at pick-up in favour of its brush; now they change places again.
            // Both masks go on to the same face shower.
            tulip::Node* pot = task == Task::GreenMask ? mask1_ : mask2_;
            showNode(task == Task::GreenMask ? brush1_ : brush2_, false);
            showNode(pot, true);
            if (pot) pot->setPosition(homes_[index(task)]);
            open(Task::FaceShower);
            break;
        }
        default: break;
    }
}

void GamePlayPonyHairWash::tapShower(Task task) {
    bool body = task == Task::BodyShower;
    playEffect(kSelectionSound);
    // Needs no null check: a touch gets here only through touchesTool, which fails for a null
    // tool.
    shower_->stopAllActions();
    openTask_.reset();
    clearExpectedMove();
    playLayoutAnimation(body ? "showerAnim" : "showerAnim2");
    auto fade = [](tulip::Node* layer, int opacity) {
        if (layer) layer->runAction(tulip::fadeTo(kShowerFadeSeconds, opacity));
    };
    // The shower swaps one layer for another: what was rubbed on fades out while the drops fade in
    // to 255, ready for the towel to rub off.
    if (body) {
        fade(bodyBubbles_, 0);
        fade(bodyDrops_, 255);
    } else {
        // Both masks are faded whichever round it is, so the green and the pink round can share
        // this branch.
        fade(greenMask_, 0);
        fade(pinkMask_, 0);
        fade(faceDrops_, 255);
    }
    playEffect(kShowerSound);
    if (body) {
        runSteps({
            wait(6), call([this] { celebrate(); }),
            wait(0.5), call([this] { open(Task::BodyTowel); }),
        });
    } else {
        // The face celebration comes at 7 seconds, when the fades end, and the towel opens at 7.5.
        // In the second round the slice on the eye is already hidden, and hiding it again changes
        // nothing.
        runSteps({
            wait(7), call([this] { celebrate(); }),
            wait(0.5), call([this] {
                showNode(cucumberOnEye_, false);
                open(Task::FaceTowel);
            }),
        });
    }
}

// With the task closed at once, a second tap during the 2 seconds of the animation does nothing.
// The slice on the eye is shown before the green mask opens and stays until the face shower is
// over.
void GamePlayPonyHairWash::tapCucumber() {
    openTask_.reset();
    clearExpectedMove();
    playLayoutAnimation("cucumberPlaced");
    runSteps({wait(2), call([this] {
                  showNode(cucumber1_, false);
                  showNode(cucumber2_, true);
                  if (cucumber2_) cucumber2_->stopAllActions();
                  showNode(cucumberOnEye_, true);
                  open(Task::GreenMask);
              })});
}

// A tool let go before its task is done goes home and bobs, and stays carried: the next
// movement of any touch brings it back to the finger.
void GamePlayPonyHairWash::touchEnded(Vec2) {
    for (size_t i = 0; i < kTaskCount; ++i)
        if (carried_[i]) release(static_cast<Task>(i));
}

// Leaves rubbing_ alone, so the rubbing done so far still counts when the tool comes back.
void GamePlayPonyHairWash::release(Task task) {
    const Carry carry = carryOf(task);
    tulip::Node* tool = toolOf(task);
    showHintHand(false);
    if (task == Task::GreenMask || task == Task::PinkMask || task == Task::FaceTowel) showHand2(false);
    if (carry.swapped) {
        showNode(carriedNode(task), false);
        showNode(tool, true);
    }
    if (tool) {
        // Set before returnBob, so that the bob starts from the home position.
        tool->setPosition(homes_[index(task)]);
        if (task == Task::Shampoo || task == Task::Sponge) tool->setScale(1);
        returnBob(tool);
    }
    stopAllEffect();
}

// Unlike touchEnded, this sends no tool home: a carried tool stays where it is and still follows
// the next movement.
void GamePlayPonyHairWash::touchCancelled() { stopAllEffect(); }

void GamePlayPonyHairWash::open(Task task, float dy, float seconds) {
    openTask_ = task;
    tulip::Node* tool = toolOf(task);
    // A height of 0 opens the task without a bob; the tool can be touched either way.
    if (tool && dy > 0) shakeNode(tool, 0, dy, seconds);
    expectMove(moveOf(task));
}

// Names the node the player sees before the task starts, so the towel's move begins at towel_ and
// not at the working towel. The default covers the three face tasks rubbed over faceRect_.
ExpectedMove GamePlayPonyHairWash::moveOf(Task task) const {
    switch (task) {
        case Task::Shampoo: return ExpectedMove::drag(shampoo_, pony_);
        case Task::Flower: return ExpectedMove::drag(flower_, hintHand());
        case Task::BodyShower:
        case Task::FaceShower:
        case Task::Cucumber: return ExpectedMove::tap(toolOf(task));
        case Task::Sponge: return ExpectedMove::rub(sponge_, bodyBubbles_);
        case Task::BodyTowel: return ExpectedMove::rub(towel_, bodyDrops_);
        default: return ExpectedMove::rub(toolOf(task), faceRect_);
    }
}

// Accepts null, so callers can pass a node that the layout lacks without testing it.
void GamePlayPonyHairWash::showNode(tulip::Node* node, bool visible) const {
    if (node) node->setVisible(visible);
}

// The last face towel: a short pause, then the tick and the popup.
void GamePlayPonyHairWash::ending() {
    stopAllEffect();
    showHintHand(false);
    runSteps({wait(0.5), call([this] { endWithLevelUp(kTickFile, kTickPosition, kPopupAfterTick); })});
}
