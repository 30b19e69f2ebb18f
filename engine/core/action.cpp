/*
 * Turns frame time into progress from 0 to 1 and applies that progress to a node. An interval
 * action adds up its time in step() and hands the fraction to update(); sequence, spawn, repeat
 * and ease pass progress down through their children's update(), while the endless repeat steps
 * its body. Starting values are read from the node in startWithTarget(), so that call must come
 * before any progress, and stop() clears target_, which makes later updates do nothing to the
 * node. Run state lives in the action object itself, so one action cannot serve two nodes at the
 * same time.
 */
#include "engine/core/action.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/node.h"

namespace tulip {

namespace {

// Tolerance for comparing frame-time sums against boundaries given in seconds.
constexpr double kTimeEpsilon = 1e-6;
// A wait of 0 s must still last one frame: no interval action is shorter than a frame, so a
// loop with such a wait keeps a whole number of frames per period.
constexpr double kMinimalDuration = 1.0 / 30;

}  // namespace

// ---------------------------------------------------------------- instant

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Rearms the action, so a repeat can perform it again in its next cycle.
    done_ = false;
}

void InstantAction::step(float) { update(1); }

// Any progress triggers it, even 0: a repeat that sends update(0) and then update(1) still
// performs it once per cycle. done_ is set before perform(), so a callback that comes back here
// does not run the action twice.
void InstantAction::update(double) {
    if (done_) return;
    done_ = true;
    perform();
}

// ---------------------------------------------------------------- interval

IntervalAction::IntervalAction(double duration) : duration_(std::max(duration, kMinimalDuration)) {}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

// The first step after a start drops its dt and counts as time 0. With steps of 1/60 s, an action
// of 0.1 s therefore ends on its seventh step.
void IntervalAction::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    // Six float steps of 1/60 s may add up to slightly less than 0.1. The tolerance turns such a
    // sum into exactly 1.0, so the end value is reached without one extra frame.
    double t = elapsed_ + kTimeEpsilon >= duration_ ? 1.0 : std::clamp(elapsed_ / duration_, 0.0, 1.0);
    update(t);
}

// True no earlier than the first step. A child driven through update() alone keeps firstTick_ set
// and reports false here, which is why the compositions track finished children themselves.
bool IntervalAction::isDone() const { return !firstTick_ && elapsed_ + kTimeEpsilon >= duration_; }

namespace {

// ---------------------------------------------------------------- instants

class CallAction : public InstantAction {
public:
    explicit CallAction(std::function<void()> fn) : fn_(std::move(fn)) {}

protected:
    void perform() override {
        if (fn_) fn_();
    }

private:
    std::function<void()> fn_;
};

class VisibilityAction : public InstantAction {
public:
    explicit VisibilityAction(bool visible) : visible_(visible) {}

protected:
    void perform() override {
        if (target_) target_->setVisible(visible_);
    }

private:
    bool visible_;
};

class PlaceAction : public InstantAction {
public:
    explicit PlaceAction(Vec2 p) : position_(p) {}

protected:
    void perform() override {
        if (target_) target_->setPosition(position_);
    }

private:
    Vec2 position_;
};

class RemoveSelfAction : public InstantAction {
protected:
    void perform() override {
        // Leave target_ alone after this call, as the removal may release the node.
        if (target_) target_->removeFromParent(true);
    }
};

// ---------------------------------------------------------------- composition

class SequenceAction : public IntervalAction {
public:
    // The base is initialised first, so total() reads the vector before it is moved into actions_.
    // For a wait of 1 s, a move of 2 s and a call, the starts are 0, 1 and 3, and the total is 3.
    explicit SequenceAction(std::vector<ActionPtr> actions)
        : IntervalAction(total(actions)), actions_(std::move(actions)) {
        double at = 0;
        for (auto& a : actions_) {
            starts_.push_back(at);
            durations_.push_back(a->duration());
            at += durations_.back();
        }
        // All-instant sequences finish on their first step.
        if (at == 0) duration_ = 0;
    }

    // Children are not started here but when their turn comes, so a second move reads the position
    // the first one left behind.
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        current_ = 0;
        started_ = false;
    }

