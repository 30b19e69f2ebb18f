/*
 * Drives the touch, key and tilt paths of the dispatcher through a running scene and checks who is
 * called and in what order. The tests register listeners on nodes or with fixed priorities, then
 * send made-up input straight to the dispatcher. Most touch listeners come from one helper that
 * writes a labelled line into a shared list for each phase, so a single comparison proves both the
 * calls made and the calls left out. A touch has to begin before its moves and end mean anything,
 * since the answer to the begin decides who gets the rest.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "scene_fixture.h"

namespace tulip {
namespace {

class TouchTest : public testing::SceneFixture {
protected:
    EventDispatcher& dispatcher() { return Director::instance().eventDispatcher(); }

    // A listener that records its phases under a label.
    TouchListener recorder(const std::string& label, bool claim, bool swallow = false) {
        // The callbacks capture the label by value because they run long after this call has
        // returned, and the fixture by pointer because they write into its list. A listener from
        // here must therefore not be called once the fixture is gone.
        TouchListener l;
        l.swallowTouches = swallow;
        l.onTouchBegan = [this, label, claim](Touch&) {
            events.push_back(label + ":began");
            return claim;
        };
        l.onTouchMoved = [this, label](Touch&) { events.push_back(label + ":moved"); };
        l.onTouchEnded = [this, label](Touch&) { events.push_back(label + ":ended"); };
        return l;
    }

    // Filled by the recorder callbacks in call order. It is not emptied between dispatches, so a
    // test with two rounds has to clear it or expect both.
    std::vector<std::string> events;
};

TEST_F(TouchTest, OnlyTheClaimerGetsMovesAndEnd) {
    auto a = addNode();
    auto b = addNode();
    // This listener answers false to the begin, so it must hear nothing more of the touch,
    // although it was asked.
    dispatcher().addTouchListener(recorder("a", false), a.get());
    dispatcher().addTouchListener(recorder("b", true), b.get());
    dispatcher().dispatchTouch(TouchPhase::Began, {1, 1});
    dispatcher().dispatchTouch(TouchPhase::Moved, {2, 2});
    dispatcher().dispatchTouch(TouchPhase::Ended, {2, 2});
    // b is drawn last, so it is asked first; it does not swallow, so a is asked too.
    EXPECT_EQ(events, (std::vector<std::string>{"b:began", "a:began", "b:moved", "b:ended"}));
}

TEST_F(TouchTest, SwallowingClaimerStopsTheBeganRound) {
    auto a = addNode();
    auto b = addNode();
    dispatcher().addTouchListener(recorder("a", true), a.get());
    // The third argument makes b swallow. As b is asked first and also claims, the round ends
    // there and a, which would have claimed as well, is never asked.
    dispatcher().addTouchListener(recorder("b", true, true), b.get());
    dispatcher().dispatchTouch(TouchPhase::Began, {1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"b:began"}));
}

TEST_F(TouchTest, PriorityFollowsDrawingOrderAndFixedPriorities) {
    auto low = addNode();
    auto high = addNode();
    high->setLocalZOrder(10);
    low->setLocalZOrder(1);
    dispatcher().addTouchListener(recorder("low", false), low.get());
    dispatcher().addTouchListener(recorder("high", false), high.get());
    // The sign of a fixed priority places the listener around those bound to nodes: -5 is asked
    // before them and 5 after them. None of the four claims or swallows, so the round runs through
    // them all.
    dispatcher().addTouchListenerWithFixedPriority(recorder("after", false), 5);
    dispatcher().addTouchListenerWithFixedPriority(recorder("before", false), -5);
    dispatcher().dispatchTouch(TouchPhase::Began, {1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"before:began", "high:began", "low:began", "after:began"}));
}

// Listeners are asked in the reverse of the order nodes are drawn in, through every level: a
// child of negative z-order is drawn before its parent, the others after it, and re-ordering a
// node moves its whole subtree.
TEST_F(TouchTest, NestedNodesAreAskedInReverseDrawingOrder) {
    auto panel = addNode();
    // Adds a node at the given z-order with a listener that never claims, so each round reaches
    // every node. The node is returned because a later call may hang a child below it.
    auto child = [&](Node* parent, const std::string& label, int z) {
        auto node = Node::create();
        parent->addChild(node, z);
        dispatcher().addTouchListener(recorder(label, false), node.get());
        return node;
    };
    dispatcher().addTouchListener(recorder("panel", false), panel.get());
    child(panel.get(), "under", -1);
    auto over = child(panel.get(), "over", 2);
    child(over.get(), "overChild", -5);
    child(panel.get(), "same", 0);
    // Added to the scene after the panel, so it is drawn over the panel's whole subtree. The
    // drawing order is under, panel, same, overChild, over, top, and the expected list is that
    // order backwards.
    child(scene.get(), "top", 0);

    dispatcher().dispatchTouch(TouchPhase::Began, {1, 1});
    dispatcher().dispatchTouch(TouchPhase::Ended, {1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"top:began", "over:began", "overChild:began", "same:began",
                                                "panel:began", "under:began"}));
    events.clear();
    // Setting a z-order counts as a re-ordering even among siblings at 0: the panel now comes
    // after "top", and its five nodes are asked before it while keeping their order among
    // themselves.
    panel->setLocalZOrder(0);
    dispatcher().dispatchTouch(TouchPhase::Began, {1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"over:began", "overChild:began", "same:began", "panel:began",
                                                "under:began", "top:began"}));
}

TEST_F(TouchTest, RemovingListenersDuringDispatchIsSafe) {
    auto a = addNode();
    auto b = addNode();
    // Only the begin callback is replaced. The recorder's move and end callbacks stay, so an end
    // wrongly sent to the removed listener would show up in the list.
    TouchListener first = recorder("b", true);
    first.onTouchBegan = [this](Touch&) {
        events.push_back("b:began");
        // Removes the running listener itself and also a, which still waits for its turn in this
        // round. As b does not swallow, only the removal keeps a from being asked, and the claim
        // returned afterwards must not bring an end either.
        dispatcher().removeAllEventListeners();
        return true;
    };
    dispatcher().addTouchListener(recorder("a", true), a.get());
    dispatcher().addTouchListener(first, b.get());
    dispatcher().dispatchTouch(TouchPhase::Began, {1, 1});
    dispatcher().dispatchTouch(TouchPhase::Ended, {1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"b:began"}));
}

TEST_F(TouchTest, ListenerOfAGoneOrDetachedNodeNeverFires) {
    auto gone = addNode();
    auto detached = addNode();
    dispatcher().addTouchListener(recorder("gone", true), gone.get());
    dispatcher().addTouchListener(recorder("detached", true), detached.get());
    // The scene lets go of this node here and the test does on the next line, so its listener is
    // left without a node. The other node stays alive in the test's hands but is out of the scene,
    // which is a separate reason not to fire.
    gone->removeFromParent();
    gone.reset();
    detached->removeFromParent();
    dispatcher().dispatchTouch(TouchPhase::Began, {1, 1});
    EXPECT_TRUE(events.empty());
}

TEST_F(TouchTest, ClaimerRemovedMidTouchGetsNoEnd) {
    auto a = addNode();
    auto id = dispatcher().addTouchListener(recorder("a", true), a.get());
    dispatcher().dispatchTouch(TouchPhase::Began, {1, 1});
    // Removal between begin and end must also cancel the claim, or the end would go to a listener
    // its owner has already taken away.
    dispatcher().removeListener(id);
    dispatcher().dispatchTouch(TouchPhase::Ended, {1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"a:began"}));
}

TEST_F(TouchTest, CoveredDispatcherStartsNoTouchButEndsTheOneInProgress) {
    auto a = addNode();
    dispatcher().addTouchListener(recorder("a", true), a.get());
    dispatcher().dispatchTouch(TouchPhase::Began, {1, 1});
    // Covering comes after the claim, so the end at (1,1) is still delivered and the claimer is
    // not left waiting. The touch at (2,2) begins while covered and leaves no trace, and the one
    // at (3,3) begins after uncovering.
    dispatcher().setCovered(true);
    dispatcher().dispatchTouch(TouchPhase::Ended, {1, 1});
    dispatcher().dispatchTouch(TouchPhase::Began, {2, 2});
    dispatcher().dispatchTouch(TouchPhase::Ended, {2, 2});
    dispatcher().setCovered(false);
    dispatcher().dispatchTouch(TouchPhase::Began, {3, 3});
    EXPECT_EQ(events, (std::vector<std::string>{"a:began", "a:ended", "a:began"}));
}

TEST_F(TouchTest, KeyboardAndAccelerometerListeners) {
    auto node = addNode();
    std::vector<KeyCode> released;
    int samples = 0;
    KeyboardListener keys;
    keys.onKeyReleased = [&](KeyCode k) { released.push_back(k); };
    dispatcher().addKeyboardListener(keys, node.get());
    AccelerationListener tilt;
    tilt.onAcceleration = [&](const Acceleration&) { ++samples; };
    dispatcher().addAccelerationListener(tilt, node.get());
    // The second argument is false for a release, which is why the key lands in the released list.
    dispatcher().dispatchKey(KeyCode::Back, false);
    dispatcher().dispatchAcceleration({0.1, 0, 0, 0});
    EXPECT_EQ(samples, 0);  // the accelerometer is off until asked for
    dispatcher().setAccelerometerEnabled(true);
    dispatcher().dispatchAcceleration({0.1, 0, 0, 0});
    EXPECT_EQ(released, (std::vector<KeyCode>{KeyCode::Back}));
    EXPECT_EQ(samples, 1);
    dispatcher().setAccelerometerEnabled(false);
}

// A touch or tilt that is not a finite number would reach the drawing as undefined arithmetic:
// it is dropped at the door, and the input that follows is handled as usual.
TEST_F(TouchTest, InputThatIsNotAFiniteNumberIsDropped) {
    auto node = addNode();
    dispatcher().addTouchListener(recorder("a", true), node.get());
    int samples = 0;
    AccelerationListener tilt;
    tilt.onAcceleration = [&](const Acceleration&) { ++samples; };
    dispatcher().addAccelerationListener(tilt, node.get());
    dispatcher().setAccelerometerEnabled(true);
    // Each of the three values is tried in both touch coordinates and in the first and third
    // acceleration fields, so a check of one component alone would not pass.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (float x : bad) {
        dispatcher().dispatchTouch(TouchPhase::Began, {x, 1});
        dispatcher().dispatchTouch(TouchPhase::Began, {1, x});
        dispatcher().dispatchAcceleration({x, 0, 0, 0});
        dispatcher().dispatchAcceleration({0, 0, x, 0});
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(samples, 0);
    dispatcher().dispatchTouch(TouchPhase::Began, {1, 1});
    // Only this move is dropped, not the touch: the claim outlives it, so the end that follows is
    // delivered and the list holds no "a:moved".
    dispatcher().dispatchTouch(TouchPhase::Moved, {1, std::numeric_limits<float>::quiet_NaN()});
    // The smallest positive float is denormal but finite. It must get through, so the check may
    // refuse only NaN and the infinities and not every unusual number.
    dispatcher().dispatchTouch(TouchPhase::Ended, {std::numeric_limits<float>::denorm_min(), 1});
    dispatcher().dispatchAcceleration({std::numeric_limits<float>::denorm_min(), 0, 0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"a:began", "a:ended"}));
    EXPECT_EQ(samples, 1);
    dispatcher().setAccelerometerEnabled(false);
}

}  // namespace
}  // namespace tulip
