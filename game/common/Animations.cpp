/*
 * Gives screens their scene change, the stored touch lock, and small geometry and motion helpers.
 * The static helpers work on the nodes passed in and keep no state of their own; the lock lives in
 * the store, which is why it outlasts a screen. A screen that wants input calls listenToTouches or
 * listenToTilt, and the listeners then forward to the virtual handlers, so its overrides are
 * reached. The base handlers do nothing, except that a cancelled touch is passed on as an ended
 * one.
 */
#include "game/common/Animations.h"

#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "game/app/SettingsKeys.h"

using tulip::Director;
using tulip::Store;
using tulip::Vec2;

namespace {

// The design area the eye offset is measured against.
constexpr float kDesignWidth = 960;
constexpr float kDesignHeight = 640;

// The share of the way to the far edge; an eye on the edge itself looks nowhere on that axis
// (the division would give an infinite offset).
float towardEdge(float strength, float distance, float spaceToEdge) {
    // Catches only the exact edge, for example an eye at x = 960 measured against the design
    // width.
    if (spaceToEdge == 0) return 0;
    return strength * distance / spaceToEdge;
}

}  // namespace

// A lock set by the old screen is lifted as soon as the next screen is constructed, which happens
// before its scene can be passed to runScene.
Animations::Animations(std::string screenName) : loadBanner(std::move(screenName)) { enableSceneTouch(); }

void Animations::enableSceneTouch() { Store::instance().setBool(settings::kTouchState, true); }

void Animations::disableSceneTouch() { Store::instance().setBool(settings::kTouchState, false); }

bool Animations::isSceneTouchEnable() { return Store::instance().getBool(settings::kTouchState, true); }

void Animations::runScene(std::shared_ptr<tulip::Scene> scene) {
    if (!scene) return;
    Director& director = Director::instance();
    // The new scene's screens registered their listeners while they were set up; they stay.
    director.eventDispatcher().removeAllEventListenersExcept(scene.get());
    director.replaceScene(std::move(scene), kSceneFadeSeconds);
}

void Animations::changeTexture(tulip::Sprite* sprite, const std::string& picture) {
    if (sprite) sprite->setTexture(picture);
}

tulip::Rect Animations::getChildRect(const tulip::Node* parent, const tulip::Node* child) {
    if (!parent || !child) return {};
    tulip::Rect box = child->boundingBox();
    // Only the origin goes through the parent's transform; the size stays in the parent's own
    // units. With a parent that merely shifts by (100, 50), a child box at (10, 20) sized 30 x 40
    // comes out at (110, 70), still 30 x 40.
    return {parent->nodeToParentTransform().apply(box.origin), box.size};
}

// The comparisons are strict, with y growing upward: p = (480, 320) and q = (500, 300) give 4,
// while q = (480, 300) gives 0.
int Animations::getQuardent(Vec2 p, Vec2 q) {
    if (q.x > p.x && q.y > p.y) return 1;
    if (q.x < p.x && q.y > p.y) return 2;
    if (q.x < p.x && q.y < p.y) return 3;
    if (q.x > p.x && q.y < p.y) return 4;
    return 0;
}

void Animations::iMover(float strength, tulip::Node* lens, Vec2 rest, Vec2 target) {
    if (!lens) return;
    // A move still running on the lens would overwrite the position set below.
    lens->stopAllActions();
    Vec2 eye = lens->parent() ? lens->parent()->convertToWorldSpace(lens->position()) : lens->position();
    tulip::log("eye position  = %f,%f", eye.x, eye.y);
    int quadrant = getQuardent(eye, target);
    if (quadrant == 0) {
        lens->setPosition(eye);
    } else {
        // The offset is added to rest, not to the current position, so repeated calls do not add
        // up. With strength 2, an eye at (480, 320) and a target at (720, 480), x gets 2 * 240 /
        // 480 = 1 and y gets 2 * 160 / 320 = 1.
        lens->setPosition(rest.x + towardEdge(strength, target.x - eye.x, kDesignWidth - eye.x),
                          rest.y + towardEdge(strength, target.y - eye.y, kDesignHeight - eye.y));
    }
    tulip::log("%d", quadrant);
}

void Animations::shakeNode(tulip::Node* node, float dx, float dy, float t) {
    if (!node) return;
    node->runAction(tulip::repeatForever(tulip::sequence({
        tulip::moveBy(t, {dx, dy}),
        tulip::moveBy(t, {-dx, -dy}),
    })));
}

void Animations::scaleUpDown(tulip::Node* node, float t, float s1, float s2) {
    if (!node) return;
    // One round lasts 4 * t, and the bounce curve covers the whole round, waits included, not each
    // scaling by itself.
    node->runAction(tulip::repeatForever(tulip::easeBounceInOut(tulip::sequence({
        tulip::wait(t),
        tulip::scaleTo(t, s1),
        tulip::wait(t),
        tulip::scaleTo(t, s2),
    }))));
}

bool Animations::onTouchBegan(tulip::Touch&) { return false; }
void Animations::onTouchMoved(tulip::Touch&) {}
void Animations::onTouchEnded(tulip::Touch&) {}
// Goes through the virtual onTouchEnded, so a screen that puts things back there needs no cancel
// handler of its own.
void Animations::onTouchCancelled(tulip::Touch& touch) { onTouchEnded(touch); }
void Animations::onAcceleration(const tulip::Acceleration&) {}

void Animations::listenToTouches() {
    tulip::TouchListener touch;
    touch.swallowTouches = true;
    touch.onTouchBegan = [this](tulip::Touch& t) { return onTouchBegan(t); };
    touch.onTouchMoved = [this](tulip::Touch& t) { onTouchMoved(t); };
    touch.onTouchEnded = [this](tulip::Touch& t) { onTouchEnded(t); };
    touch.onTouchCancelled = [this](tulip::Touch& t) { onTouchCancelled(t); };
    tulip::Director::instance().eventDispatcher().addTouchListener(std::move(touch), this);
}

void Animations::listenToTilt() {
    auto& events = tulip::Director::instance().eventDispatcher();
    events.setAccelerometerEnabled(true);
    events.addAccelerationListener({[this](const tulip::Acceleration& a) { onAcceleration(a); }}, this);
}
