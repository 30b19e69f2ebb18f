/*
 * Checks the geometry and the child order of nodes without a director or a running scene.
 * Positions, anchors, scales and rotations are set on small trees, and the results are read back
 * as bounding boxes or as points carried between node and world space. The last tests turn to
 * order: children sort by z-order, ties keep the order of adding, and a search by depth follows
 * the same sequence.
 */
#include <gtest/gtest.h>

#include "engine/core/node.h"

namespace tulip {
namespace {

// Compares within a thousandth, because scaled and rotated coordinates are rounded floats and
// exact equality would fail on harmless differences.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

TEST(Transform, BoundingBoxHonoursAnchorAndScale) {
    auto node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 300);
    node->setScale(2.0f);
    // The size doubles to 200 by 100, and the centred anchor puts half of that on each side of
    // (200,300): 200-100 = 100 and 300-50 = 250.
    expectRect(node->boundingBox(), 100, 250, 200, 100);
}

TEST(Transform, NestedScaleAndAnchorInWorldSpace) {
    auto parent = Node::create();
    parent->setContentSize({200, 200});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(480, 320);
    parent->setScale(0.5f);
    auto child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0, 0});
    child->setPosition(100, 100);
    child->setScale(2, 3);
    parent->addChild(child);
    // The parent's (100,100) is its centre, at (480,320) in the world.
    Vec2 origin = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(origin.x, 480, 1e-3);
    EXPECT_NEAR(origin.y, 320, 1e-3);
    Vec2 corner = child->convertToWorldSpace({40, 20});
    // Both scales multiply: 40*2*0.5 = 40 puts x at 520, and 20*3*0.5 = 30 puts y at 350.
    // Converting back has to undo both levels.
    EXPECT_NEAR(corner.x, 480 + 40 * 2 * 0.5f, 1e-3);
    EXPECT_NEAR(corner.y, 320 + 20 * 3 * 0.5f, 1e-3);
    Vec2 back = child->convertToNodeSpace(corner);
    EXPECT_NEAR(back.x, 40, 1e-3);
    EXPECT_NEAR(back.y, 20, 1e-3);
}

TEST(Transform, RotationIsClockwise) {
    auto node = Node::create();
    node->setContentSize({10, 10});
    node->setRotation(90);
    // With y pointing up, a clockwise quarter turn carries the positive x axis onto negative y, so
    // the square ends up below the origin.
    Vec2 p = node->convertToWorldSpace({10, 0});
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, -10, 1e-3);
    expectRect(node->boundingBox(), 0, -10, 10, 10);
}

TEST(Transform, ChildLookUpByNameAndDepthFirstInDrawingOrder) {
    auto root = Node::create();
    auto back = Node::create();
    auto front = Node::create();
    auto deep = Node::create();
    deep->setName("target");
    back->addChild(deep);
    auto shallow = Node::create();
    shallow->setName("target");
    front->addChild(shallow);
    root->addChild(front, 5, "front");
    root->addChild(back, 1, "back");
    EXPECT_EQ(root->getChildByName("front"), front.get());
    // The look-up by name sees direct children only. Both targets are grandchildren, so it finds
    // neither.
    EXPECT_EQ(root->getChildByName("target"), nullptr);
    // "back" is drawn first (lower z), so its subtree is searched first.
    EXPECT_EQ(root->findDescendant("target"), deep.get());
}

TEST(Transform, EqualZOrderKeepsInsertionOrder) {
    auto root = Node::create();
    auto a = Node::create();
    auto b = Node::create();
    auto c = Node::create();
    root->addChild(a, 0);
    root->addChild(b, -1);
    root->addChild(c, 0);
    auto sorted = root->sortedChildren();
    // b comes first for its lower z-order although it was added second, while a and c tie at 0 and
    // stay as added.
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0], b.get());
    EXPECT_EQ(sorted[1], a.get());
    EXPECT_EQ(sorted[2], c.get());
}

}  // namespace
}  // namespace tulip
