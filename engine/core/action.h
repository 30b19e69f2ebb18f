// Actions: timed changes of a node (move, scale, fade, rotate, ...) and their composition
// (sequence, spawn, repeat), stepped by the scheduler once per frame in frame time.
// Timing rules: an action's first step comes in the frame after it is run and counts as time 0;
// waits in a sequence add up exactly (boundaries are absolute times, not sums of steps); a wait
// of 0 s lasts one frame.
// Depends on node.h. Knows nothing of input, drawing or the game.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/geometry.h"

namespace tulip {

class Node;

class Action {
public:
    virtual ~Action() = default;
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    // Advances by dt seconds of frame time.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Progress 0..1 (eases may go beyond).
    virtual void update(double t) = 0;
    virtual double duration() const = 0;
    Node* target() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

using ActionPtr = std::shared_ptr<Action>;

// Runs once, taking no time.
class InstantAction : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    void update(double t) override;
    double duration() const override { return 0; }

protected:
    virtual void perform() = 0;

private:
    bool done_ = false;
};

class IntervalAction : public Action {
public:
    explicit IntervalAction(double duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double duration() const override { return duration_; }
    double elapsed() const { return elapsed_; }

protected:
    double duration_;
    double elapsed_ = 0;
    bool firstTick_ = true;
};

// --- factories (the names scenes use)
ActionPtr wait(double seconds);
ActionPtr call(std::function<void()> fn);
ActionPtr sequence(std::vector<ActionPtr> actions);
ActionPtr spawn(std::vector<ActionPtr> actions);
ActionPtr repeat(ActionPtr action, unsigned times);
ActionPtr repeatForever(ActionPtr action);
ActionPtr moveTo(double seconds, Vec2 position);
ActionPtr moveBy(double seconds, Vec2 delta);
ActionPtr scaleTo(double seconds, float scale);
ActionPtr scaleTo(double seconds, float scaleX, float scaleY);
ActionPtr scaleBy(double seconds, float factor);
ActionPtr fadeTo(double seconds, int opacity);
ActionPtr fadeIn(double seconds);
ActionPtr fadeOut(double seconds);
ActionPtr rotateTo(double seconds, float degrees);
ActionPtr rotateBy(double seconds, float degrees);
ActionPtr jumpBy(double seconds, Vec2 delta, float height, int jumps);
ActionPtr blink(double seconds, int times);
ActionPtr tintTo(double seconds, Color3 color);
ActionPtr show();
ActionPtr hide();
ActionPtr place(Vec2 position);
ActionPtr removeSelf();
// Fills a progress bar (a node implementing HasPercentage) from its current value.
ActionPtr progressTo(double seconds, float percentage);
ActionPtr progressFromTo(double seconds, float from, float to);

// --- eases
ActionPtr easeBounceInOut(ActionPtr action);
ActionPtr easeBounceOut(ActionPtr action);
ActionPtr easeElasticInOut(ActionPtr action, float period = 0.3f);
ActionPtr easeElasticOut(ActionPtr action, float period = 0.3f);
ActionPtr easeInOut(ActionPtr action, float rate = 2.0f);
ActionPtr easeIn(ActionPtr action, float rate = 2.0f);
ActionPtr easeOut(ActionPtr action, float rate = 2.0f);
ActionPtr easeSineInOut(ActionPtr action);
ActionPtr easeBackOut(ActionPtr action);

// The curves themselves, exposed for tests.
namespace ease {
double bounceInOut(double t);
double bounceOut(double t);
double elasticInOut(double t, double period);
double elasticOut(double t, double period);
double inOut(double t, double rate);
double sineInOut(double t);
double backOut(double t);
}  // namespace ease

// Nodes whose fill a progress action drives.
class HasPercentage {
public:
    virtual ~HasPercentage() = default;
    virtual float percentage() const = 0;
    virtual void setPercentage(float percentage) = 0;
};

}  // namespace tulip
