// The headless runner: no window and no audio device, frames back to back until the script
// ends, the time limit is reached or the game ends its main loop. While a network request is
// under way frames are paced at real time, so frame time never outruns the network.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "desktop/frame_loop.h"
#include "desktop/options.h"
#include "desktop/script.h"

namespace tulip {
class Application;
}

namespace tulip::desktop {

class HeadlessLoop : public FrameLoop {
public:
    explicit HeadlessLoop(std::optional<uint64_t> frameLimit) : limit_(frameLimit) {}
    bool runFrame() override;

private:
    std::optional<uint64_t> limit_;
    std::chrono::steady_clock::time_point lastFrame_;
};

// Returns the exit status.
int runHeadless(const Options& options, const script::Script* script, Application& app);

}  // namespace tulip::desktop
