/*
 * Takes the level through three phases: a timed introduction, two tools that are tapped, and a
 * panel whose colours are painted on. pluckerStep_, powderStep_ and gridsEnabled_ open the phases,
 * each raised only when the timed sequence before it ends. In the panel a tapped colour is put on
 * but made clear, counts as chosen after a short wait, is taken up by a touch and gains opacity
 * with each drag over the face. chosen_ and painting_ carry that state between the touch methods.
 */
#include "game/scenes/GamePlayMakeUp.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/action.h"
#include "engine/layout/layout.h"
#include "engine/render/sprite.h"
#include "game/common/CharacterRig.h"
#include "game/common/ScreenScene.h"

using tulip::Vec2;
using tulip::call;
using tulip::wait;

namespace {

// The categories stand in the order of the Category enum. Their place in this list is the index
// used for chosen_, paintOf and the item folders, so the two must change together.
DressUpLook makeUpLook() {
    return {
        .layoutFile = GamePlayMakeUp::kLayoutFile,
        .categories = {
            {"btn0", "makeUp/0-lenz/", "mainBone/headBone/lenzBone/lenz"},
            {"btn1", "makeUp/1-eyeShads/", "mainBone/headBone/eyeShade"},
            {"btn2", "makeUp/2-chickShads/", "mainBone/headBone/chickShade"},
            {"btn3", "makeUp/3-lips/", "mainBone/headBone/lip1"},
        },
        .columns = {{76.04f, 95.12f},  {76.04f, 172.22f}, {76.04f, 248.54f},
                    {76.04f, 324.86f}, {76.04f, 400.79f}, {76.04f, 477.11f}},
        .soundButton = {900, 570},
        .nextButton = {800, 570},
        .homeButton = {700, 570},
        .cameraButton = {600, 570},
        .princessLoop = IdleLoop::PrincessShort,
    };
}

constexpr int kPopupZ = 3;
// A colour counts as painted once it is this opaque.
constexpr int kPaintedOpacity = 200;
// Where the painting tools wait out of sight.
constexpr Vec2 kToolsAway{1120, 320};
constexpr int kFirstHand = 0;
constexpr int kSecondHand = 1;
constexpr const char* kSecondLip = "mainBone/headBone/lip2";
constexpr const char* kBareLips = "mainBone/headBone/lipDummy";

constexpr const char* kIntroLine = "sounds/i_should_get_Ready_Now.mp3";
constexpr const char* kStartLine = "make-up/speaking/start.mp3";
constexpr double kPopupStays = 3.0;
constexpr double kPopupGone = 0.5;

// The bob of the tool whose turn it is, and the pulse of the painting tools.
constexpr Vec2 kBob{0, 7};
constexpr float kBobSeconds = 0.3f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseLow = 0.95f;
constexpr float kPulseHigh = 1.0f;

constexpr const char* kPluckerTapped = "sounds/make-up/when-syrup-done.mp3";
constexpr const char* kPluck = "sounds/plucker.mp3";
constexpr double kPluckerArrives = 2.0;
constexpr double kBetweenPlucks = 3.0;
constexpr int kPlucks = 4;
constexpr double kPluckerLeaves = 2.0;

constexpr const char* kPuff = "sounds/spa-scene/towel.mp3";
constexpr double kPuffSeconds = 5.0;
constexpr float kFirstToolsAwayX = -200;
constexpr double kFirstToolsAwaySeconds = 0.5;

constexpr const char* kItemSelection = "selection.mp3";
constexpr double kChosenAfter = 0.5;
// The bare lips fade out while the lipstick is still faint, and are gone once it shows.
constexpr int kBareLipsFadeUntil = 51;
// Taken off the bare lips per lipstick stroke. At 5 a stroke the lipstick stands at 50 after ten
// strokes and the bare lips have gone from 255 to 155; the eleventh makes it 55, past the limit,
// and the bare lips drop to 0.
constexpr int kBareLipsStep = 10;

// The praise line that goes with item n.
std::string itemVoice(int item) { return "decorate-room/speaking/" + std::to_string(item) + ".mp3"; }

// The sum is held within 0 to 255, so taking 10 from an opacity of 4 gives 0. A null node is
// skipped.
void addOpacityTo(tulip::Node* node, int step) {
    if (node) node->setOpacity(std::clamp(node->opacity() + step, 0, 255));
}

void setOpacityOf(tulip::Node* node, int opacity) {
    if (node) node->setOpacity(opacity);
}

}  // namespace

