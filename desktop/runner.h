// The run that the headless runner and the windowed player share: the trace with its "launch"
// event, the data and asset folders, the settings store, the promotion server address, the
// game's launch (with its start screen), the script, the time limit and the exit status.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "desktop/frame_loop.h"
#include "desktop/options.h"
#include "desktop/script.h"

namespace tulip {
class Application;
}

namespace tulip::desktop {

// Exit statuses of the tulip executable.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitStepFailed = 3;

// The stored string setting through which the game learns the promotion server's address.
constexpr const char* kPromoServerKey = "promoServer";

// Frame time of a run without script or --seconds in headless mode.
constexpr double kDefaultHeadlessSeconds = 60;

// The frame count at which the run stops, or none (the end of the script or the window decides).
std::optional<uint64_t> frameLimit(const Options& options, bool hasScript);

// Opens the trace ("launch" first), the folders and the store, and records the promotion
// server. False with a message when the run cannot start.
bool prepareRun(const Options& options, std::string& error);

// Launches the game and, when asked, runs the named screen first. False: the game did not start.
bool launchGame(Application& app, const Options& options);

// Runs the script (if any), then frames until the loop says the run is over when
// keepRunningAfterScript is set or there is no script. Returns the exit status.
int playRun(const script::Script* script, FrameLoop& loop, Application& app, bool keepRunningAfterScript);

// Drops the scenes and closes the store and the trace.
void finishRun();

}  // namespace tulip::desktop