    bool isDone() const override {
        if (duration_ == 0) return !firstTick_;
        return IntervalAction::isDone();
    }

    // Maps t to seconds within the sequence and closes each child whose end has passed, so one
    // long frame can finish several. With a wait of 1 s, a move of 2 s and a call, 1.5 s closes
    // the wait and gives the move 0.25; at 3 s the move gets 1 and the call runs in the same pass.
    // The loop tests target_ each time because a callback may stop the sequence.
    void update(double t) override {
        double now = std::clamp(t, 0.0, 1.0) * duration_;
        while (current_ < actions_.size() && target_) {
            Action& a = *actions_[current_];
            double start = starts_[current_];
            double length = durations_[current_];
            double end = start + length;
            // An ease can take t backwards. The current child then keeps its state until time
            // reaches its start again, and finished children are not reopened.
            if (now + kTimeEpsilon < start) break;
            if (!started_) {
                a.startWithTarget(target_);
                started_ = true;
            }
            if (now + kTimeEpsilon >= end) {
                a.update(1);
                a.stop();
                started_ = false;
                ++current_;
                continue;
            }
            a.update(length > 0 ? std::clamp((now - start) / length, 0.0, 1.0) : 1.0);
            break;
        }
    }

    void stop() override {
        // Children before current_ were stopped when they ended, and those after it have not been
        // started.
        if (current_ < actions_.size() && started_) actions_[current_]->stop();
        IntervalAction::stop();
    }

private:
    static double total(const std::vector<ActionPtr>& actions) {
        double sum = 0;
        for (auto& a : actions) sum += a->duration();
        return sum;
    }

    std::vector<ActionPtr> actions_;
    // Each action's start and length within the sequence (lengths never change once made).
    std::vector<double> starts_, durations_;
    size_t current_ = 0;
    bool started_ = false;
};

class SpawnAction : public IntervalAction {
public:
    explicit SpawnAction(std::vector<ActionPtr> actions)
        : IntervalAction(longest(actions)), actions_(std::move(actions)), done_(actions_.size()) {}

    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        // Unlike in a sequence, the children read their starting values together, before any of
        // them changes the node.
        for (auto& a : actions_) a->startWithTarget(target);
        std::fill(done_.begin(), done_.end(), false);
    }

    void update(double t) override {
        double now = std::clamp(t, 0.0, 1.0) * duration_;
        for (size_t i = 0; i < actions_.size() && target_; ++i) {
            if (done_[i]) continue;
            Action& a = *actions_[i];
            // Instant children have duration 0 and end here on the first update, so the division
            // below never sees a zero. A finished child is skipped from then on: with lengths of 1
            // and 2 s, the first gets its final 1 at t = 0.5.
            if (now + kTimeEpsilon >= a.duration()) {
                a.update(1);
                a.stop();
                done_[i] = true;
            } else {
                a.update(now / a.duration());
            }
        }
    }

    void stop() override {
        for (size_t i = 0; i < actions_.size(); ++i)
            if (!done_[i]) actions_[i]->stop();
        IntervalAction::stop();
    }

private:
    static double longest(const std::vector<ActionPtr>& actions) {
        double m = 0;
        for (auto& a : actions) m = std::max(m, a->duration());
        return m;
    }

    std::vector<ActionPtr> actions_;
    std::vector<bool> done_;
};

class RepeatAction : public IntervalAction {
public:
    RepeatAction(ActionPtr inner, unsigned times)
        : IntervalAction(inner->duration() * times), inner_(std::move(inner)), times_(times) {}

    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        completed_ = 0;
        if (times_ > 0) inner_->startWithTarget(target);
    }

    // Counts progress in cycles. With 3 repeats of a 0.5 s body, t = 0.5 gives 1.5 cycles: the
    // first is closed and the second gets 0.5. A large jump of t closes several cycles in turn,
    // each with its own update(1), stop and restart, so callbacks in skipped cycles still run.
    void update(double t) override {
        if (times_ == 0 || !target_) return;
        double cycles = std::clamp(t, 0.0, 1.0) * times_;
        while (completed_ < times_ && cycles + kTimeEpsilon >= completed_ + 1.0) {
            inner_->update(1);
            inner_->stop();
            ++completed_;
            // Restarting makes the body read the node again, so a relative move continues from
            // where the last cycle ended. A callback in the body may have stopped this action,
            // hence the test of target_.
            if (completed_ < times_ && target_) inner_->startWithTarget(target_);
        }
        // The tolerance can close a cycle slightly early, which would make the difference a little
        // below 0.
        if (completed_ < times_ && target_) inner_->update(std::max(0.0, cycles - completed_));
    }

    void stop() override {
        if (completed_ < times_) inner_->stop();
        IntervalAction::stop();
    }

