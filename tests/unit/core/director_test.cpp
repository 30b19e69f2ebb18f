/*
 * Checks when the Director enters, readies and exits scenes, and what its frame step drives. Scene
 * changes are only requested by the call and take effect in the next stepFrame, so expected frames
 * are given relative to the count at the request. Probe layers placed in the scenes note each
 * life-cycle call with its frame number. Further tests cover stopping the loop, work posted from
 * another thread, the mapping from window to design coordinates, and a screen capture with no
 * renderer.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/core/main_queue.h"
#include "engine/core/scene.h"

namespace tulip {
namespace {

// A screen that records the frame of each life-cycle call.
class Probe : public Layer {
public:
    // The name of each call with the Director's frame count at that moment, in the order received.
    std::vector<std::pair<std::string, uint64_t>> calls;
    void onEnter() override { calls.emplace_back("enter", Director::instance().frameCount()); }
    void onEnterTransitionDidFinish() override { calls.emplace_back("ready", Director::instance().frameCount()); }
    void onExit() override { calls.emplace_back("exit", Director::instance().frameCount()); }
};

// The Director is a single shared instance, so it is reset on both sides of each test to keep
// scenes and frame state from carrying over.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { Director::instance().reset(); }
    void TearDown() override { Director::instance().reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().stepFrame();
    }
    // Returns the probe beside its scene so that a test can still read its calls after the scene
    // has been replaced.
    std::pair<std::shared_ptr<Scene>, std::shared_ptr<Probe>> makeScene() {
        auto scene = Scene::create();
        auto probe = Node::create<Probe>();
        scene->addChild(probe);
        return {scene, probe};
    }
};

TEST_F(DirectorTest, FirstSceneRunsWithoutTransition) {
    auto [scene, probe] = makeScene();
    uint64_t start = Director::instance().frameCount();
    Director::instance().runWithScene(scene);
    frames(1);
    ASSERT_EQ(probe->calls.size(), 2u);
    // Without a transition, entering and becoming ready fall in the same frame, the first one
    // after the request.
    EXPECT_EQ(probe->calls[0], std::make_pair(std::string("enter"), start + 1));
    EXPECT_EQ(probe->calls[1], std::make_pair(std::string("ready"), start + 1));
}

TEST_F(DirectorTest, FadeEntersAtOnceAndFinishesAfterItsDuration) {
    auto [first, firstProbe] = makeScene();
    Director::instance().runWithScene(first);
    frames(1);
    auto [second, secondProbe] = makeScene();
    // Taken before the request, as the base for the expected frames.
    uint64_t asked = Director::instance().frameCount();
    Director::instance().replaceScene(second, 0.5f);
    // The fade needs 1 + 15 frames, so 20 carry it past its end.
    frames(20);
    ASSERT_EQ(secondProbe->calls.size(), 2u);
    EXPECT_EQ(secondProbe->calls[0].second, asked + 1);
    // Entered in the first frame of the fade, ready 0.5 s (15 frames) later.
    EXPECT_EQ(secondProbe->calls[1].second, asked + 1 + 15);
    // The old scene stays entered through the whole fade and exits in the very frame in which the
    // new one becomes ready.
    EXPECT_EQ(firstProbe->calls.back().first, "exit");
    EXPECT_EQ(firstProbe->calls.back().second, secondProbe->calls[1].second);
    EXPECT_EQ(Director::instance().runningScene(), second.get());
}

// A screen that adds a popup while it is being entered, as scenes add their exit menu.
class PopupHost : public Layer {
public:
    // Created together with the host rather than in onEnter, so that the test can reach its record
    // through the host.
    std::shared_ptr<Probe> popup = Node::create<Probe>();
    void onEnter() override { addChild(popup); }
};

TEST_F(DirectorTest, ChildAddedWhileEnteringIsReadyOnceWithTheScene) {
    auto [first, firstProbe] = makeScene();
    Director::instance().runWithScene(first);
    frames(1);
    auto scene = Scene::create();
    auto host = Node::create<PopupHost>();
    scene->addChild(host);
    Director::instance().replaceScene(scene, 0.5f);
    frames(20);
    auto& calls = host->popup->calls;
    // Exactly two calls: the popup must not be told it is ready when it is added and then again
    // when the fade ends.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, "enter");
    EXPECT_EQ(calls[1].first, "ready");
    // The popup waits for the fade like the rest of its scene: 0.5 s at 30 frames per second is 15
    // frames.
    EXPECT_EQ(calls[1].second - calls[0].second, 15u);
    // Added to a scene that is already shown, a popup is entered and ready at once.
    auto late = Node::create<Probe>();
    host->addChild(late);
    ASSERT_EQ(late->calls.size(), 2u);
    EXPECT_EQ(late->calls[1].first, "ready");
}

TEST_F(DirectorTest, NothingAdvancesWhileTheLoopIsStopped) {
    auto [scene, probe] = makeScene();
    Director::instance().runWithScene(scene);
    frames(1);
    int calls = 0;
    probe->runAction(sequence({wait(0.4), call([&] { ++calls; })}));
    Director::instance().stopAnimation();
    // Far more frames than the 0.4 s wait needs, yet none may count while the loop is stopped.
    frames(100);
    EXPECT_EQ(calls, 0);
    Director::instance().startAnimation();
    // 12 frames for the wait and one for the step at time 0, so the action starts from its
    // beginning after the pause.
    frames(13);
    EXPECT_EQ(calls, 1);
}

TEST_F(DirectorTest, WorkerPostsRunOnTheMainThreadAtTheNextFrame) {
    std::thread::id ranOn;
    // The worker only queues the function. Joining it before the frame is stepped makes sure the
    // post is in the queue, and ranOn is then written and read on this thread alone.
    std::thread worker([&] { MainQueue::instance().post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    frames(1);
    // A default thread id belongs to no running thread, so this also fails if the function never
    // ran.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(DirectorTest, ExactFitStretchesBothAxes) {
    Director& d = Director::instance();
    d.setFrameSize({1920, 640});
    // The x scale is 1920 / 960 = 2, so window x 960 becomes 480. Window y counts down from the
    // top and design y up from the bottom, which turns 0 into 640.
    Vec2 p = d.windowToDesign({960, 0});
    EXPECT_FLOAT_EQ(p.x, 480);
    EXPECT_FLOAT_EQ(p.y, 640);
    EXPECT_FLOAT_EQ(d.viewScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(d.viewScaleY(), 1.0f);
    // Puts back the frame size that gives a scale of 1 on both axes.
    d.setFrameSize({960, 640});
}

TEST_F(DirectorTest, CaptureWithoutARendererFails) {
    auto [scene, probe] = makeScene();
    Director::instance().runWithScene(scene);
    // Both start at the opposite of what is expected, so the checks pass only if the call-back
    // really ran and reported failure.
    bool done = false, ok = true;
    Director::instance().captureScreen("/tmp/never.png", [&](bool success, const std::string&) {
        done = true;
        ok = success;
    });
    frames(2);
    EXPECT_TRUE(done);
    EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace tulip
