/*
 * Sizes scenes and layers to the director's design size, and can give a scene a physics world.
 */
#include "engine/core/scene.h"

#include "engine/core/director.h"
#include "engine/physics/physics.h"

namespace tulip {

Scene::Scene() { setContentSize(Director::instance().designSize()); }

Scene::~Scene() = default;

std::shared_ptr<Scene> Scene::create() { return Node::create<Scene>(); }

std::shared_ptr<Scene> Scene::createWithPhysics() {
    auto scene = Node::create<Scene>();
    // Attached after init() has run, so set-up code sees no physics world yet.
    scene->world_ = std::make_unique<PhysicsWorld>();
    return scene;
}

std::string Scene::screenClass() const {
    if (!screenName().empty()) return screenName();
    // Children are tried in stored order, not drawing order.
    for (auto& child : children())
        if (!child->screenName().empty()) return child->screenName();
    return "Scene";
}

Layer::Layer() { setContentSize(Director::instance().designSize()); }

}  // namespace tulip
