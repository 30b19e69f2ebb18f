#include "game/common/ScreenScene.h"

#include "engine/core/director.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite.h"

namespace {
constexpr float kExtraHeight = 200;
constexpr float kEdgeBorder = 3;

constexpr const char* kBlackBandPicture = "black.png";
constexpr tulip::Vec2 kBlackBandPosition{0, 640};
constexpr float kBlackBandScaleX = 9.8f;
constexpr float kBlackBandScaleY = 10;
constexpr int kBlackBandZ = 20;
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

void addBlackBand(tulip::Node* layer) {
    if (!layer) return;
    auto band = tulip::Sprite::create(kBlackBandPicture);
    band->setAnchorPoint({0, 0});
    band->setScale(kBlackBandScaleX, kBlackBandScaleY);
    band->setPosition(kBlackBandPosition);
    layer->addChild(band, kBlackBandZ);
}