private:
    ActionPtr inner_;
    unsigned times_;
    unsigned completed_ = 0;
};

// Has no end: it reports duration 0 and ignores update(), so it has to be stepped directly. Inside
// a sequence or spawn it would count as finished at once, without running its body.
class RepeatForeverAction : public Action {
public:
    explicit RepeatForeverAction(ActionPtr inner) : inner_(std::move(inner)) {}

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        inner_->startWithTarget(target);
    }

    void step(float dt) override {
        inner_->step(dt);
        // A zero-length body would loop endlessly within one frame; it runs once per frame.
        if (inner_->isDone() && target_) {
            // Time past the end of the body is carried into the next cycle, so the period does not
            // drift. A body of 1 s that has reached 1.01 s restarts, spends its time-0 step on
            // step(0), and then advances by the remaining 0.01 s.
            double over = 0;
            if (auto* interval = dynamic_cast<IntervalAction*>(inner_.get()))
                over = std::max(0.0, interval->elapsed() - interval->duration());
            inner_->stop();
            if (!target_) return;
            inner_->startWithTarget(target_);
            inner_->step(0);
            if (over > kTimeEpsilon) inner_->step(static_cast<float>(over));
        }
    }

    bool isDone() const override { return false; }
    void update(double) override {}
    double duration() const override { return 0; }
    void stop() override {
        inner_->stop();
        Action::stop();
    }

private:
    ActionPtr inner_;
};

// ---------------------------------------------------------------- node changes

class MoveAction : public IntervalAction {
public:
    MoveAction(double d, Vec2 value, bool relative) : IntervalAction(d), value_(value), relative_(relative) {}
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        start_ = target->position();
        delta_ = relative_ ? value_ : value_ - start_;
        previous_ = start_;
    }
    void update(double t) override {
        if (!target_) return;
        // Relative moves compose with other moves of the same node, as a shake on a bobbing item.
        Vec2 now = target_->position();
        // Whatever moved the node since the last update shifts the base. For a move by (10, 0)
        // from the origin, t = 0.5 sets (5, 0); if another action lifts the node to (5, 3), the
        // base becomes (0, 3) and t = 0.6 gives (6, 3). An absolute move overwrites such changes.
        Vec2 base = relative_ ? start_ + (now - previous_) : start_;
        if (relative_) start_ = base;
        Vec2 p = base + delta_ * static_cast<float>(t);
        target_->setPosition(p);
        previous_ = p;
    }

private:
    Vec2 value_, start_, delta_, previous_;
    bool relative_;
};

class ScaleAction : public IntervalAction {
public:
    ScaleAction(double d, float sx, float sy, bool relative)
        : IntervalAction(d), endX_(sx), endY_(sy), relative_(relative) {}
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        startX_ = target->scaleX();
        startY_ = target->scaleY();
        // A relative scale multiplies the starting one: a node at 2 scaled by 1.5 ends at 3.
        toX_ = relative_ ? startX_ * endX_ : endX_;
        toY_ = relative_ ? startY_ * endY_ : endY_;
    }
    void update(double t) override {
        if (!target_) return;
        float f = static_cast<float>(t);
        target_->setScale(startX_ + (toX_ - startX_) * f, startY_ + (toY_ - startY_) * f);
    }

private:
    float endX_, endY_, startX_ = 1, startY_ = 1, toX_ = 1, toY_ = 1;
    bool relative_;
};

