// Executes a parsed script against the director, the host bridge, the settings store and the
// application hooks, one frame after each input command. A step that cannot be carried out
// (a node path that names nothing, a capture that cannot be written) fails the run.
#pragma once

#include <string>

#include "desktop/frame_loop.h"
#include "desktop/script.h"

namespace tulip {
class Application;
}

namespace tulip::desktop {

enum class ScriptEnd {
    Finished,  // every step ran
    Stopped,   // the run ended first (quit, the game ended, time limit, window closed)
    Failed,    // a step failed; message names its line
};

struct ScriptResult {
    ScriptEnd end;
    std::string message;
};

// Frames a capture step waits for its completion at most.
constexpr int kCaptureFrameLimit = 10;

ScriptResult runScript(const script::Script& script, FrameLoop& loop, Application& app);

}  // namespace tulip::desktop
