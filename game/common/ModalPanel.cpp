/*
 * Supplies the two pieces of a modal panel: a swallowing touch listener tied to the owner node,
 * and a stretched black sprite.
 */
#include "game/common/ModalPanel.h"

#include <memory>
#include <utility>

#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/render/sprite.h"

void takeEveryTouch(tulip::Node* owner, GestureHandler onGesture) {
    // Shared by both handlers, so the release can report where its press began.
    auto began = std::make_shared<tulip::Vec2>();
    tulip::TouchListener touch;
    touch.swallowTouches = true;
    touch.onTouchBegan = [began](tulip::Touch& t) {
        *began = t.getLocation();
        return true;
    };
    touch.onTouchEnded = [began, onGesture = std::move(onGesture)](tulip::Touch& t) { onGesture(*began, t.getLocation()); };
    // A cancelled touch is dropped without calling onGesture.
    touch.onTouchCancelled = [](tulip::Touch&) {};
    tulip::Director::instance().eventDispatcher().addTouchListener(std::move(touch), owner);
}

void addBackdrop(tulip::Node* parent, int opacity, float globalZ) {
    auto backdrop = tulip::Sprite::create("black.png");
    // Anchored at its lower left corner, the picture scales to 960 x 640: 100 * 9.6 by 64 * 10.
    backdrop->setAnchorPoint({0, 0});
    // The picture is 100 x 64 design units.
    backdrop->setScale(9.6f, 10);
    backdrop->setOpacity(opacity);
    backdrop->setGlobalZOrder(globalZ);
    parent->addChild(backdrop, 0);
}
