/*
 * Turns the move a screen declares into a queue of touch steps and sends them one per frame. While
 * the queue holds steps nothing else is looked at; once it is empty the running screen is read
 * again, and a new gesture is planned after a calm wait. A declared move that stays the same is
 * tried again, until the idle-frame count marks the run as stuck. The loop wrapper plays one such
 * step ahead of each inner frame until the demo is over or a player takes over.
 */
#include "desktop/demo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/common/LevelTable.h"
#include "game/common/loadAd.h"
#include "game/scenes/GamePlaySceneSelection.h"
#include "game/scenes/GamePlaySceneSnapShot.h"

namespace tulip::desktop {

namespace {

// Gesture lengths in frames, since one step is sent per frame: a tap takes 4 (down, two holds, up)
// and a drag 22 (down, 20 moves, up).
constexpr int kHoldFrames = 3;
constexpr int kDragFrames = 20;
constexpr int kRubStrokes = 30;
constexpr int kRubStrokeFrames = 5;
// The demo's last frames run on so that the gallery copy of the photo is made.
constexpr int kLingerFrames = 30;

void send(TouchPhase phase, Vec2 point) { Director::instance().eventDispatcher().dispatchTouch(phase, point); }

}  // namespace

// A frame either sends one queued touch or looks at the screen, so the screen is read only between
// gestures. The stuck count therefore grows only in frames without a touch, and a long rub does
// not use it up.
void DemoPlayer::beforeFrame() {
    if (state_ != State::Playing) return;
    if (!gesture_.empty()) {
        TouchStep step = gesture_.front();
        gesture_.pop_front();
        // Remembered so that stop() knows whether a touch is still open and where to cancel it.
        fingerDown_ = step.phase == TouchPhase::Began || step.phase == TouchPhase::Moved;
        fingerAt_ = step.point;
        send(step.phase, step.point);
        return;
    }
    Scene* scene = Director::instance().runningScene();
    if (!scene) return;
    noteScene(scene->screenClass());
    if (++framesSinceChange_ > kStuckFrames) {
        state_ = State::Stuck;
        return;
    }
    loadAd* screen = screenExpectingMove(*scene);
    // The cast of a null screen gives null, so this test may come before the check for a missing
    // move.
    if (auto* photo = dynamic_cast<GamePlaySceneSnapShot*>(screen); photo && photo->isPhotoSaved()) {
        state_ = State::Finished;
        return;
    }
    if (!screen) {
        lastSeen_ = sceneName_ + ": no move";
        return;
    }
    follow(*screen, screen->expectedMove());
}

// Restarts the stuck count when the screen class changes. Only the first scene of a level moves
// the map's goal on: entering level 3 makes level 4 the next one to tap.
void DemoPlayer::noteScene(const std::string& screenClass) {
    if (screenClass == sceneName_) return;
    sceneName_ = screenClass;
    framesSinceChange_ = 0;
    int level = levels::levelOf(screenClass);
    if (level && screenClass == levels::firstSceneOf(level)) {
        log("demo: level %d", level);
        nextLevel_ = level + 1;
    }
}

// Waits, then plans one gesture. A new move restarts both counts and is played on its 24th idle
// frame; later tries of the same move come 45 idle frames apart. A retry leaves the stuck count
// alone, so a move that never takes ends the demo.
void DemoPlayer::follow(loadAd& screen, ExpectedMove move) {
    if (!move.isSameAs(seen_)) {
        seen_ = move;
        framesOnMove_ = 0;
        framesSinceChange_ = 0;
        playedMove_ = false;
    }
    auto node = move.node.lock();
    lastSeen_ = sceneName_ + ": " + moveKindName(move.kind) + " " + (node ? node->name() : "");
    if (++framesOnMove_ < (playedMove_ ? kRetryFrames : kCalmFrames)) return;
    framesOnMove_ = 0;
    playedMove_ = true;
    // On the map the button of the next level goes before the declared move, which is used only if
    // that button is not found. The level is capped so that after the last one the same button is
    // tapped again.
    if (auto* map = dynamic_cast<GamePlaySceneSelection*>(&screen)) {
        if (Node* button = map->levelButton(std::min(nextLevel_, levels::kLastLevel))) {
            planTap(worldCentreOf(*button));
            return;
        }
    }
    auto target = move.target.lock();
    switch (move.kind) {
    case MoveKind::Tap:
    case MoveKind::Next: planTap(worldCentreOf(*node)); break;
    case MoveKind::Drag: planDrag(worldCentreOf(*node), worldCentreOf(*target)); break;
    case MoveKind::Rub: planRub(worldCentreOf(*node), worldBox(*target)); break;
    case MoveKind::None: break;
    }
}

void DemoPlayer::planTap(Vec2 at) {
    gesture_.push_back({TouchPhase::Began, at});
    for (int i = 1; i < kHoldFrames; ++i) gesture_.push_back({TouchPhase::Moved, at});
    gesture_.push_back({TouchPhase::Ended, at});
}

// The last move lands exactly on the target before the finger lifts. Over a distance of 100, each
// of the 20 moves covers 5.
void DemoPlayer::planDrag(Vec2 from, Vec2 to) {
    gesture_.push_back({TouchPhase::Began, from});
    for (int i = 1; i <= kDragFrames; ++i)
        gesture_.push_back({TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / kDragFrames)});
    gesture_.push_back({TouchPhase::Ended, to});
}

