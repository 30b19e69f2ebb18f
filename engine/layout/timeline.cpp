/*
 * Plays frame ranges by turning elapsed time into a frame number and writing the track values for
 * that frame to the nodes. play and the goto methods choose a range and pass it to begin, which
 * resets the clock and shows the frame at once, or leaves that to startWithTarget when there is no
 * target yet. After that, step advances the clock and calls apply only when the frame changes. The
 * parsed data is shared and read-only; all playing state lives in the Timeline.
 */
#include "engine/layout/timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/trace.h"
#include "engine/layout/timeline_data.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace tulip {

namespace {

// Frame time sums carry float rounding; a frame boundary reached within this counts as reached.
constexpr double kFrameEpsilon = 1e-4;

uint64_t currentDirectorFrame() { return Director::instance().frameCount(); }

}  // namespace

// Null data is replaced by an empty set, so the other methods use data_ without checking it.
Timeline::Timeline(std::shared_ptr<const TimelineData> data)
    : data_(data ? std::move(data) : std::make_shared<const TimelineData>()) {}

bool Timeline::hasAnimation(const std::string& name) const { return data_->find(name) != nullptr; }

std::vector<std::string> Timeline::animationNames() const {
    std::vector<std::string> names;
    for (auto& animation : data_->animations) names.push_back(animation.name);
    return names;
}

void Timeline::play(const std::string& name, bool loop) {
    const TimelineAnimation* animation = data_->find(name);
    // Returns before any state changes, so an animation already playing goes on.
    if (!animation) {
        reportMissing("animation", name, data_->file);
        return;
    }
    animation_ = name;
    announce_ = true;
    begin(animation->start, animation->end, animation->start, loop, true);
}

void Timeline::gotoFrameAndPlay(int frame, bool loop) {
    chooseRangeFor(frame);
    begin(start_, end_, frame, loop, true);
}

void Timeline::gotoFrameAndPause(int frame) {
    chooseRangeFor(frame);
    begin(start_, end_, frame, loop_, false);
}

void Timeline::pause() { playing_ = false; }

void Timeline::resume() {
    if (playing_) return;
    playing_ = true;
    // Marks this director frame as the start, so a step later in the same frame does not advance
    // the clock.
    startedFrame_ = currentDirectorFrame();
}

// Both ends of the range are inclusive. Going outside the current animation clears its name and
// widens the range to 0 up to the last frame, so keys of every animation then count.
void Timeline::chooseRangeFor(int frame) {
    const TimelineAnimation* current = animation_.empty() ? nullptr : data_->find(animation_);
    if (current && frame >= current->start && frame <= current->end) {
        start_ = current->start;
        end_ = current->end;
        return;
    }
    animation_.clear();
    start_ = 0;
    end_ = data_->lastFrame;
}

// Needs start <= end: std::clamp requires it, and step divides by the range's length. The clock is
// set to match the chosen frame, so frame 15 of a range starting at 10 begins 5 frames in.
void Timeline::begin(int start, int end, int frame, bool loop, bool playing) {
    start_ = start;
    end_ = end;
    frame_ = std::clamp(frame, start, end);
    frameTime_ = (frame_ - start_) / data_->fps;
    loop_ = loop;
    playing_ = playing;
    endsReported_ = 0;
    // Forgetting the shown keys makes a new start apply visibility and pictures again, even if the
    // same key holds. trackReported_ is only resized, so earlier marks stay and a problem is not
    // logged again on each play.
    shownKey_.assign(data_->tracks.size(), -1);
    trackReported_.resize(data_->tracks.size(), false);
    if (!target_) {
        startPending_ = true;
        return;
    }
    startShowing();
}

void Timeline::startShowing() {
    startPending_ = false;
    startedFrame_ = currentDirectorFrame();
    if (announce_ && trace::enabled())
        trace::Event("anim").str("node", target_->name()).str("name", animation_).boolean("loop", loop_).emit();
    // Cleared even when tracing is off, so a later goto is not traced as a new play.
    announce_ = false;
    apply();
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (startPending_ && target_) startShowing();
}

