// The windowed desktop player: a resizable window, sound through SDL_mixer (silent when no
// device), 30 frames per second. The mouse is the finger, Escape the Back key, Backspace the
// Backspace key, held arrow keys tilt the device, F1 toggles the debug overlay; a minimised or
// unfocused window sends the game to the background. A script may drive it too.
#pragma once

#include "desktop/options.h"
#include "desktop/script.h"

namespace tulip {
class Application;
}

namespace tulip::desktop {

// Returns the exit status.
int runWindowed(const Options& options, const script::Script* script, Application& app);

}  // namespace tulip::desktop
