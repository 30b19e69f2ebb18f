/*
 * Checks when a physics body is in its scene's world, comparing PhysicsWorld's own body count with
 * the shapes found in the Chipmunk space beneath it. The fixture builds scene, layer and edge node
 * but does not run them; a test changes the tree first if it needs to, then calls run(). Director
 * is shared by the whole process, so it is reset before and after each test.
 */
#include "engine/physics/physics.h"

#include <chipmunk/chipmunk.h>
#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/core/scene.h"

namespace tulip {
namespace {

// Counts in the Chipmunk space itself, so a shape left behind shows even when bodyCount() no
// longer includes its body. The callback is a plain C function pointer and can't capture, so the
// count travels through the void pointer.
int shapesInSpace(PhysicsWorld* world) {
    int count = 0;
    cpSpaceEachShape(
        static_cast<cpSpace*>(world->space()), [](cpShape*, void* total) { ++*static_cast<int*>(total); }, &count);
    return count;
}

// A physics scene whose layer carries the edge box, as the activity scenes build it: the width of
// the visible area and 200 points taller, on a node at the centre.
class PhysicsSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        scene = Scene::createWithPhysics();
        layer = Node::create<Layer>();
        edge = Node::create();
        edge->setPosition(480, 320);
        body = PhysicsBody::createEdgeBox({960, 840});
        edge->setPhysicsBody(body);
        layer->addChild(edge);
        scene->addChild(layer);
    }
    void TearDown() override { Director::instance().reset(); }
    // The fixture's body joins the world here: until the scene runs, the world is empty even
    // though the tree is complete.
    void run() {
        Director::instance().runWithScene(scene);
        Director::instance().stepFrame();
    }
    PhysicsWorld* world() { return scene->physicsWorld(); }

    std::shared_ptr<Scene> scene;
    std::shared_ptr<Layer> layer;
    std::shared_ptr<Node> edge;
    std::shared_ptr<PhysicsBody> body;
};

TEST_F(PhysicsSceneTest, AnEdgeBoxJoinsTheWorldWhenTheSceneRuns) {
    ASSERT_NE(world(), nullptr);
    EXPECT_EQ(world()->bodyCount(), 0u);
    run();
    EXPECT_EQ(world()->bodyCount(), 1u);
    EXPECT_EQ(body->world(), world());
    // One shape for each side of the box, all four on a single body.
    EXPECT_EQ(body->shapeCount(), 4u);
    EXPECT_EQ(shapesInSpace(world()), 4);
}

TEST_F(PhysicsSceneTest, TheBoxSitsWhereItsNodeIsInTheWorld) {
    // Moves the parent, not the node that has the body, so the box is right only if both positions
    // are added: its centre is x 100 + 480 = 580, y -50 + 320 = 270.
    layer->setPosition(100, -50);
    run();
    // Starts inside out, so the first merge yields the first shape's own bounds.
    cpBB bounds = cpBBNew(INFINITY, INFINITY, -INFINITY, -INFINITY);
    cpSpaceEachShape(
        static_cast<cpSpace*>(world()->space()),
        [](cpShape* shape, void* all) {
            auto* total = static_cast<cpBB*>(all);
            *total = cpBBMerge(*total, cpShapeGetBB(shape));
        },
        &bounds);
    // The sides are centred on the box's outline and reach half the border width beyond it. With
    // half sizes 480 and 420 the left bound is 100 less that half, the top 690 plus it.
    float border = body->border() / 2;
    EXPECT_NEAR(bounds.l, 100 + 480 - 480 - border, 1e-3);
    EXPECT_NEAR(bounds.r, 100 + 480 + 480 + border, 1e-3);
    EXPECT_NEAR(bounds.b, -50 + 320 - 420 - border, 1e-3);
    EXPECT_NEAR(bounds.t, -50 + 320 + 420 + border, 1e-3);
}

TEST_F(PhysicsSceneTest, AnEdgeBoxOnTheLayerItselfJoinsToo) {
    auto own = PhysicsBody::createEdgeBox({960, 840});
    layer->setPhysicsBody(own);
    run();
    // The edge node keeps its own body, so there are two bodies and 2 x 4 shapes.
    EXPECT_EQ(world()->bodyCount(), 2u);
    EXPECT_EQ(own->world(), world());
    EXPECT_EQ(shapesInSpace(world()), 8);
}

TEST_F(PhysicsSceneTest, TheBodyLeavesWithItsNodeAndComesBackWithIt) {
    run();
    edge->removeFromParent();
    // Checked before the next frame: the body has to leave at once, not at the next step.
    EXPECT_EQ(world()->bodyCount(), 0u);
    EXPECT_EQ(body->world(), nullptr);
    EXPECT_EQ(shapesInSpace(world()), 0);
    Director::instance().stepFrame();

    // The scene is already running, so the body joins again as the node is added, with no frame in
    // between.
    layer->addChild(edge);
    EXPECT_EQ(world()->bodyCount(), 1u);
    EXPECT_EQ(shapesInSpace(world()), 4);
}

TEST_F(PhysicsSceneTest, ReplacingTheSceneTakesTheBodyOutOfItsWorld) {
    run();
    Director::instance().replaceScene(Scene::create());
    Director::instance().stepFrame();
    // world() can still be asked, because the fixture's pointer keeps the replaced scene alive.
    EXPECT_EQ(world()->bodyCount(), 0u);
    EXPECT_EQ(body->world(), nullptr);
}

// The world goes with its scene while the game still holds the node and its body.
TEST_F(PhysicsSceneTest, ABodyOutlivesItsWorldSafely) {
    run();
    // The order matters: Director, layer and scene are let go first, while edge and body are still
    // held, so that the node is detached below with its world already gone.
    Director::instance().reset();
    layer.reset();
    scene.reset();
    EXPECT_EQ(body->world(), nullptr);
    edge->removeFromParent();
    edge.reset();
    EXPECT_EQ(body->shapeCount(), 0u);
}

// The game keeps its own handle on the old body; it must not stay behind in the world.
TEST_F(PhysicsSceneTest, ChangingTheBodyOfARunningNodeSwapsItInTheWorld) {
    run();
    auto replacement = PhysicsBody::createEdgeBox({100, 100});
    edge->setPhysicsBody(replacement);
    // The fixture still holds the old body, so its links must be cleared by the swap and not by
    // its destruction. The count stays at 1, as one body leaves and the other joins.
    EXPECT_EQ(body->world(), nullptr);
    EXPECT_EQ(body->node(), nullptr);
    EXPECT_EQ(replacement->world(), world());
    EXPECT_EQ(world()->bodyCount(), 1u);

    edge->setPhysicsBody(nullptr);
    EXPECT_EQ(world()->bodyCount(), 0u);
    EXPECT_EQ(shapesInSpace(world()), 0);
    edge->removeFromParent();
    edge.reset();
    Director::instance().stepFrame();
}

// Runs without the fixture, whose scene has a world, and so resets Director itself at both ends.
TEST(PlainSceneTest, HasNoWorldAndItsBodiesJoinNone) {
    Director::instance().reset();
    auto scene = Scene::create();
    EXPECT_EQ(scene->physicsWorld(), nullptr);
    auto node = Node::create();
    auto body = PhysicsBody::createEdgeBox({960, 840});
    node->setPhysicsBody(body);
    scene->addChild(node);
    Director::instance().runWithScene(scene);
    Director::instance().stepFrame();
    EXPECT_EQ(body->world(), nullptr);
    Director::instance().reset();
}

}  // namespace
}  // namespace tulip