// A colour that is painted on after it is chosen.
struct GamePlayMakeUp::Paint {
    Category category;
    bool withLipStick;  // else the brush
    Vec2 toolPlace;     // where the tool waits by the face
    int hand;           // the hint hand (0 or 1) shown while painting
    int step;           // opacity added per accepted stroke
    const char* doneLine;
};

// Null, as for the lens, means the item needs no painting. The rows are static, so a reference to
// one stays valid after painting_ is reset.
const GamePlayMakeUp::Paint* GamePlayMakeUp::paintOf(int category) {
    static const Paint kPaints[] = {
        {kEyeShadow, false, {560, 420}, kFirstHand, 2, "sounds/make-up/speaking/0.mp3"},
        {kCheeks, false, {560, 320}, kSecondHand, 2, "sounds/make-up/speaking/1.mp3"},
        {kLips, true, {520, 340}, kSecondHand, 5, "sounds/make-up/speaking/3.mp3"},
    };
    for (const Paint& paint : kPaints)
        if (paint.category == category) return &paint;
    return nullptr;
}

GamePlayMakeUp::GamePlayMakeUp() : DressUpScene("GamePlayMakeUp", makeUpLook()) {}

std::shared_ptr<GamePlayMakeUp> GamePlayMakeUp::create() {
    return tulip::Node::create<GamePlayMakeUp>();
}

std::shared_ptr<tulip::Scene> GamePlayMakeUp::createScene() { return sceneWith<GamePlayMakeUp>(SceneKind::Plain); }

void GamePlayMakeUp::setUpScene() {
    pluckerButton_ = layoutChild("pluckerBtn");
    powderButton_ = layoutChild("powderBtn");
    brush_ = layoutChild("brush");
    lipStick_ = layoutChild("lipStick");
    // Marks the area where strokes count: the tool's box has to overlap this node's box.
    face_ = layoutChild("dummyRect");
    hands_ = {layoutChild("handPointing1"), layoutChild("handPointing2")};
    plucker_ = layoutChild("pluckerAnim");
    // The timeline exists only if its node was found, so startPlucking tests it before use. Until
    // then it is held at its first frame.
    if (plucker_) {
        pluckerTimeline_ = tulip::Layout::createTimeline(kPluckerFile);
        plucker_->runAction(pluckerTimeline_);
        pluckerTimeline_->gotoFrameAndPause(0);
    }
    secondLip_ = findAlongPath(princess().node(), kSecondLip, screenName());
    bareLips_ = findAlongPath(princess().node(), kBareLips, screenName());
    // Hidden until a lipstick is chosen; prepare shows them under the still clear colour.
    if (bareLips_) bareLips_->setVisible(false);
    popup_ = SpeechPopup::load(this, kPopupFile, kPopupZ);
    if (popup_.timeline()) popup_.timeline()->gotoFrameAndPause(0);
}

// The tweezers' turn comes 3 + 0.5 = 3.5 s after entry. Until then both step flags are down, so
// tapping either tool does nothing.
void GamePlayMakeUp::sceneEntered() {
    stopAllEffect();
    runAction(tulip::sequence({
        call([this] { popup_.speak(*this, kIntroLine); }),
        wait(kPopupStays),
        call([this] { popup_.close(); }),
        wait(kPopupGone),
        call([this] {
            playEffect(kStartLine);
            pluckerStep_ = true;
            shakeNode(pluckerButton_, kBob.x, kBob.y, kBobSeconds);
            expectMove(ExpectedMove::tap(pluckerButton_));
        }),
    }));
}

// The first two tools answer only in their own step, and only inside their own box.
void GamePlayMakeUp::touchBeforeCategories(Vec2 p) {
    // One touch cannot start both tools, because startPlucking raises powderStep_ only at the end
    // of its sequence. The null tests here let the two start methods use their button unchecked.
    if (pluckerStep_ && pluckerButton_ && pluckerButton_->boundingBox().containsPoint(p)) startPlucking();
    if (powderStep_ && powderButton_ && powderButton_->boundingBox().containsPoint(p)) startPowdering();
}

