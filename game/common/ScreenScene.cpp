/*
 * Adds fixed scenery to a layer, which then holds it; without a layer both functions add nothing.
 */
#include "game/common/ScreenScene.h"

#include "engine/core/director.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite.h"
#include "game/common/GameConstants.h"

namespace {
constexpr float kExtraHeight = 200;
constexpr float kEdgeBorder = 3;

constexpr const char* kBlackBandPicture = "black.png";
constexpr float kBlackBandScaleX = 9.8f;
constexpr float kBlackBandScaleY = 10;
}  // namespace

tulip::Node* addEdgeBox(tulip::Node* layer) {
    if (!layer) return nullptr;
    tulip::Size visible = tulip::Director::instance().visibleSize();
    tulip::Size box{visible.width, visible.height + kExtraHeight};
    auto frame = tulip::Node::create();
    frame->setPhysicsBody(tulip::PhysicsBody::createEdgeBox(box, kEdgeBorder));
    // Half the box puts its lower left corner on the layer's origin: a 960 by 640 view gives a 960
    // by 840 box centred at (480, 420), so the extra 200 points all lie above the view.
    frame->setPosition(box.width / 2, box.height / 2);
    layer->addChild(frame);
    return frame.get();
}

void addBlackBand(tulip::Node* layer, tulip::Vec2 position) {
    if (!layer) return;
    auto band = tulip::Sprite::create(kBlackBandPicture);
    band->setAnchorPoint({0, 0});
    band->setScale(kBlackBandScaleX, kBlackBandScaleY);
    band->setPosition(position);
    layer->addChild(band, kBlackBandZ);
}
