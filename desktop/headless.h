// The headless runner: no window and no audio device, frames back to back until the script
// ends, the time limit is reached or the game ends its main loop.
#pragma once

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
};

// Returns the exit status.
int runHeadless(const Options& options, const script::Script* script, Application& app);

}  // namespace tulip::desktop
