// The frame source a script runs against: the headless runner steps frames back to back, the
// windowed player at 30 per second between its window events.
#pragma once

namespace tulip::desktop {

class FrameLoop {
public:
    virtual ~FrameLoop() = default;
    // Runs one frame. False once the run is over (the game ended its main loop, the time limit
    // was reached, the window was closed); no frame is run then.
    virtual bool runFrame() = 0;
};

}  // namespace tulip::desktop