class FadeAction : public IntervalAction {
public:
    FadeAction(double d, int to) : IntervalAction(d), to_(std::clamp(to, 0, 255)) {}
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        from_ = target->opacity();
    }
    void update(double t) override {
        if (!target_) return;
        // t is clamped so an overshooting ease cannot leave the range between the two opacities.
        // Halfway from 255 to 0 is 127.5, which rounds to 128.
        target_->setOpacity(static_cast<int>(std::lround(from_ + (to_ - from_) * std::clamp(t, 0.0, 1.0))));
    }

private:
    int to_, from_ = 255;
};

class RotateAction : public IntervalAction {
public:
    RotateAction(double d, float degrees, bool relative) : IntervalAction(d), value_(degrees), relative_(relative) {}
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        start_ = target->rotation();
        if (relative_) {
            delta_ = value_;
        } else {
            // Shortest way round, as a designer expects.
            float from = std::fmod(start_, 360.0f);
            // From 350 to 10 degrees the difference is -340, which becomes +20, so the node turns
            // forward and ends at 370, the same angle as 10. start_ takes the remainder so that it
            // matches this difference.
            delta_ = value_ - from;
            if (delta_ > 180) delta_ -= 360;
            if (delta_ < -180) delta_ += 360;
            start_ = from;
        }
    }
    void update(double t) override {
        if (target_) target_->setRotation(start_ + delta_ * static_cast<float>(t));
    }

private:
    float value_, start_ = 0, delta_ = 0;
    bool relative_;
};

class JumpAction : public IntervalAction {
public:
    JumpAction(double d, Vec2 delta, float height, int jumps)
        : IntervalAction(d), delta_(delta), height_(height), jumps_(std::max(1, jumps)) {}
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        start_ = target->position();
    }
    void update(double t) override {
        if (!target_) return;
        // Each jump is a parabola over its share of the time, with its peak at height_ in the
        // middle: with 2 jumps, t = 0.25 gives frac 0.5 and the full height. From t = 1 on the
        // height is 0, so an overshooting ease does not begin another jump.
        double frac = std::fmod(t * jumps_, 1.0);
        if (t >= 1.0) frac = 0;
        float y = static_cast<float>(height_ * 4 * frac * (1 - frac));
        target_->setPosition(start_ + delta_ * static_cast<float>(t) + Vec2(0, y));
    }

private:
    Vec2 delta_, start_;
    float height_;
    int jumps_;
};

class BlinkAction : public IntervalAction {
public:
    BlinkAction(double d, int times) : IntervalAction(d), times_(std::max(1, times)) {}
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        wasVisible_ = target->isVisible();
    }
    void update(double t) override {
        if (!target_) return;
        // The visibility found at the start comes back at the end, so a hidden node ends hidden.
        if (t >= 1.0) {
            target_->setVisible(wasVisible_);
            return;
        }
        // Each slice is hidden in its first half and shown in its second. With 2 blinks a slice is
        // 0.5: t = 0.1 hides the node, 0.3 shows it and 0.6 hides it again.
        double slice = 1.0 / times_;
        target_->setVisible(std::fmod(t, slice) > slice / 2);
    }

private:
    int times_;
    bool wasVisible_ = true;
};

class TintAction : public IntervalAction {
public:
    TintAction(double d, Color3 to) : IntervalAction(d), to_(to) {}
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        from_ = target->color();
    }
    void update(double t) override {
        if (!target_) return;
        // Without the clamp an overshooting ease could wrap a channel: 0 to 255 at t = 1.2 would
        // be 306, which a byte stores as 50.
        auto mix = [t](uint8_t a, uint8_t b) {
            return static_cast<uint8_t>(std::lround(a + (b - a) * std::clamp(t, 0.0, 1.0)));
        };
        target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
    }

private:
    Color3 to_, from_;
};

class ProgressAction : public IntervalAction {
public:
    ProgressAction(double d, bool fromCurrent, float from, float to)
        : IntervalAction(d), fromCurrent_(fromCurrent), from_(from), to_(to) {}
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        // On a node without HasPercentage this is null: the action still takes its time but
        // changes nothing.
        bar_ = dynamic_cast<HasPercentage*>(target);
        start_ = fromCurrent_ && bar_ ? bar_->percentage() : from_;
    }
    void update(double t) override {
        if (target_ && bar_) bar_->setPercentage(start_ + (to_ - start_) * static_cast<float>(t));
    }

