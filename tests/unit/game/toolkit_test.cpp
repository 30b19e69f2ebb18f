// The scene toolkit every screen inherits: quadrants, the eye lens move, child rectangles,
// the touch lock, the scene change and the endless motions.
#include <gtest/gtest.h>

#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/store/store.h"
#include "game/common/Animations.h"
#include "game/common/loadBanner.h"
#include "unit/game/game_fixture.h"

namespace {

using tulip::Vec2;

// The quadrant is that of the second point seen from the first: 1 is right and up, then
// counter-clockwise to 4, right and down. Sharing either coordinate is enough for 0, so (150, 100)
// seen from (100, 100) has no quadrant.
TEST(Quadrant, OfEveryDirectionAndTheLevelCases) {
    const Vec2 p{100, 100};
    struct Case {
        Vec2 q;
        int quadrant;
    };
    const Case cases[] = {
        {{150, 150}, 1}, {{50, 150}, 2}, {{50, 50}, 3}, {{150, 50}, 4},
        {{150, 100}, 0}, {{100, 150}, 0}, {{100, 100}, 0}, {{50, 100}, 0}, {{100, 50}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Animations::getQuardent(p, c.q), c.quadrant) << c.q.x << "," << c.q.y;
}

// A lens inside a head that is away from the origin, so that local and world positions differ: the
// head at (200, 100) plus the lens at (10, 5) puts the eye at (210, 105). The value of eye() is
// written out by hand and must follow any change to these two.
class EyeLensTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        head = tulip::Node::create();
        head->setPosition(200, 100);
        scene->addChild(head);
        lens = tulip::Node::create();
        lens->setPosition(rest);
        head->addChild(lens);
    }
    // The lens's world position while it is at rest.
    Vec2 eye() const { return {210, 105}; }

    std::shared_ptr<tulip::Node> head;
    std::shared_ptr<tulip::Node> lens;
    const Vec2 rest{10, 5};
};

// The lens moves from rest by f times the offset divided by the distance from the eye to the right
// and top edges, 750 and 535 here. For the offset (100, 1), x becomes 10 + 2 * 100 / 750, about
// 10.27. The same two distances serve for looking left or down, where the negative offset alone
// turns the shift round.
TEST_F(EyeLensTest, LooksTowardTheFingerByItsShareOfTheWayToTheEdges) {
    const float f = 2;
    struct Case {
        Vec2 offset;  // of the finger from the eye
        int quadrant;
    };
    const Case cases[] = {{{100, 1}, 1}, {{-100, 30}, 2}, {{-40, -30}, 3}, {{300, -200}, 4}};
    for (const Case& c : cases) {
        // The lens goes back to rest before each case, because eye() is its world position only
        // while it rests there.
        lens->setPosition(rest);
        Vec2 target = eye() + c.offset;
        Animations::iMover(f, lens.get(), rest, target);
        EXPECT_FLOAT_EQ(lens->position().x, rest.x + f * c.offset.x / (960 - eye().x)) << c.quadrant;
        EXPECT_FLOAT_EQ(lens->position().y, rest.y + f * c.offset.y / (640 - eye().y)) << c.quadrant;
        EXPECT_EQ(logLines().back(), std::to_string(c.quadrant));
    }
}

TEST_F(EyeLensTest, AFingerLevelWithTheEyePutsTheLensAtTheEyesWorldPosition) {
    // The three offsets are level on both axes, on y alone and on x alone; one shared coordinate
    // is enough to take this path.
    for (Vec2 offset : {Vec2{0, 0}, Vec2{100, 0}, Vec2{0, -50}}) {
        lens->setPosition(rest);
        Animations::iMover(2, lens.get(), rest, eye() + offset);
        EXPECT_EQ(lens->position(), eye());
        std::vector<std::string> lines = logLines();
        // logLines() starts the trace afresh after reading it, so the count of two covers this
        // pass alone and not the ones before.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "eye position  = 210.000000,105.000000");
        EXPECT_EQ(lines[1], "0");
    }
}

// With the eye at 960 the distance to the right edge is 0, and dividing by it must be avoided: x
// stays at rest while y still moves by 2 * 95 / 535.
TEST_F(EyeLensTest, AnEyeOnTheRightEdgeDoesNotLookSideways) {
    head->setPosition(950, 100);  // the eye is at x = 960
    Animations::iMover(2, lens.get(), rest, {980, 200});
    EXPECT_EQ(lens->position().x, rest.x);
    EXPECT_FLOAT_EQ(lens->position().y, rest.y + 2 * 95.0f / (640 - 105));
}

// A move that kept running would go on shifting the lens after it was placed. The count of 0 also
// shows that iMover sets the position directly and starts no action of its own.
TEST_F(EyeLensTest, StopsWhatTheLensWasDoing) {
    lens->runAction(tulip::moveBy(10, {100, 0}));
    Animations::iMover(2, lens.get(), rest, eye() + Vec2{50, 50});
    EXPECT_EQ(lens->numberOfRunningActions(), 0u);
}

// The centred anchor puts the child's corner at (20 - 20, 10 - 15) = (0, -5) in the parent. Scaled
// by 2 and moved by (100, 50), that gives (100, 40). The size is not scaled: it stays 40 by 30,
// not 80 by 60.
TEST(ChildRect, CarriesTheOriginIntoTheGrandparentsSpaceKeepingTheSize) {
    auto parent = tulip::Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto child = tulip::Node::create();
    child->setContentSize({40, 30});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(20, 10);
    parent->addChild(child);
    tulip::Rect rect = Animations::getChildRect(parent.get(), child.get());
    EXPECT_EQ(rect.origin, Vec2(100 + 2 * 0, 50 + 2 * -5));
    EXPECT_EQ(rect.size, tulip::Size(40, 30));
}