// Counted from the tap, the tool's own animation starts at 2 s, the plucks sound at 5, 8, 11 and
// 14 s, the way back begins with the last of them, and the powder's turn comes at 16 s.
void GamePlayMakeUp::startPlucking() {
    playEffect(kPluckerTapped);
    // Lowered at once, so more taps cannot start a second sequence beside this one.
    pluckerStep_ = false;
    clearExpectedMove();
    pluckerButton_->stopAllActions();
    playLayoutAnimation("pluckerCome", false);
    std::vector<tulip::ActionPtr> steps = {
        wait(kPluckerArrives),
        call([this] {
            if (pluckerTimeline_) pluckerTimeline_->play("pluckerAnim", false);
        }),
    };
    for (int pluck = 1; pluck <= kPlucks; ++pluck) {
        steps.push_back(wait(kBetweenPlucks));
        // The flag is captured by value, since the loop is long over when the call runs.
        steps.push_back(call([this, last = pluck == kPlucks] {
            playEffect(kPluck);
            if (last) playLayoutAnimation("pluckerBack", false);
        }));
    }
    steps.push_back(wait(kPluckerLeaves));
    steps.push_back(call([this] {
        fireBurst();
        playEffect(kCompletionSound);
        powderStep_ = true;
        shakeNode(powderButton_, kBob.x, kBob.y, kBobSeconds);
        expectMove(ExpectedMove::tap(powderButton_));
    }));
    runAction(tulip::sequence(std::move(steps)));
}

// Works like the tweezers: the step goes off first, then the panel opens after a fixed 5 s,
// whatever the animation is doing.
void GamePlayMakeUp::startPowdering() {
    powderStep_ = false;
    clearExpectedMove();
    powderButton_->stopAllActions();
    playLayoutAnimation("puffAnim", false);
    playEffect(kPuff);
    runAction(tulip::sequence({wait(kPuffSeconds), call([this] { enableGrids(); })}));
}

void GamePlayMakeUp::enableGrids() {
    fireBurst();
    playEffect(kCompletionSound);
    // This is the answer offersItems gives. It is never lowered again, so the panel stays open for
    // the rest of the scene.
    gridsEnabled_ = true;
    expectDressing();
    playLayoutAnimation("btnAnim", true);
    // Both buttons slide out sideways at their own height. Their steps are over, so a tap on them
    // on the way has no effect.
    for (tulip::Node* tool : {pluckerButton_, powderButton_}) {
        if (tool) tool->runAction(tulip::moveTo(kFirstToolsAwaySeconds, {kFirstToolsAwayX, tool->position().y}));
    }
}

void GamePlayMakeUp::categoryOpened(int) { playEffect(kItemSelection); }

void GamePlayMakeUp::itemTapped(int category, int item) {
    playEffect(kItemSelection);
    fireBurst();
    playEffect(kCompletionSound);
    // Comes before prepare, which then makes the colour just put on clear again so that it can be
    // painted.
    putOn(category, item);
    // A new item ends the painting under way: its tool has just been sent away, and a stroke
    // would fetch it back to the finger.
    painting_.reset();
    if (const Paint* paint = paintOf(category)) {
        prepare(*paint, item);
    } else {
        playEffect(kCompletionSound);
        // A lens is finished as soon as it is on, so no hint hand is shown and both tools go out
        // of sight.
        showHands(false, false);
        placeTools(kToolsAway, kToolsAway);
    }
    playEffect(itemVoice(item));
}

// Brings one tool to the face and sends the other away, so only the tool that fits the colour is
// in view.
void GamePlayMakeUp::prepare(const Paint& paint, int item) {
    placeTools(paint.withLipStick ? kToolsAway : paint.toolPlace, paint.withLipStick ? paint.toolPlace : kToolsAway);
    pulse(toolOf(paint));
    setOpacityOf(target(paint.category), 0);
    if (paint.category == kLips) {
        // The category covers only the first lip node, so the second gets the picture of the same
        // item here.
        const std::string picture = ItemGrid::itemFile(look().categories[kLips].folder, item);
        changeTexture(dynamic_cast<tulip::Sprite*>(secondLip_), picture);
        setOpacityOf(secondLip_, 0);
        if (bareLips_) {
            // An earlier lipstick may have left the bare lips at opacity 0, so they are made full
            // again before they fade anew.
            bareLips_->setOpacity(255);
            bareLips_->setVisible(true);
        }
    }
    // Unless this category was chosen already, a touch within this half second does not start
    // painting.
    runAction(tulip::sequence({
        wait(kChosenAfter),
        call([this, category = paint.category, tool = toolOf(paint)] {
            // Clearing all the entries first keeps at most one category chosen at a time.
            chosen_.fill(false);
            chosen_[category] = true;
            expectMove(ExpectedMove::rub(tool, face_));
        }),
    }));
}

