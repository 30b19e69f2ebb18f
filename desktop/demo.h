// The demo player: plays the game by itself, from wherever it starts to the saved final photo,
// as a child would at a calm pace. Each frame it looks at the move the running screen waits for
// and plays it with touches through the normal input path (the event dispatcher, as the script
// does): a tap on the node, a drag to the target, a rub over the area, a tap on the next arrow
// or a popup's next button. On the level map it taps the level after the last one played, in
// the order of the game's level table (LevelTable.h).
// DemoLoop runs it around a frame loop: it hands over for good at the first real touch or key
// (windowed), and ends the run when the demo is done or stuck (headless).
// Depends on the game's screens (their declared moves, the level table, map and photo scene).
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "desktop/frame_loop.h"
#include "engine/core/events.h"
#include "engine/core/geometry.h"
#include "game/common/ExpectedMove.h"
#include "game/common/LevelTable.h"

class loadAd;

namespace tulip::desktop {

class DemoPlayer {
public:
    enum class State { Playing, Finished, Stuck };

    // Frames of calm before a move is played, between tries of a move that did not take, and
    // with no new move at all before the demo counts as stuck.
    static constexpr int kCalmFrames = 24;
    static constexpr int kRetryFrames = 45;
    static constexpr int kStuckFrames = 30 * 120;

    // Before each frame: sends the touch event of this frame, if any.
    void beforeFrame();
    // A finger of the demo still down is cancelled.
    void stop();
    State state() const { return state_; }
    // The screen and move it was waiting on, for the message of a stuck run.
    const std::string& lastSeen() const { return lastSeen_; }

private:
    struct TouchStep {
        TouchPhase phase;
        Vec2 point;
    };
    void follow(loadAd& screen, ExpectedMove move);
    void noteScene(const std::string& screenClass);
    void planTap(Vec2 at);
    void planDrag(Vec2 from, Vec2 to);
    void planRub(Vec2 from, const Rect& area);

    State state_ = State::Playing;
    std::deque<TouchStep> gesture_;
    bool fingerDown_ = false;
    Vec2 fingerAt_;
    ExpectedMove seen_;
    int framesOnMove_ = 0;
    int framesSinceChange_ = 0;
    bool playedMove_ = false;
    std::string sceneName_;
    int nextLevel_ = levels::kFirstLevel;
    std::string lastSeen_;
};

class DemoLoop : public FrameLoop {
public:
    // playerActed: a real touch or key came (none headless); endWhenDone: end the run at the
    // end of the demo (headless) instead of playing on.
    DemoLoop(FrameLoop& inner, std::function<bool()> playerActed, bool endWhenDone);
    bool runFrame() override;

private:
    FrameLoop& inner_;
    std::function<bool()> playerActed_;
    bool endWhenDone_;
    bool active_ = true;
    int lingerFrames_ = 0;
    DemoPlayer demo_;
};

}  // namespace tulip::desktop
