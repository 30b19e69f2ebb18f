/*
 * Sends synthetic touches through the director's event dispatcher and compares what a button did
 * with them: the events its listener recorded, the picture it shows, and how many touches fell
 * through to a listener below it. The fixture builds the same small scene before each test, with
 * the button inside an offset holder, so hit testing has to work in world coordinates. Events and
 * the counter start fresh with each fixture object and build up within one test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/ui/button.h"
#include "unit/layout/layout_fixture.h"

namespace tulip {
namespace {

class ButtonTest : public testing::LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        writePicture("btn.png", 40, 20);
        writePicture("btnDown.png", 40, 20);
        holder = Node::create();
        holder->setPosition(100, 100);
        scene->addChild(holder);
        button = Button::create("btn.png", "btnDown.png");
        button->setPosition(50, 50);  // world box: x 130..170, y 140..160
        button->addTouchEventListener([this](Button*, Button::TouchEventType type) { events.push_back(type); });
        holder->addChild(button);
        // Whatever the button does not swallow reaches this one.
        TouchListener below;
        // Returning false means this listener never claims a touch, so the counter grows by one
        // for each press the button let through.
        below.onTouchBegan = [this](Touch&) {
            ++reachedBelow;
            return false;
        };
        // The first test expects a count of 0, which holds only if priority 1 puts this listener
        // after the button's own.
        dispatcher().addTouchListenerWithFixedPriority(below, 1);
    }

    EventDispatcher& dispatcher() { return Director::instance().eventDispatcher(); }
    void touch(TouchPhase phase, Vec2 at) { dispatcher().dispatchTouch(phase, at); }

    std::shared_ptr<Node> holder;
    std::shared_ptr<Button> button;
    std::vector<Button::TouchEventType> events;
    int reachedBelow = 0;
};

using Type = Button::TouchEventType;

TEST_F(ButtonTest, ATouchInsideTheWorldBoxIsClaimedAndEndsThePress) {
    touch(TouchPhase::Began, {150, 150});
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->pictureName(), "btnDown.png");
    touch(TouchPhase::Moved, {155, 152});
    touch(TouchPhase::Ended, {155, 152});
    EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Moved, Type::Ended}));
    EXPECT_EQ(button->pictureName(), "btn.png");
    EXPECT_EQ(reachedBelow, 0);
}

TEST_F(ButtonTest, ATouchOutsideTheBoxIsLeftToOthers) {
    // The first four points lie one unit beyond one edge each. The last is the button's position
    // inside its holder, which would hit only if the holder's offset of 100 were ignored.
    for (Vec2 outside : {Vec2(129, 150), Vec2(171, 150), Vec2(150, 139), Vec2(150, 161), Vec2(50, 50)}) {
        touch(TouchPhase::Began, outside);
        touch(TouchPhase::Ended, outside);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(reachedBelow, 5);
}

TEST_F(ButtonTest, LiftedOffTheButtonThePressIsCancelled) {
    touch(TouchPhase::Began, {150, 150});
    // The button claimed the touch when it began, so it still hears about a move far outside its
    // box. Only the highlight drops; the press itself goes on.
    touch(TouchPhase::Moved, {300, 300});
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->pictureName(), "btn.png");
    touch(TouchPhase::Ended, {300, 300});
    // The release point decides how the press closes: outside the box the last event is Canceled
    // and Ended is not sent.
    EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Moved, Type::Canceled}));
}

// One way of making the button unresponsive. The name labels a failed expectation, since all the
// cases run inside one test.
struct Blocker {
    const char* name;
    std::function<void(Node& holder, Button& button)> apply;
};

TEST_F(ButtonTest, ADisabledUntouchableOrHiddenButtonClaimsNothing) {
    const std::vector<Blocker> blockers = {
        {"disabled", [](Node&, Button& b) { b.setEnabled(false); }},
        {"touch off", [](Node&, Button& b) { b.setTouchEnabled(false); }},
        {"hidden", [](Node&, Button& b) { b.setVisible(false); }},
        {"parent hidden", [](Node& h, Button&) { h.setVisible(false); }},
    };
    for (auto& blocker : blockers) {
        blocker.apply(*holder, *button);
        touch(TouchPhase::Began, {150, 150});
        touch(TouchPhase::Ended, {150, 150});
        EXPECT_TRUE(events.empty()) << blocker.name;
        // All four switches are restored, whichever one was changed, so that the next case cannot
        // pass because of the previous blocker.
        button->setEnabled(true);
        button->setTouchEnabled(true);
        button->setVisible(true);
        holder->setVisible(true);
    }
    EXPECT_EQ(reachedBelow, 4);
}

TEST_F(ButtonTest, AButtonOffTheSceneListensNoMore) {
    // Compared as a difference because the count also includes the fixture's own listener.
    size_t listening = dispatcher().listenerCount();
    button->removeFromParent();
    EXPECT_EQ(dispatcher().listenerCount(), listening - 1);
    touch(TouchPhase::Began, {150, 150});
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, TheCallBackMayRemoveTheButton) {
    // The test expects each event once, so this listener has to replace the one set up by the
    // fixture, not join it.
    button->addTouchEventListener([this](Button* sender, Type type) {
        events.push_back(type);
        if (type == Type::Ended) sender->removeFromParent();
    });
    // With the fixture's reference gone, the removal in the callback also takes away the holder's,
    // while the button is still in the middle of handling the touch.
    button.reset();
    touch(TouchPhase::Began, {150, 150});
    touch(TouchPhase::Ended, {150, 150});
    EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Ended}));
    EXPECT_TRUE(holder->children().empty());
}

}  // namespace
}  // namespace tulip