// The tool is carried to the area and rubbed across it, a little lower each stroke.
void DemoPlayer::planRub(Vec2 from, const Rect& area) {
    Vec2 centre{area.midX(), area.midY()};
    planDrag(from, centre);
    // Drops the drag's lift so that the finger stays down and the strokes continue the same touch.
    gesture_.pop_back();
    // An area of 200x100 gives strokes reaching 80 to each side, falling from 30 above the centre
    // to 30 below it over the 30 strokes. A narrow area still gets a reach of 10.
    float reach = std::max(10.0f, area.size.width * 0.4f);
    float rise = area.size.height * 0.6f;
    Vec2 at = centre;
    for (int stroke = 0; stroke < kRubStrokes; ++stroke) {
        float side = stroke % 2 == 0 ? 1.0f : -1.0f;
        Vec2 end{centre.x + side * reach, centre.y + rise * (0.5f - static_cast<float>(stroke) / (kRubStrokes - 1))};
        for (int i = 1; i <= kRubStrokeFrames; ++i)
            gesture_.push_back({TouchPhase::Moved, at + (end - at) * (static_cast<float>(i) / kRubStrokeFrames)});
        at = end;
    }
    gesture_.push_back({TouchPhase::Ended, at});
}

// The queue is emptied first, so no later step follows the cancel.
void DemoPlayer::stop() {
    gesture_.clear();
    if (fingerDown_) send(TouchPhase::Cancelled, fingerAt_);
    fingerDown_ = false;
}

DemoLoop::DemoLoop(FrameLoop& inner, std::function<bool()> playerActed, bool endWhenDone)
    : inner_(inner), playerActed_(std::move(playerActed)), endWhenDone_(endWhenDone) {}

bool DemoLoop::runFrame() {
    // Tested before the demo's step, so that no demo touch is sent in the frame where the player
    // takes over. Nothing sets active_ again afterwards.
    if (active_ && playerActed_ && playerActed_()) {
        demo_.stop();
        active_ = false;
        log("demo: handed over to the player");
    }
    if (active_) {
        demo_.beforeFrame();
        if (demo_.state() == DemoPlayer::State::Stuck) {
            log("demo: stuck at %s", demo_.lastSeen().c_str());
            demo_.stop();
            active_ = false;
            if (endWhenDone_) Director::instance().end(1);
        } else if (demo_.state() == DemoPlayer::State::Finished && ++lingerFrames_ >= kLingerFrames) {
            log("demo: the final photo is saved");
            active_ = false;
            if (endWhenDone_) Director::instance().end(0);
        }
    }
    // Runs in every case, so the inner loop alone decides when the run is over, also after end()
    // was called above.
    return inner_.runFrame();
}

}  // namespace tulip::desktop
