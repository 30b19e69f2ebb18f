// A running scene for engine tests: the director is reset, a scene is run, and frames can be
// stepped one by one.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/core/scene.h"

namespace tulip::testing {

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        Director::instance().stepFrame();
    }
    void TearDown() override { Director::instance().reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().stepFrame();
    }
    std::shared_ptr<Node> addNode() {
        auto node = Node::create();
        scene->addChild(node);
        return node;
    }

    std::shared_ptr<Scene> scene;
};

}  // namespace tulip::testing
