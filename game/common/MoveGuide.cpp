/*
 * Times how long a declared move goes without progress and then animates a hand that demonstrates
 * it. expect() stores the move and starts a per-frame tick() on the screen; tick() measures idle
 * time in frames and calls showHand(), which turns the kind of move into a sequence of actions.
 * noteProgress() is the shared reset, restarting the clock and hiding the hand. The hand belongs
 * to the scene and is held here weakly, so it is looked up, or made anew, at each showing.
 */
#include "game/common/MoveGuide.h"

#include <cmath>

#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/core/trace.h"
#include "engine/store/store.h"
#include "game/app/SettingsKeys.h"

using tulip::Vec2;

namespace {

constexpr const char* kClockKey = "helpingHandClock";
// The fingertip of the hand picture.
constexpr Vec2 kFingertip{0.3f, 0.9f};
constexpr float kPressScale = 0.8f;
constexpr float kPulseScale = 1.3f;
constexpr double kPressSeconds = 0.25;
constexpr double kDragSeconds = 1.6;
constexpr int kCurveSteps = 8;
// How far the drag's curve bows out of the straight line, as a share of its length.
constexpr float kCurveBow = 0.25f;
constexpr double kRubStrokeSeconds = 0.3;
constexpr int kRubStrokes = 6;
constexpr double kLingerSeconds = 0.5;

// Despite its name, low may exceed 1: a tap shrinks the hand to 0.8, the next arrow's pulse grows
// it to 1.3. One call lasts 1 s, two rounds of 0.25 s each way.
tulip::ActionPtr pressTwice(float low) {
    auto press = tulip::sequence({tulip::scaleTo(kPressSeconds, low), tulip::scaleTo(kPressSeconds, 1.0f)});
    return tulip::repeat(press, 2);
}

// A quadratic curve from a to b, bowed to the left of the way.
std::vector<tulip::ActionPtr> curveSteps(Vec2 a, Vec2 b) {
    // For a = (0, 0) and b = (100, 0) the control point is (50, 25), and the curve passes through
    // (50, 12.5) halfway.
    Vec2 way = b - a;
    Vec2 control = a + way * 0.5f + Vec2{-way.y, way.x} * kCurveBow;
    std::vector<tulip::ActionPtr> steps;
    // Starts at 1 because the hand already stands at a; the eight straight moves take 0.2 s each
    // and the last ends exactly on b.
    for (int i = 1; i <= kCurveSteps; ++i) {
        float t = static_cast<float>(i) / kCurveSteps;
        Vec2 p = a * ((1 - t) * (1 - t)) + control * (2 * t * (1 - t)) + b * (t * t);
        steps.push_back(tulip::moveTo(kDragSeconds / kCurveSteps, p));
    }
    return steps;
}

// The named nodes from below the running scene down to the node, as a runner node path; an
// unnamed node (a panel's thumbnail) leaves the path ending in "/".
std::string scenePath(const tulip::Node& node) {
    std::string path = node.name();
    // Stops before the topmost node, the one without a parent, so the scene's own name is left
    // out.
    for (const tulip::Node* up = node.parent(); up && up->parent(); up = up->parent())
        if (!up->name().empty()) path = up->name() + "/" + path;
    return path;
}

void traceMove(const ExpectedMove& move) {
    if (!tulip::trace::enabled() || move.kind == MoveKind::None) return;
    tulip::trace::Event event("move");
    event.str("kind", moveKindName(move.kind));
    if (auto node = move.node.lock()) event.str("node", scenePath(*node));
    if (auto target = move.target.lock()) event.str("target", scenePath(*target));
    event.emit();
}

}  // namespace

// The screen is kept by reference and must outlive the guide.
MoveGuide::MoveGuide(tulip::Node& screen, std::function<bool()> blocked)
    : screen_(screen), blocked_(std::move(blocked)) {}

void MoveGuide::expect(ExpectedMove move) {
    // Lets a screen declare its current move repeatedly without pushing the hint back.
    if (move.isSameAs(move_)) return;
    move_ = std::move(move);
    traceMove(move_);
    // Runs for an empty move too, which is how clear() takes the hand away.
    noteProgress();
    // Scheduled again with each move: a screen that dropped its timers still gets its clock back.
    if (move_.kind != MoveKind::None) screen_.schedule([this](float) { tick(); }, 0, kClockKey);
}

