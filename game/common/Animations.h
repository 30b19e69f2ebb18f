// Animations: the scene toolkit every screen class inherits (through loadAd). The scene change
// with its fade, the global touch lock (the stored "touchState"), and the geometry and motion
// helpers that touch handlers use: eye following, child rectangles, shake, bouncing scale and
// picture swap. Depends on loadBanner, the engine's director, actions and store.
#pragma once

#include <memory>
#include <string>

#include "engine/core/events.h"
#include "engine/core/geometry.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "game/common/loadBanner.h"

class Animations : public loadBanner {
public:
    // Constructing any screen switches touches on.
    explicit Animations(std::string screenName);

    // The global touch lock, shared by every screen and surviving scene changes.
    static void enableSceneTouch();
    static void disableSceneTouch();
    static bool isSceneTouchEnable();

    // Replaces the running scene with a 0.5 s fade through black. Every event listener but the
    // new scene's own goes first, so that no second press can start a second change. A missing
    // scene changes nothing.
    static void runScene(std::shared_ptr<tulip::Scene> scene);
    static constexpr float kSceneFadeSeconds = 0.5f;

    // The sprite shows the named picture at the picture's full size.
    static void changeTexture(tulip::Sprite* sprite, const std::string& picture);
    // The child's bounding box with its origin carried into the space of the parent's parent.
    static tulip::Rect getChildRect(const tulip::Node* parent, const tulip::Node* child);
    // Quadrant (1..4) of q around p; 0 when q is level with p on either axis.
    static int getQuardent(tulip::Vec2 p, tulip::Vec2 q);
    // Offsets the eye lens from its rest position toward the target (a point in world space).
    static void iMover(float strength, tulip::Node* lens, tulip::Vec2 rest, tulip::Vec2 target);
    // Endless back-and-forth relative move by (dx, dy), t seconds each way.
    static void shakeNode(tulip::Node* node, float dx, float dy, float t);
    // Endless bouncing scale between s1 and s2.
    static void scaleUpDown(tulip::Node* node, float t, float s1, float s2);

    // A screen's touch and tilt handlers; a screen overrides the ones it uses.
    virtual bool onTouchBegan(tulip::Touch& touch);
    virtual void onTouchMoved(tulip::Touch& touch);
    virtual void onTouchEnded(tulip::Touch& touch);
    virtual void onTouchCancelled(tulip::Touch& touch);
    virtual void onAcceleration(const tulip::Acceleration& acceleration);

protected:
    // One swallowing one-by-one touch listener on this screen, wired to its touch handlers.
    void listenToTouches();
    // Switches the accelerometer on and hands its samples to onAcceleration.
    void listenToTilt();
};
