/*
 * Runs the game in a window from setup to teardown. runWindowed prepares the run, opens video and
 * sound, then gives playRun a WindowLoop, either directly or wrapped in a DemoLoop. Each runFrame
 * drains the SDL events, sends the tilt sample, steps the director and waits for the next
 * deadline. The loop refers to the video, so it must be gone before the window is.
 */
#include "desktop/windowed.h"

#include <SDL.h>

#include <cstdio>

#include "desktop/demo.h"
#include "desktop/frame_loop.h"
#include "desktop/host_standin.h"
#include "desktop/runner.h"
#include "desktop/window_input.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/sdl_audio.h"
#include "engine/core/director.h"
#include "engine/core/render_queue.h"
#include "engine/render/debug_overlay.h"
#include "engine/render/video.h"

namespace tulip::desktop {

namespace {

class WindowLoop : public FrameLoop {
public:
    WindowLoop(Video& video, Application& app, std::optional<uint64_t> limit)
        : video_(video), input_(app), limit_(limit), frequency_(SDL_GetPerformanceFrequency()),
          next_(SDL_GetPerformanceCounter()) {}

    bool runFrame() override {
        Director& director = Director::instance();
        if (closed_ || director.hasEnded()) return false;
        // The limit is compared with the director's own frame count, so a limit of 0 runs no frame
        // at all.
        if (limit_ && director.frameCount() >= *limit_) return false;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // The video learns its new size before the event goes on to the input, and before any
            // later event in the queue is converted to design points.
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                video_.resize({static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)});
            if (!input_.handle(event, video_.window())) {
                closed_ = true;
                return false;
            }
        }
        // The timestamp is game time, not wall time: frame 90 at an interval of 1/30 s is 3.0 s,
        // however long the frames really took.
        input_.sendTilt(director.frameCount() * director.animationInterval());
        director.stepFrame();
        waitForNextFrame(director.animationInterval());
        return !director.hasEnded();
    }

    const WindowInput& input() const { return input_; }

private:
    void waitForNextFrame(double interval) {
        const Uint64 step = static_cast<Uint64>(interval * frequency_);
        // Deadlines are added up rather than measured from now, so small oversleeps don't
        // accumulate. With 1,000,000 ticks a second and 1/30 s, step is 33,333. A frame late by up
        // to one step gets no delay and the next wait is shorter. Comparing before subtracting
        // matters, as the ticks are unsigned and would wrap.
        next_ += step;
        Uint64 now = SDL_GetPerformanceCounter();
        // After a stall (a breakpoint, a slow frame) the clock starts afresh rather than racing.
        if (now > next_ + step) next_ = now;
        else if (next_ > now) SDL_Delay(static_cast<Uint32>((next_ - now) * 1000 / frequency_));
    }

    Video& video_;
    WindowInput input_;
    std::optional<uint64_t> limit_;
    Uint64 frequency_;
    Uint64 next_;
    bool closed_ = false;
};

}  // namespace

int runWindowed(const Options& options, const script::Script* script, Application& app) {
    std::string error;
    if (!prepareRun(options, error)) {
        std::fprintf(stderr, "tulip: %s\n", error.c_str());
        finishRun();
        return kExitFailure;
    }
    VideoOptions videoOptions;
    videoOptions.pixels = {static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)};
    videoOptions.fullscreen = options.fullscreen;
    std::unique_ptr<Video> video = Video::open(videoOptions);
    if (!video) {
        std::fprintf(stderr, "tulip: no window could be opened; to run without one: tulip --headless\n");
        finishRun();
        return kExitFailure;
    }
    std::unique_ptr<AudioBackend> sound = createSdlAudioBackend();
    AudioEngine::instance().setBackend(sound ? std::move(sound) : createSilentAudioBackend());
    // Stays a failure unless launchGame succeeds and playRun supplies the status.
    int status = kExitFailure;
    {
        HostStandIn host({options.ads, options.openUrls, options.dataDir + "/Gallery", !options.noQuit});
        WindowLoop loop(*video, app, frameLimit(options, script != nullptr));
        // The overlay captures host and loop by reference, so it must not be drawn once this block
        // has ended.
        Director::instance().setOverlay([&host, &loop](RenderQueue& queue) {
            host.drawOverlay(queue);
            if (loop.input().debugOverlayWanted()) pushDebugOverlay(queue);
        });
        if (launchGame(app, options)) {
            if (options.demo) {
                DemoLoop demo(loop, [&loop] { return loop.input().playerActed(); }, false);
                status = playRun(nullptr, demo, app, true);
            } else {
                status = playRun(script, loop, app, true);
            }
        }
        // Called while host and loop still exist, and also after a failed launch.
        finishRun();
    }
    // The mixer closes before the window and the video subsystem go.
    AudioEngine::instance().setBackend(createSilentAudioBackend());
    video.reset();
    return status;
}

}  // namespace tulip::desktop
