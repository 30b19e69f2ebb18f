/*
 * Registers a swallowing touch listener on a node and joins each press with its release into one
 * call.
 */
#include "game/common/ModalTouches.h"

#include <memory>
#include <utility>

#include "engine/core/director.h"
#include "engine/core/events.h"

void takeEveryTouch(tulip::Node* owner, GestureHandler onGesture) {
    // Held by both handlers through a shared pointer, so the start point outlives this function.
    auto began = std::make_shared<tulip::Vec2>();
    tulip::TouchListener touch;
    touch.swallowTouches = true;
    touch.onTouchBegan = [began](tulip::Touch& t) {
        *began = t.getLocation();
        return true;
    };
    touch.onTouchEnded = [began, onGesture = std::move(onGesture)](tulip::Touch& t) { onGesture(*began, t.getLocation()); };
    // A cancelled touch produces no gesture.
    touch.onTouchCancelled = [](tulip::Touch&) {};
    tulip::Director::instance().eventDispatcher().addTouchListener(std::move(touch), owner);
}
