/*
 * Checks how a node is found from a slash-separated path of names, and where a node's centre lies
 * in world coordinates. The path tests share one small tree in which the names "panel" and
 * "button" occur more than once, so that each result shows which match is preferred.
 */
#include <gtest/gtest.h>

#include "desktop/node_path.h"
#include "engine/core/node.h"

namespace tulip::desktop {
namespace {

NodePtr named(const std::string& name) {
    auto node = Node::create<Node>();
    node->setName(name);
    return node;
}

// root
//   back (z 0): panel > button
//   front (z 5): button, panel > button (deeper)
struct PathFixture : ::testing::Test {
    NodePtr root = Node::create<Node>();
    NodePtr back = named("back"), backPanel = named("panel"), backButton = named("button");
    NodePtr front = named("front"), frontButton = named("button"), frontPanel = named("panel"),
            frontPanelButton = named("button");

    void SetUp() override {
        // The front is added first but has the higher z, so a search in order of adding would give
        // a different answer from one in drawing order.
        root->addChild(front, 5);
        root->addChild(back, 0);
        back->addChild(backPanel);
        backPanel->addChild(backButton);
        front->addChild(frontButton);
        front->addChild(frontPanel);
        frontPanel->addChild(frontPanelButton);
    }
};

TEST_F(PathFixture, FirstNameIsSearchedDepthFirstInDrawingOrder) {
    // "back" is drawn first (lower z), so its deep button wins over front's direct child.
    EXPECT_EQ(findNodeByPath(*root, "button"), backButton.get());
    EXPECT_EQ(findNodeByPath(*root, "panel"), backPanel.get());
}

TEST_F(PathFixture, NextNamesAreSearchedBelowTheNodeFound) {
    EXPECT_EQ(findNodeByPath(*root, "front/button"), frontButton.get());
    EXPECT_EQ(findNodeByPath(*root, "front/panel/button"), frontPanelButton.get());
    // The button sits inside the panel, so a name may match at any depth below the node before it,
    // not just among its children.
    EXPECT_EQ(findNodeByPath(*root, "back/button"), backButton.get());
}

TEST_F(PathFixture, MissingOrMalformedPathsFindNothing) {
    // "button/panel" fails because no button has children. An empty name at the start, middle or
    // end makes the whole path fail; it is not skipped.
    for (const char* path : {"", "nowhere", "front/nowhere", "button/panel", "front//button", "front/", "/front"})
        EXPECT_EQ(findNodeByPath(*root, path), nullptr) << path;
}

TEST(WorldCentre, FollowsParentTransformsAndAnchor) {
    auto parent = Node::create<Node>();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto child = Node::create<Node>();
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    parent->addChild(child);
    // The anchor is the child's middle, so its centre is its position: 100 + 2 * 10 = 120 and 50 +
    // 2 * 10 = 70.
    Vec2 centre = worldCentre(*child);
    EXPECT_FLOAT_EQ(centre.x, 120);
    EXPECT_FLOAT_EQ(centre.y, 70);
}

}  // namespace
}  // namespace tulip::desktop
