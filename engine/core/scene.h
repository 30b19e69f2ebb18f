// Scene and Layer: the root of what the director runs, optionally with a physics world, and
// the plain full-screen container the game's screens derive from.
// Depends on node.h, physics.h.
#pragma once

#include <memory>

#include "engine/core/node.h"

namespace tulip {

class PhysicsWorld;

class Scene : public Node {
public:
    Scene();
    ~Scene() override;
    static std::shared_ptr<Scene> create();
    static std::shared_ptr<Scene> createWithPhysics();
    const char* typeName() const override { return "Scene"; }
    PhysicsWorld* physicsWorld() const { return world_.get(); }
    // The screen class the scene shows: the screen name of its first screen child.
    std::string screenClass() const;

private:
    std::unique_ptr<PhysicsWorld> world_;
};

class Layer : public Node {
public:
    Layer();
    const char* typeName() const override { return "Layer"; }
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace tulip