void Timeline::step(float dt) {
    // The start frame is what this frame shows; time runs from the next one.
    if (!playing_ || !target_ || currentDirectorFrame() == startedFrame_) return;
    frameTime_ += dt;
    long long length = end_ - start_ + 1;
    // With range 10 to 19 at 10 frames per second, 0.9 s gives elapsed 9, ends 1 and offset 9:
    // frame 19, the last. At 1.0 s a loop is back at frame 10 with ends still 1; the second end
    // comes at elapsed 19. Without a loop the offset stays at 9 and playing stops.
    auto elapsed = static_cast<long long>(std::floor(frameTime_ * data_->fps + kFrameEpsilon));
    long long ends = (elapsed + 1) / length;
    long long offset = loop_ ? elapsed % length : std::min(elapsed, length - 1);
    if (!loop_ && elapsed >= length - 1) playing_ = false;
    int next = start_ + static_cast<int>(offset);
    if (next != frame_) {
        frame_ = next;
        apply();
    }
    // All state is settled before the call, since a play inside the call-back resets
    // endsReported_. The local copy keeps the function alive if the call-back replaces itself. A
    // step that crosses several ends makes one call.
    if (ends > endsReported_) {
        endsReported_ = ends;
        // The call-back may play another animation or drop this timeline.
        auto callback = lastFrame_;
        if (callback) callback();
    }
}

// Walks the path down from the target; an empty path means the target itself. The look-up is
// repeated on each use, so nodes added or removed while playing are taken into account.
Node* Timeline::trackNode(size_t index) {
    const TimelineTrack& track = data_->tracks[index];
    Node* node = target_;
    for (auto& step : track.path) {
        node = node->getChildByName(step);
        if (!node) break;
    }
    if (!node && !trackReported_[index]) {
        trackReported_[index] = true;
        reportMissing("child", track.nodePath, data_->file + " timeline");
    }
    return node;
}

void Timeline::apply() {
    if (!target_) return;
    for (size_t i = 0; i < data_->tracks.size(); ++i) {
        const TimelineTrack& track = data_->tracks[i];
        if (track.property == TrackProperty::Visible || track.property == TrackProperty::Picture) {
            int key = keyIndexAt(track, frame_, start_, end_);
            // Stepped tracks act only when another key takes over, so a visibility or picture set
            // by the game in between lasts until then.
            if (key < 0 || key == shownKey_[i]) continue;
            Node* node = trackNode(i);
            if (!node) continue;
            // Recorded only once the node is found, so a node that appears later still gets the
            // key at the next applied frame.
            shownKey_[i] = key;
            if (track.property == TrackProperty::Visible) {
                node->setVisible(track.keys[key].visible);
            } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
                sprite->setTexture(track.keys[key].picture);
            } else if (!trackReported_[i]) {
                trackReported_[i] = true;
                log("layout %s: timeline picture track on \"%s\", which shows no picture", data_->file.c_str(),
                    track.nodePath.c_str());
            }
            continue;
        }
        Vec2 value;
        // No key inside the range: the node keeps its value.
        if (!valueAt(track, frame_, start_, end_, value)) continue;
        Node* node = trackNode(i);
        if (!node) continue;
        switch (track.property) {
            case TrackProperty::Position: node->setPosition(value); break;
            case TrackProperty::Scale: node->setScale(value.x, value.y); break;
            case TrackProperty::Rotation: node->setRotation(value.x); break;
            // An ease such as BackOut can overshoot its end value, so the opacity is clamped
            // before rounding.
            case TrackProperty::Opacity: node->setOpacity(static_cast<int>(std::lround(std::clamp(value.x, 0.0f, 255.0f)))); break;
            case TrackProperty::Visible:
            case TrackProperty::Picture: break;
        }
    }
}

}  // namespace tulip
