// Timeline: an action that plays the named animations of a layout file (frame ranges over
// key-frame tracks of position, scale, rotation, opacity, visibility and picture) on the node it
// runs on: play once or looped, go to a frame and pause, pause, resume, and report what plays.
// Playing a named animation is traced as "anim" with the name of the node it runs on.
// Depends on action.h, node.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/action.h"

namespace tulip {

struct TimelineData;

class Timeline : public Action {
public:
    explicit Timeline(std::shared_ptr<const TimelineData> data);

    // Plays a named animation from its first frame; replaces what was playing. An unknown name
    // plays nothing and reports a "missing" animation.
    void play(const std::string& animation, bool loop);
    void gotoFrameAndPlay(int frame, bool loop);
    void gotoFrameAndPause(int frame);
    void pause();
    void resume();
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    int currentFrame() const { return frame_; }
    const std::string& currentAnimation() const { return animation_; }
    bool hasAnimation(const std::string& name) const;
    std::vector<std::string> animationNames() const;
    // Called each time the animation that plays reaches its last frame.
    void setLastFrameCallback(std::function<void()> callback) { lastFrame_ = std::move(callback); }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void update(double) override {}
    double duration() const override { return 0; }

private:
    void apply();

    std::shared_ptr<const TimelineData> data_;
    std::string animation_;
    int start_ = 0, end_ = 0;
    int frame_ = 0;
    double frameTime_ = 0;
    bool playing_ = false;
    bool loop_ = false;
    std::function<void()> lastFrame_;
};

using TimelinePtr = std::shared_ptr<Timeline>;

}  // namespace tulip