private:
    bool fromCurrent_;
    float from_, to_, start_ = 0;
    HasPercentage* bar_ = nullptr;
};

// ---------------------------------------------------------------- eases

class EaseAction : public IntervalAction {
public:
    EaseAction(ActionPtr inner, std::function<double(double)> curve)
        : IntervalAction(inner->duration()), inner_(std::move(inner)), curve_(std::move(curve)) {}
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        inner_->startWithTarget(target);
    }
    void update(double t) override {
        // The end bypasses the curve, so the inner action gets exactly 1 even where the formula
        // only comes close. Before that the curve may return more than 1, and the inner action
        // must cope with it.
        if (target_) inner_->update(t >= 1.0 ? 1.0 : curve_(t));
    }
    void stop() override {
        inner_->stop();
        IntervalAction::stop();
    }

private:
    ActionPtr inner_;
    std::function<double(double)> curve_;
};

}  // namespace

// ---------------------------------------------------------------- curves

namespace ease {

// Four parabolas that meet at 1, where the value touches the end before each rebound. The rebounds
// dip to 0.75, 0.9375 and 0.984375; t = 0.5 lies in the second piece and gives 0.765625.
double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// The first half is bounceOut reversed and halved, the second bounceOut halved and raised by 0.5,
// so both give 0.5 in the middle.
double bounceInOut(double t) {
    if (t < 0.5) return (1 - bounceOut(1 - t * 2)) * 0.5;
    return bounceOut(t * 2 - 1) * 0.5 + 0.5;
}

// A damped sine around 1. The shift of a quarter period makes the formula start at 0, but at t = 1
// a remainder of up to 1/1024 can be left, so the ends are returned directly. The period must not
// be 0, as it is a divisor.
double elasticOut(double t, double period) {
    if (t <= 0 || t >= 1) return std::clamp(t, 0.0, 1.0);
    double s = period / 4;
    return std::pow(2, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi / period) + 1;
}

double elasticInOut(double t, double period) {
    if (t <= 0 || t >= 1) return std::clamp(t, 0.0, 1.0);
    double p = period;
    double s = p / 4;
    double u = t * 2 - 1;
    // Both branches give 0.5 at u = 0, so the halves join without a jump.
    if (u < 0) return -0.5 * std::pow(2, 10 * u) * std::sin((u - s) * 2 * std::numbers::pi / p);
    return std::pow(2, -10 * u) * std::sin((u - s) * 2 * std::numbers::pi / p) * 0.5 + 1;
}

// With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875: the second half mirrors the first.
double inOut(double t, double rate) {
    double u = t * 2;
    if (u < 1) return 0.5 * std::pow(u, rate);
    return 1.0 - 0.5 * std::pow(2 - u, rate);
}

double sineInOut(double t) { return -0.5 * (std::cos(std::numbers::pi * t) - 1); }

// Starts at 0, rises to about 1.1 near t = 0.58 and settles back to 1, so a move passes its goal
// by a tenth of the way. Fades and tints clamp this away.
double backOut(double t) {
    constexpr double overshoot = 1.70158;
    double u = t - 1;
    return u * u * ((overshoot + 1) * u + overshoot) + 1;
}

}  // namespace ease

// ---------------------------------------------------------------- factories

