/*
 * Keeps static Chipmunk edge boxes aligned with scene nodes and advances the simulation. A world
 * lists its bodies without owning them, while each body owns its Chipmunk objects from build() to
 * destroy(). The two sides unlink each other, so either may be destroyed first. Positions flow
 * from node to body only; nothing is written back to the nodes.
 */
#include "engine/physics/physics.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>

#include "engine/core/node.h"

namespace tulip {

PhysicsWorld::PhysicsWorld() : space_(cpSpaceNew()) {
    cpSpaceSetGravity(static_cast<cpSpace*>(space_), cpv(0, -98));
}

PhysicsWorld::~PhysicsWorld() {
    // Iterates over a copy because removeBody() erases from bodies_. Each body's world_ becomes
    // null, so its own destructor will not reach for this world later. The space must be freed
    // after its shapes and bodies.
    for (PhysicsBody* body : std::vector<PhysicsBody*>(bodies_)) removeBody(body);
    cpSpaceFree(static_cast<cpSpace*>(space_));
}

void PhysicsWorld::step(float dt) {
    // Follow the nodes: bodies sit where their nodes are drawn.
    for (PhysicsBody* body : bodies_) {
        if (!body->node_ || !body->body_) continue;
        // The anchor in the node's own coordinates: an anchor of (0.5, 0.5) on a 200 by 100 node
        // gives (100, 50), which is then converted to world space.
        Vec2 p = body->node_->convertToWorldSpace(
            {body->node_->anchorPoint().x * body->node_->contentSize().width,
             body->node_->anchorPoint().y * body->node_->contentSize().height});
        cpBodySetPosition(static_cast<cpBody*>(body->body_), cpv(p.x, p.y));
    }
    cpSpace* space = static_cast<cpSpace*>(space_);
    // Chipmunk does not refresh the collision index of static shapes while stepping, so moved
    // walls would otherwise collide at their old place.
    cpSpaceReindexStatic(space);
    cpSpaceStep(space, dt);
}

void PhysicsWorld::setGravity(Vec2 g) { cpSpaceSetGravity(static_cast<cpSpace*>(space_), cpv(g.x, g.y)); }

Vec2 PhysicsWorld::gravity() const {
    cpVect g = cpSpaceGetGravity(static_cast<cpSpace*>(space_));
    return {static_cast<float>(g.x), static_cast<float>(g.y)};
}

// Adding a body twice to the same world does nothing; one held by another world is taken out there
// first, so it is never in two spaces.
void PhysicsWorld::addBody(PhysicsBody* body) {
    if (!body || body->world_ == this) return;
    if (body->world_) body->world_->removeBody(body);
    body->build(this);
    bodies_.push_back(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    auto it = std::find(bodies_.begin(), bodies_.end(), body);
    if (it == bodies_.end()) return;
    bodies_.erase(it);
    body->destroy();
}

std::shared_ptr<PhysicsBody> PhysicsBody::createEdgeBox(Size size, float border) {
    return std::shared_ptr<PhysicsBody>(new PhysicsBody(size, border));
}

PhysicsBody::~PhysicsBody() {
    if (world_) world_->removeBody(this);
}

void PhysicsBody::build(PhysicsWorld* world) {
    world_ = world;
    cpSpace* space = static_cast<cpSpace*>(world->space());
    cpBody* body = cpBodyNewStatic();
    cpSpaceAddBody(space, body);
    body_ = body;
    float w = size_.width / 2, h = size_.height / 2;
    // Corners run round the box from the lower left, and the modulo joins the last to the first. A
    // 200 by 100 box spans -100 to 100 and -50 to 50. The segment radius is half the border, so
    // the wall is one border thick.
    cpVect corners[4] = {cpv(-w, -h), cpv(w, -h), cpv(w, h), cpv(-w, h)};
    for (int i = 0; i < 4; ++i) {
        cpShape* shape = cpSegmentShapeNew(body, corners[i], corners[(i + 1) % 4], border_ / 2);
        cpShapeSetElasticity(shape, 0.5);
        cpShapeSetFriction(shape, 0.5);
        cpSpaceAddShape(space, shape);
        shapes_.push_back(shape);
    }
}

void PhysicsBody::destroy() {
    if (!world_) return;
    cpSpace* space = static_cast<cpSpace*>(world_->space());
    // Shapes refer to the body, so they are removed and freed before it.
    for (void* s : shapes_) {
        cpSpaceRemoveShape(space, static_cast<cpShape*>(s));
        cpShapeFree(static_cast<cpShape*>(s));
    }
    shapes_.clear();
    if (body_) {
        cpSpaceRemoveBody(space, static_cast<cpBody*>(body_));
        cpBodyFree(static_cast<cpBody*>(body_));
    }
    body_ = nullptr;
    world_ = nullptr;
}

}  // namespace tulip
