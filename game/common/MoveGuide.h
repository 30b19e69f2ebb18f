// MoveGuide: a screen's declared move and the helping hand that shows it. After 8 s of frame
// time with no progress on the move, while nothing covers the screen (the touch lock is off
// under the exit menu and other overlays; the loading screen; a popup with a move of its own),
// the hand shows the move on top of everything: it taps on the node, drags it to the target
// along an easy curve, rubs back and forth over the area, or pulses on the next arrow; again
// every 8 s until the move changes or progress is noted, when it goes at once. Each showing
// is traced as a "hint" event (node, kind). The hand only draws: it takes no touch and plays
// no sound, and its clock is a timer of its own on the screen. The stored "helpingHand" false
// switches it off.
// Depends on ExpectedMove and the engine's nodes, sprites, actions and trace.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "game/common/ExpectedMove.h"

class MoveGuide {
public:
    static constexpr double kIdleSeconds = 8;
    static constexpr const char* kHandPicture = "shop/hand.png";
    static constexpr const char* kHandName = "helpingHand";
    static constexpr int kHandZ = 10000;
    static constexpr float kHandDrawingOrder = 1000;

    // blocked: true while something covers the screen (checked every frame).
    MoveGuide(tulip::Node& screen, std::function<bool()> blocked);

    // A new move resets the clock and takes the hand away; the same move again changes nothing.
    void expect(ExpectedMove move);
    void clear() { expect({}); }
    // A step of the task that keeps the same move (a rub that cleans a little more).
    void noteProgress();
    const ExpectedMove& move() const { return move_; }
    bool isHandShowing() const;

private:
    void tick();
    void hideHand();
    void showHand();
    tulip::Sprite* handOnScene();

    tulip::Node& screen_;
    std::function<bool()> blocked_;
    ExpectedMove move_;
    uint64_t idleSince_ = 0;
    std::weak_ptr<tulip::Sprite> hand_;
};