ActionPtr wait(double seconds) {
    // Does nothing but occupy time, which is what shifts the starts of later actions in a
    // sequence.
    struct Wait : IntervalAction {
        using IntervalAction::IntervalAction;
        void update(double) override {}
    };
    return std::make_shared<Wait>(seconds);
}
ActionPtr call(std::function<void()> fn) { return std::make_shared<CallAction>(std::move(fn)); }
ActionPtr sequence(std::vector<ActionPtr> actions) { return std::make_shared<SequenceAction>(std::move(actions)); }
ActionPtr spawn(std::vector<ActionPtr> actions) { return std::make_shared<SpawnAction>(std::move(actions)); }
ActionPtr repeat(ActionPtr action, unsigned times) { return std::make_shared<RepeatAction>(std::move(action), times); }
ActionPtr repeatForever(ActionPtr action) { return std::make_shared<RepeatForeverAction>(std::move(action)); }
ActionPtr moveTo(double s, Vec2 p) { return std::make_shared<MoveAction>(s, p, false); }
ActionPtr moveBy(double s, Vec2 d) { return std::make_shared<MoveAction>(s, d, true); }
ActionPtr scaleTo(double s, float scale) { return std::make_shared<ScaleAction>(s, scale, scale, false); }
ActionPtr scaleTo(double s, float sx, float sy) { return std::make_shared<ScaleAction>(s, sx, sy, false); }
ActionPtr scaleBy(double s, float f) { return std::make_shared<ScaleAction>(s, f, f, true); }
ActionPtr fadeTo(double s, int opacity) { return std::make_shared<FadeAction>(s, opacity); }
// Fades from the current opacity, so a node that is already opaque shows no change; set it to 0
// first.
ActionPtr fadeIn(double s) { return std::make_shared<FadeAction>(s, 255); }
ActionPtr fadeOut(double s) { return std::make_shared<FadeAction>(s, 0); }
ActionPtr rotateTo(double s, float deg) { return std::make_shared<RotateAction>(s, deg, false); }
ActionPtr rotateBy(double s, float deg) { return std::make_shared<RotateAction>(s, deg, true); }
ActionPtr jumpBy(double s, Vec2 d, float h, int n) { return std::make_shared<JumpAction>(s, d, h, n); }
ActionPtr blink(double s, int times) { return std::make_shared<BlinkAction>(s, times); }
ActionPtr tintTo(double s, Color3 c) { return std::make_shared<TintAction>(s, c); }
ActionPtr show() { return std::make_shared<VisibilityAction>(true); }
ActionPtr hide() { return std::make_shared<VisibilityAction>(false); }
ActionPtr place(Vec2 p) { return std::make_shared<PlaceAction>(p); }
ActionPtr removeSelf() { return std::make_shared<RemoveSelfAction>(); }
// The 0 is just a fallback start, used when the target has no percentage to read.
ActionPtr progressTo(double s, float pct) { return std::make_shared<ProgressAction>(s, true, 0, pct); }
ActionPtr progressFromTo(double s, float from, float to) { return std::make_shared<ProgressAction>(s, false, from, to); }

ActionPtr easeBounceInOut(ActionPtr a) { return std::make_shared<EaseAction>(std::move(a), ease::bounceInOut); }
ActionPtr easeBounceOut(ActionPtr a) { return std::make_shared<EaseAction>(std::move(a), ease::bounceOut); }
ActionPtr easeElasticInOut(ActionPtr a, float period) {
    return std::make_shared<EaseAction>(std::move(a), [period](double t) { return ease::elasticInOut(t, period); });
}
ActionPtr easeElasticOut(ActionPtr a, float period) {
    return std::make_shared<EaseAction>(std::move(a), [period](double t) { return ease::elasticOut(t, period); });
}
ActionPtr easeInOut(ActionPtr a, float rate) {
    return std::make_shared<EaseAction>(std::move(a), [rate](double t) { return ease::inOut(t, rate); });
}
ActionPtr easeIn(ActionPtr a, float rate) {
    // With rate 2, half the time gives 0.25 here and about 0.71 in easeOut, which uses the inverse
    // exponent.
    return std::make_shared<EaseAction>(std::move(a), [rate](double t) { return std::pow(t, rate); });
}
ActionPtr easeOut(ActionPtr a, float rate) {
    return std::make_shared<EaseAction>(std::move(a), [rate](double t) { return std::pow(t, 1.0 / rate); });
}
ActionPtr easeSineInOut(ActionPtr a) { return std::make_shared<EaseAction>(std::move(a), ease::sineInOut); }
ActionPtr easeBackOut(ActionPtr a) { return std::make_shared<EaseAction>(std::move(a), ease::backOut); }

}  // namespace tulip
