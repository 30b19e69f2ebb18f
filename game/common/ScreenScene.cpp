#include "game/common/ScreenScene.h"

#include "engine/core/director.h"
#include "engine/physics/physics.h"

namespace {
constexpr float kExtraHeight = 200;
constexpr float kEdgeBorder = 3;
}  // namespace

tulip::Node* addEdgeBox(tulip::Node* layer) {
    if (!layer) return nullptr;
    tulip::Size visible = tulip::Director::instance().visibleSize();
    tulip::Size box{visible.width, visible.height + kExtraHeight};
    auto frame = tulip::Node::create();
    frame->setPhysicsBody(tulip::PhysicsBody::createEdgeBox(box, kEdgeBorder));
    frame->setPosition(box.width / 2, box.height / 2);
    layer->addChild(frame);
    return frame.get();
}
