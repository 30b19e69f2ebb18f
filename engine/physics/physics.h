// Physics: the world of a scene created with physics, and bodies attached to nodes (edge boxes
// are what the game uses: static walls around the visible area). Backed by Chipmunk2D, which
// only this module's source includes.
// Depends on node.h.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/geometry.h"

namespace tulip {

class Node;
class PhysicsBody;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void step(float dt);
    void setGravity(Vec2 gravity);
    Vec2 gravity() const;
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    size_t bodyCount() const { return bodies_.size(); }
    void* space() const { return space_; }

private:
    void* space_;
    std::vector<PhysicsBody*> bodies_;
};

class PhysicsBody {
public:
    // Four static segments around a box of the given size, centred on the node's position.
    static std::shared_ptr<PhysicsBody> createEdgeBox(Size size, float border = 1.0f);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    void attachTo(Node* node) { node_ = node; }
    Node* node() const { return node_; }
    Size boxSize() const { return size_; }
    float border() const { return border_; }
    PhysicsWorld* world() const { return world_; }
    size_t shapeCount() const { return shapes_.size(); }

private:
    friend class PhysicsWorld;
    PhysicsBody(Size size, float border) : size_(size), border_(border) {}
    void build(PhysicsWorld* world);
    void destroy();

    Node* node_ = nullptr;
    Size size_;
    float border_;
    PhysicsWorld* world_ = nullptr;
    void* body_ = nullptr;
    std::vector<void*> shapes_;
};

}  // namespace tulip