// The functions under test are static and keep the lock in the store, so these tests need the
// fixture's fresh store but no node of their own.
class TouchLockTest : public gametest::GameFixture {};

TEST_F(TouchLockTest, IsOpenOnAFreshStoreAndFollowsEnableAndDisable) {
    EXPECT_TRUE(Animations::isSceneTouchEnable());
    Animations::disableSceneTouch();
    EXPECT_FALSE(Animations::isSceneTouchEnable());
    Animations::enableSceneTouch();
    EXPECT_TRUE(Animations::isSceneTouchEnable());
}

// The lock is closed first, so the constructor has to open it actively; a screen built over
// another one therefore reopens touches for both.
TEST_F(TouchLockTest, ConstructingAScreenOpensIt) {
    Animations::disableSceneTouch();
    auto popup = tulip::Node::create<Animations>("LevelUp");
    EXPECT_TRUE(Animations::isSceneTouchEnable());
    EXPECT_EQ(popup->screenName(), "LevelUp");
}

class SceneChangeTest : public gametest::GameFixture {};

TEST_F(SceneChangeTest, DropsEveryListenerAndFadesForHalfASecond) {
    auto& dispatcher = tulip::Director::instance().eventDispatcher();
    dispatcher.addTouchListener({}, scene.get());
    dispatcher.addKeyboardListener({}, scene.get());
    auto next = tulip::Scene::create();
    next->addChild(tulip::Node::create<Animations>("Splash"));
    Animations::runScene(next);
    // Checked before any frame is stepped: the listeners go within the call, not when the fade
    // ends.
    EXPECT_EQ(dispatcher.listenerCount(), 0u);
    frames(1);
    EXPECT_TRUE(tulip::Director::instance().isInTransition());
    // Half a second at 30 frames per second is 15 frames, after the one that started the
    // transition.
    frames(15);
    EXPECT_FALSE(tulip::Director::instance().isInTransition());
    EXPECT_EQ(tulip::Director::instance().runningScene(), next.get());
    bool traced = false;
    for (const auto& e : events())
        if (e.kind == "scene") traced = true;
    EXPECT_TRUE(traced);
}

// The listener must survive, so the null check has to come before the listeners are dropped.
TEST_F(SceneChangeTest, WithoutASceneNothingChanges) {
    auto& dispatcher = tulip::Director::instance().eventDispatcher();
    dispatcher.addTouchListener({}, scene.get());
    Animations::runScene(nullptr);
    frames(1);
    EXPECT_EQ(dispatcher.listenerCount(), 1u);
    EXPECT_EQ(tulip::Director::instance().runningScene(), scene.get());
}

class MotionTest : public gametest::GameFixture {};

// Each leg takes 6 frames: up to 105, then back to 100. The last stretch of 63 frames is ten legs,
// or five round trips, plus half a leg, which ends at 100 + 5 * 3 / 6 = 102.5.
TEST_F(MotionTest, ShakeGoesThereAndBackForever) {
    auto node = tulip::Node::create();
    node->setPosition(100, 100);
    scene->addChild(node);
    Animations::shakeNode(node.get(), 0, 5, 0.2f);
    frames(1 + 6);  // the first step counts as time 0; 0.2 s is 6 frames
    EXPECT_NEAR(node->position().y, 105, 1e-3);
    frames(6);
    EXPECT_NEAR(node->position().y, 100, 1e-3);
    frames(6 * 10 + 3);
    EXPECT_NEAR(node->position().y, 102.5, 1e-3);
    EXPECT_EQ(node->position().x, 100);
}

// Even with a shift of 0 the repeating action is started and goes on, and 20 frames, more than
// three legs, must not let the position drift.
TEST_F(MotionTest, ShakeByNothingRunsWithoutMoving) {
    auto node = tulip::Node::create();
    node->setPosition(30, 40);
    scene->addChild(node);
    Animations::shakeNode(node.get(), 0, 0, 0.2f);
    frames(20);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_EQ(node->position(), Vec2(30, 40));
}

TEST_F(MotionTest, ScaleUpDownReachesBothScalesEachPeriod) {
    auto node = tulip::Node::create();
    scene->addChild(node);
    Animations::scaleUpDown(node.get(), 0.5f, 1.2f, 0.8f);
    frames(1 + 60);  // one whole period of 4 x 0.5 s
    EXPECT_NEAR(node->scale(), 0.8f, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

// The scale is 1 - banner / screen, so 64 on 640 gives 0.9. The quarter itself still counts: 160
// gives 0.75 and 161 gives 1. A screen height of 0 also gives 1, without a division.
TEST(BannerScale, LeavesRoomForTheBannerAndNeverDividesByZero) {
    struct Case {
        float banner;
        int screen;
        float scale;
    };
    // Beyond a quarter of the screen (160 design points), or below 0, the scene stays whole.
    const Case cases[] = {{0, 640, 1},   {64, 640, 0.9f},  {90, 1080, 1 - 90 / 1080.0f}, {50, 0, 1},
                          {160, 640, 0.75f}, {161, 640, 1}, {640, 640, 1},  {1280, 640, 1},
                          {-2147483648.0f, 640, 1}, {-1, 640, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(loadBanner::bannerSceneScale(c.banner, c.screen), c.scale);
}

}  // namespace
