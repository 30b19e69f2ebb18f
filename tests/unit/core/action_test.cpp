/*
 * Pins the timing and lifetime of actions by stepping the Director frame by frame. A frame counts
 * as 1/30 s, and an action's first step, at time 0, falls on the frame after runAction, so a call
 * after a wait of t seconds comes at frame 30t + 1. One group of tests records the frames at which
 * calls happen, another checks end values and easing curves. The rest cover nodes that leave the
 * scene, are detached or stop their own actions while these are running.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/action.h"
#include "scene_fixture.h"

namespace tulip {
namespace {

using ActionTest = testing::SceneFixture;

// Frame numbers (counted from the frame in which the action was run) at which calls happen.
struct Recorder {
    // The value of frame at each call, in the order the calls ran.
    std::vector<int> at;
    // Set by the test's loop before each stepFrame, so a call sees the number of the frame it runs
    // in, starting from 1.
    int frame = 0;
};

TEST_F(ActionTest, WaitsInASequenceAddUpExactly) {
    auto node = addNode();
    Recorder rec;
    // The waits end at 0.4, 0.9 and 7.9 s, which is 12, 27 and 237 frames; one more for the step
    // at time 0 gives 13, 28 and 238. Rounding each wait separately could make the later calls
    // drift.
    node->runAction(sequence({wait(0.4), call([&] { rec.at.push_back(rec.frame); }),
                              wait(0.5), call([&] { rec.at.push_back(rec.frame); }),
                              wait(7.0), call([&] { rec.at.push_back(rec.frame); })}));
    for (rec.frame = 1; rec.frame <= 400; ++rec.frame) Director::instance().stepFrame();
    // The first step is time 0 on the frame after runAction; every boundary is an absolute sum.
    EXPECT_EQ(rec.at, (std::vector<int>{13, 28, 238}));
}

// A zero wait does not collapse: the calls on either side of it land on frames 1 and 2, not on the
// same one.
TEST_F(ActionTest, WaitOfZeroLastsOneFrame) {
    auto node = addNode();
    Recorder rec;
    node->runAction(sequence({call([&] { rec.at.push_back(rec.frame); }), wait(0),
                              call([&] { rec.at.push_back(rec.frame); })}));
    for (rec.frame = 1; rec.frame <= 5; ++rec.frame) Director::instance().stepFrame();
    EXPECT_EQ(rec.at, (std::vector<int>{1, 2}));
}

TEST_F(ActionTest, RepeatForeverKeepsItsPeriod) {
    auto node = addNode();
    Recorder rec;
    node->runAction(repeatForever(sequence({wait(7), call([&] { rec.at.push_back(rec.frame); })})));
    // Runs 22 s, which is 660 frames: room for three periods of 210 frames but not for a fourth.
    for (rec.frame = 1; rec.frame <= 30 * 22; ++rec.frame) Director::instance().stepFrame();
    ASSERT_EQ(rec.at.size(), 3u);
    EXPECT_EQ(rec.at[1] - rec.at[0], 210);
    EXPECT_EQ(rec.at[2] - rec.at[1], 210);
}

// One round takes 60 + 1 + 30 = 91 frames, the single frame being the zero wait. So 'a' comes at
// frames 1, 92 and 183, with no frame gained or lost between rounds.
TEST_F(ActionTest, IdleLoopWithZeroWaitShowsTheMiddleStepForOneFrame) {
    auto node = addNode();
    std::vector<std::pair<int, char>> log;
    int frame = 0;
    // The letter is captured by value because the call runs long after mark has returned; log and
    // frame outlive the action and are taken by reference.
    auto mark = [&](char c) { return call([&, c] { log.emplace_back(frame, c); }); };
    node->runAction(repeatForever(sequence({mark('a'), wait(2), mark('b'), wait(0), mark('c'), wait(1)})));
    for (frame = 1; frame <= 200; ++frame) Director::instance().stepFrame();
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log[0], std::make_pair(1, 'a'));
    EXPECT_EQ(log[1], std::make_pair(61, 'b'));
    EXPECT_EQ(log[2], std::make_pair(62, 'c'));
    EXPECT_EQ(log[3].second, 'a');
    EXPECT_EQ(log[3].first, 92);
    ASSERT_GE(log.size(), 7u);
    EXPECT_EQ(log[6].first, 183);
}

TEST_F(ActionTest, MoveScaleFadeReachTheirEndValues) {
    auto node = addNode();
    node->setPosition(10, 10);
    // spawn runs all four side by side, so they end together after 0.5 s, or 15 frames, well
    // inside the 40 stepped.
    node->runAction(spawn({moveTo(0.5, {110, 60}), scaleTo(0.5, 2.0f), fadeTo(0.5, 100), rotateBy(0.5, 90)}));
    frames(40);
    EXPECT_EQ(node->position(), Vec2(110, 60));
    EXPECT_FLOAT_EQ(node->scaleX(), 2.0f);
    EXPECT_EQ(node->opacity(), 100);
    EXPECT_FLOAT_EQ(node->rotation(), 90.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RelativeMovesReturnToTheStart) {
    auto node = addNode();
    node->setPosition(100, 100);
    // Three round trips of 0.4 s take 36 frames. Each move starts from where the last one ended,
    // so the check allows a small rounding error.
    node->runAction(repeat(sequence({moveBy(0.2, {0, 5}), moveBy(0.2, {0, -5})}), 3));
    frames(60);
    EXPECT_NEAR(node->position().x, 100, 1e-3);
    EXPECT_NEAR(node->position().y, 100, 1e-3);
}

struct EaseCase {
    const char* name;
    // A plain function pointer with one argument; curves that take a second parameter need a
    // wrapper.
    double (*curve)(double);
};

// Fixes the second argument so that the curve fits EaseCase.
double elastic(double t) { return ease::elasticInOut(t, 0.3); }
double inOut2(double t) { return ease::inOut(t, 2); }

TEST(EaseCurves, StartAtZeroEndAtOne) {
    const EaseCase cases[] = {{"bounceInOut", ease::bounceInOut},
                              {"bounceOut", ease::bounceOut},
                              {"elasticInOut", elastic},
                              {"inOut", inOut2},
                              {"sineInOut", ease::sineInOut},
                              {"backOut", ease::backOut}};
    for (const auto& c : cases) {
        EXPECT_NEAR(c.curve(0), 0, 1e-6) << c.name;
        EXPECT_NEAR(c.curve(1), 1, 1e-6) << c.name;
    }
    // The in and out halves of the bounce meet at the midpoint.
    EXPECT_NEAR(ease::bounceInOut(0.5), 0.5, 1e-6);
}

TEST_F(ActionTest, EasedMoveLandsExactlyOnTarget) {
    auto node = addNode();
    node->runAction(easeElasticInOut(moveTo(0.5, {187, 308})));
    frames(20);
    // Compared exactly: whatever the curve does on the way, the last step must give the target
    // itself.
    EXPECT_EQ(node->position(), Vec2(187, 308));
}

TEST_F(ActionTest, ActionsStopWhenTheNodeLeaves) {
    auto node = addNode();
    int calls = 0;
    node->runAction(sequence({wait(0.1), call([&] { ++calls; })}));
    // The test still owns the node, so the call is missed because leaving the scene ended the
    // action, not because the node was destroyed.
    node->removeFromParent();
    frames(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionTest, NodeOffTheRunningSceneDoesNotAdvance) {
    auto node = Node::create();  // never added
    int calls = 0;
    node->runAction(sequence({wait(0.1), call([&] { ++calls; })}));
    // No time builds up off the scene; the wait of 3 frames only starts to count once the node has
    // been added.
    frames(10);
    EXPECT_EQ(calls, 0);
    scene->addChild(node);
    frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, RunningActionKeepsItsTargetAlive) {
    std::weak_ptr<Node> watch;
    bool ran = false;
    {
        auto node = Node::create();
        watch = node;
        scene->addChild(node);
        node->runAction(sequence({wait(0.2), call([&] { ran = true; })}));
        // Detach without cleanup: the action still holds the node.
        node->removeFromParent(false);
    }
    // Neither the scene nor the test owns the node any more, so the running action is what keeps
    // it.
    EXPECT_FALSE(watch.expired());
}

TEST_F(ActionTest, CallbackMayRemoveItsOwnNode) {
    auto node = addNode();
    // A further step follows removeSelf, so the sequence is in the middle of its work when its own
    // node is taken away.
    node->runAction(sequence({wait(0.1), removeSelf(), call([] {})}));
    std::weak_ptr<Node> watch = node;
    // Gives up the test's reference; the node must then be destroyed once removal and the sequence
    // are done.
    node.reset();
    frames(10);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(ActionTest, StopAllActionsFromInsideAStep) {
    auto node = addNode();
    int calls = 0;
    Node* raw = node.get();
    // Stops every action of the node from within one of them, at 0.1 s, before the second sequence
    // reaches its call at 0.2 s. The raw pointer keeps the closure from owning the node.
    node->runAction(sequence({wait(0.1), call([raw] { raw->stopAllActions(); })}));
    node->runAction(sequence({wait(0.2), call([&] { ++calls; })}));
    frames(20);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionTest, ScheduleOnceFiresAfterItsDelay) {
    auto node = addNode();
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 1.0f, "once");
    // A delay of 1 s is 30 frames, so 29 are just too few and two more are enough. The 60 frames
    // after that would reveal a repeat.
    frames(29);
    EXPECT_EQ(fired, 0);
    frames(2);
    EXPECT_EQ(fired, 1);
    frames(60);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace tulip
