/*
 * Keeps the state that links one SDL event to the next: whether the mouse finger is down, which
 * arrows are held and whether the game is in the background. handle() routes events to touch, key
 * and windowEvent, which update that state and inform the Director's event dispatcher or the
 * application. sendTilt reads the arrow flags that key() left behind, so a frame's events should
 * be handled before it.
 */
#include "desktop/window_input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/director.h"
#include "engine/platform/application.h"

namespace tulip::desktop {

KeyCode keyCodeFor(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Enter;
    default: break;
    }
    // Relies on the letters being consecutive in both enums: SDLK_c is 2 past SDLK_a and gives
    // KeyCode::A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    return KeyCode::Unknown;
}

Acceleration tiltFor(bool left, bool right, bool up, bool down) {
    Acceleration sample;
    sample.x = kArrowTilt * ((right ? 1 : 0) - (left ? 1 : 0));
    sample.y = kArrowTilt * ((up ? 1 : 0) - (down ? 1 : 0));
    // Completes the vector to length 1: right alone gives x 0.3 and z -sqrt(0.91), about -0.954.
    // Opposite arrows cancel to 0. The max keeps the root real should kArrowTilt be raised too
    // far.
    sample.z = -std::sqrt(std::max(0.0, 1 - sample.x * sample.x - sample.y * sample.y));
    return sample;
}

bool WindowInput::handle(const SDL_Event& event, SDL_Window* window) {
    switch (event.type) {
    case SDL_QUIT: return false;
    case SDL_MOUSEBUTTONDOWN:
        playerActed_ = true;
        // A second left press without a release between starts no new touch, so each Began is
        // followed by one Ended or Cancelled before the next.
        if (event.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
            fingerDown_ = true;
            touch(TouchPhase::Began, event.button.x, event.button.y, window);
        }
        break;
    case SDL_MOUSEMOTION:
        if (fingerDown_) touch(TouchPhase::Moved, event.motion.x, event.motion.y, window);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
            fingerDown_ = false;
            touch(TouchPhase::Ended, event.button.x, event.button.y, window);
        }
        break;
    case SDL_KEYDOWN:
        playerActed_ = true;
        key(event.key);
        break;
    case SDL_KEYUP: key(event.key); break;
    case SDL_WINDOWEVENT: windowEvent(event.window); break;
    default: break;
    }
    return true;
}

Vec2 WindowInput::designPoint(int x, int y, SDL_Window* window) const {
    // Mouse positions are in window points; the director counts output pixels.
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    Size frame = Director::instance().frameSize();
    // On a high-density display a window 800 points wide may have a frame of 1600 pixels, so x 100
    // becomes 200. A window size of 0 leaves the position unscaled instead of dividing by zero.
    float px = windowWidth > 0 ? x * frame.width / windowWidth : x;
    float py = windowHeight > 0 ? y * frame.height / windowHeight : y;
    return Director::instance().windowToDesign({px, py});
}

void WindowInput::touch(TouchPhase phase, int x, int y, SDL_Window* window) {
    // Remembered because the leave event carries no position, and the cancelled touch needs one.
    lastPoint_ = designPoint(x, y, window);
    Director::instance().eventDispatcher().dispatchTouch(phase, lastPoint_);
}

void WindowInput::key(const SDL_KeyboardEvent& event) {
    bool pressed = event.type == SDL_KEYDOWN;
    switch (event.keysym.sym) {
    case SDLK_LEFT: left_ = pressed; return;
    case SDLK_RIGHT: right_ = pressed; return;
    case SDLK_UP: up_ = pressed; return;
    case SDLK_DOWN: down_ = pressed; return;
    case SDLK_F1:
        if (pressed && !event.repeat) debugOverlay_ = !debugOverlay_;
        return;
    default: break;
    }
    // A held key counts as one press. The arrows have returned above, where a repeat merely sets
    // the same flag again.
    if (event.repeat) return;
    KeyCode code = keyCodeFor(event.keysym.sym);
    if (code != KeyCode::Unknown) Director::instance().eventDispatcher().dispatchKey(code, pressed);
}

void WindowInput::windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_LEAVE:
        if (fingerDown_) {
            // Cleared so that later motion, and a release after the pointer returns, belong to no
            // touch until the next press.
            fingerDown_ = false;
            Director::instance().eventDispatcher().dispatchTouch(TouchPhase::Cancelled, lastPoint_);
        }
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST: setBackground(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED: setBackground(false); break;
    default: break;
    }
}

void WindowInput::setBackground(bool background) {
    // Minimising can also bring a loss of focus, and restoring a gain; the application's hooks
    // must run once per change, not once per event.
    if (background == background_) return;
    background_ = background;
    if (background) app_.applicationDidEnterBackground();
    else app_.applicationWillEnterForeground();
}

void WindowInput::sendTilt(double timestamp) {
    EventDispatcher& events = Director::instance().eventDispatcher();
    if (!events.isAccelerometerEnabled()) return;
    Acceleration sample = tiltFor(left_, right_, up_, down_);
    sample.timestamp = timestamp;
    events.dispatchAcceleration(sample);
}

}  // namespace tulip::desktop