void MoveGuide::noteProgress() {
    idleSince_ = tulip::Director::instance().frameCount();
    hideHand();
}

bool MoveGuide::isHandShowing() const {
    auto hand = hand_.lock();
    return hand && hand->isVisible();
}

void MoveGuide::tick() {
    // Resetting here, rather than pausing, means a full 8 s must pass after the cover has gone.
    if (!move_.isLive() || blocked_()) {
        noteProgress();
        return;
    }
    tulip::Director& director = tulip::Director::instance();
    // Counted in frames from the last progress: 8 s are exactly 240 frames of 1/30 s.
    double idle = static_cast<double>(director.frameCount() - idleSince_) * director.animationInterval();
    // The small margin absorbs rounding, so a product a hair under 8 does not cost an extra frame.
    if (idle + 1e-6 < kIdleSeconds) return;
    // Restarted even when the setting is off. The setting is read at each showing and counts as on
    // when it was never stored.
    idleSince_ = director.frameCount();
    if (tulip::Store::instance().getBool(settings::kHelpingHand, true)) showHand();
}

void MoveGuide::hideHand() {
    if (auto hand = hand_.lock()) {
        hand->stopAllActions();
        hand->setVisible(false);
    }
}

tulip::Sprite* MoveGuide::handOnScene() {
    if (auto hand = hand_.lock()) return hand.get();
    // Placed beside the screen in its parent, so the screen's own children cannot cover it by
    // local order; a screen without a parent carries the hand itself.
    tulip::Node* scene = screen_.parent() ? screen_.parent() : &screen_;
    auto hand = tulip::Sprite::create(kHandPicture);
    hand->setName(kHandName);
    hand->setAnchorPoint(kFingertip);
    hand->setGlobalZOrder(kHandDrawingOrder);
    hand->setVisible(false);
    scene->addChild(hand, kHandZ);
    hand_ = hand;
    return hand.get();
}

void MoveGuide::showHand() {
    // Called only from tick(), once the move has proved live; node is needed by each kind, target
    // by a drag or a rub.
    auto node = move_.node.lock();
    auto target = move_.target.lock();
    tulip::Sprite* hand = handOnScene();
    // The same sprite is reused, and an interrupted press may have left it at another scale.
    hand->stopAllActions();
    hand->setScale(1);
    hand->setVisible(true);
    Vec2 at = worldCentreOf(*node);
    hand->setPosition(at);
    std::vector<tulip::ActionPtr> steps;
    switch (move_.kind) {
    case MoveKind::Tap: steps.push_back(pressTwice(kPressScale)); break;
    case MoveKind::Next: steps.push_back(tulip::repeat(pressTwice(kPulseScale), 2)); break;
    case MoveKind::Drag:
        steps = curveSteps(at, worldCentreOf(*target));
        break;
    case MoveKind::Rub: {
        tulip::Rect area = worldBox(*target);
        Vec2 centre{area.midX(), area.midY()};
        // A third of the width each side of the centre, at least 20: a 240 wide area gives 80, so
        // strokes of 160, while a 30 wide one gives 20.
        float reach = std::fmax(20.0f, area.size.width / 3);
        steps.push_back(tulip::moveTo(kPressSeconds, centre + Vec2{-reach, 0}));
        // An even number of strokes brings the hand back to the left end, where it started.
        for (int i = 0; i < kRubStrokes; ++i)
            steps.push_back(tulip::moveBy(kRubStrokeSeconds, Vec2{i % 2 == 0 ? 2 * reach : -2 * reach, 0}));
        break;
    }
    case MoveKind::None: break;
    }
    steps.push_back(tulip::wait(kLingerSeconds));
    // Hides the hand without removing it, so the next showing can use it again.
    steps.push_back(tulip::hide());
    hand->runAction(tulip::sequence(std::move(steps)));
    if (tulip::trace::enabled())
        tulip::trace::Event("hint").str("node", node->name()).str("kind", moveKindName(move_.kind)).emit();
}
