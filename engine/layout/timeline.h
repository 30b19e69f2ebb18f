// Timeline: an action playing the named frame ranges of a layout file's key-frame tracks on the
// node it runs on (play once or looped, go to a frame, pause, resume; traced as "anim"). A play
// shows its first frame at once; only keys inside the playing range count, so one animation never
// moves nodes keyed only by another. Depends on action.h, timeline_data.h, director.h.
#pragma once

#include <cstdint>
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
    // Sets the range and the frame; applies it at once when running on a node, else on start.
    void begin(int start, int end, int frame, bool loop, bool playing);
    // The range of the current animation when it holds frame, else the whole timeline.
    void chooseRangeFor(int frame);
    void startShowing();
    void apply();
    Node* trackNode(size_t track);

    std::shared_ptr<const TimelineData> data_;
    std::string animation_;
    int start_ = 0, end_ = 0;
    int frame_ = 0;
    double frameTime_ = 0;  // since start_, in seconds
    bool playing_ = false;
    bool loop_ = false;
    bool announce_ = false;       // a named play not traced yet
    bool startPending_ = false;   // set before the timeline ran on a node
    uint64_t startedFrame_ = 0;   // the director frame of the last start
    long long endsReported_ = 0;  // how often the last frame was reached since the start
    std::vector<int> shownKey_;   // per track: the stepped key last applied
    std::vector<bool> trackReported_;  // per track: its node or property problem was logged
    std::function<void()> lastFrame_;
};

using TimelinePtr = std::shared_ptr<Timeline>;

}  // namespace tulip