// The touch need not hit the tool. The chosen colour must belong to the open category, though, so
// a touch while another category is open does not paint it.
void GamePlayMakeUp::touchAfterItems(Vec2) {
    const Paint* paint = paintOf(currentCategory());
    if (paint && chosen_[paint->category]) startPainting(*paint);
}

// The pulse is stopped so that it does not go on scaling the tool during the drag; touchReleased
// starts it again.
void GamePlayMakeUp::startPainting(const Paint& paint) {
    showHands(paint.hand == kFirstHand, paint.hand == kSecondHand);
    for (tulip::Node* tool : {brush_, lipStick_})
        if (tool) tool->stopAllActions();
    painting_ = paint.category;
}

void GamePlayMakeUp::touchMovedTo(Vec2 p) {
    if (!painting_) return;
    // painting_ is only ever set from a row of the paint table, so this lookup cannot be null.
    const Paint& paint = *paintOf(*painting_);
    tulip::Node* tool = toolOf(paint);
    if (!tool) return;
    // The tool follows the finger outside the face as well; only the colour waits for the overlap.
    tool->setPosition(p);
    if (!face_ || !tool->boundingBox().intersectsRect(face_->boundingBox())) return;
    showHands(false, false);
    tulip::Node* colour = target(paint.category);
    if (!colour) return;
    // Opacity is tested before the stroke, so finishing takes one move more than reaching 200:
    // lipstick at 5 a stroke gets there with stroke 40 and move 41 finishes it; the brush at 2
    // needs 100 strokes and finishes on move 101.
    if (colour->opacity() < kPaintedOpacity)
        stroke(paint);
    else
        finishPainting(paint);
}

// Both lip nodes gain the same amount and so stay equally strong. The fade of the bare lips goes
// by the opacity after this stroke.
void GamePlayMakeUp::stroke(const Paint& paint) {
    tulip::Node* colour = target(paint.category);
    addOpacityTo(colour, paint.step);
    if (paint.category != kLips) return;
    addOpacityTo(secondLip_, paint.step);
    if (colour->opacity() < kBareLipsFadeUntil)
        addOpacityTo(bareLips_, -kBareLipsStep);
    else
        setOpacityOf(bareLips_, 0);
}

// Raises the colour from the painted mark to full opacity. With painting_ and chosen_ both
// cleared, further drags do nothing until an item is tapped again.
void GamePlayMakeUp::finishPainting(const Paint& paint) {
    fireBurst();
    playEffect(kCompletionSound);
    playEffect(paint.doneLine);
    setOpacityOf(target(paint.category), 255);
    if (paint.category == kLips) {
        setOpacityOf(bareLips_, 0);
        setOpacityOf(secondLip_, 255);
    }
    painting_.reset();
    chosen_[paint.category] = false;
    if (tulip::Node* tool = toolOf(paint)) tool->setPosition(kToolsAway);
    expectDressing();
}

// Painting is not ended here: a colour left at opacity 120 keeps it, and the next touch goes on
// from there.
void GamePlayMakeUp::touchReleased() {
    pulse(brush_);
    pulse(lipStick_);
}

void GamePlayMakeUp::placeTools(Vec2 brush, Vec2 lipStick) const {
    if (brush_) brush_->setPosition(brush);
    if (lipStick_) lipStick_->setPosition(lipStick);
}

// The tools run nothing but their pulse, so a new pulse replaces the old one instead of piling
// up on it with every touch.
void GamePlayMakeUp::pulse(tulip::Node* tool) const {
    if (!tool) return;
    tool->stopAllActions();
    scaleUpDown(tool, kPulseSeconds, kPulseLow, kPulseHigh);
}

void GamePlayMakeUp::showHands(bool first, bool second) const {
    if (hands_[kFirstHand]) hands_[kFirstHand]->setVisible(first);
    if (hands_[kSecondHand]) hands_[kSecondHand]->setVisible(second);
}

tulip::Node* GamePlayMakeUp::toolOf(const Paint& paint) const { return paint.withLipStick ? lipStick_ : brush_; }
