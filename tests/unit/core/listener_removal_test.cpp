// Removing every listener but those of one tree: what a scene change keeps for the scene to come.
#include <gtest/gtest.h>

#include "engine/core/events.h"
#include "engine/core/scene.h"
#include "scene_fixture.h"

namespace tulip {
namespace {

class ListenerRemovalTest : public testing::SceneFixture {};

TEST_F(ListenerRemovalTest, OnlyTheListenersOfTheKeptTreeStay) {
    EventDispatcher& events = Director::instance().eventDispatcher();
    auto running = addNode();
    auto next = Scene::create();
    auto layer = Node::create();
    auto deep = Node::create();
    next->addChild(layer);
    layer->addChild(deep);
    bool nextTouched = false;
    TouchListener claim;
    claim.onTouchBegan = [](Touch&) { return true; };
    events.addTouchListener(claim, running.get());
    events.addTouchListenerWithFixedPriority(claim, -1);
    events.addKeyboardListener({}, running.get());
    events.addKeyboardListener({}, deep.get());
    TouchListener record;
    record.onTouchBegan = [&nextTouched](Touch&) { return nextTouched = true; };
    events.addTouchListener(record, layer.get());
    ASSERT_EQ(events.listenerCount(), 5u);

    events.removeAllEventListenersExcept(next.get());
    EXPECT_EQ(events.listenerCount(), 2u);  // the layer's and the deep node's
    Director::instance().replaceScene(next);
    Director::instance().stepFrame();
    events.dispatchTouch(TouchPhase::Began, {1, 1});
    EXPECT_TRUE(nextTouched);
}

}  // namespace
}  // namespace tulip
