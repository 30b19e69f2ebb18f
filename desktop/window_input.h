// Turns the window's SDL events into the game's input: mouse to touches (window pixels to
// design points), keys to key events, held arrow keys to an accelerometer sample, window state
// to the application's background and foreground hooks.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/core/events.h"

namespace tulip {
class Application;
}

namespace tulip::desktop {

// Tilt of a held arrow key, in g.
constexpr double kArrowTilt = 0.3;

// SDL key to the engine's key; Unknown for keys the game does not see (arrows, F1 included).
KeyCode keyCodeFor(SDL_Keycode key);

// The accelerometer sample for the held arrows: x right, y up, z the rest of 1 g downwards.
Acceleration tiltFor(bool left, bool right, bool up, bool down);

class WindowInput {
public:
    explicit WindowInput(Application& app) : app_(app) {}

    // Handles one event; false for the window's close request.
    bool handle(const SDL_Event& event, SDL_Window* window);
    // Once per frame: the accelerometer sample, when the game listens.
    void sendTilt(double timestamp);
    bool debugOverlayWanted() const { return debugOverlay_; }
    // A real press of the mouse or of a key has come since the window opened (the demo hands over).
    bool playerActed() const { return playerActed_; }

private:
    Vec2 designPoint(int x, int y, SDL_Window* window) const;
    void touch(TouchPhase phase, int x, int y, SDL_Window* window);
    void key(const SDL_KeyboardEvent& event);
    void windowEvent(const SDL_WindowEvent& event);
    void setBackground(bool background);

    Application& app_;
    bool fingerDown_ = false;
    Vec2 lastPoint_;
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    bool debugOverlay_ = false;
    bool background_ = false;
    bool playerActed_ = false;
};

}  // namespace tulip::desktop
