/*
 * Runs the game without a window: sets up the run, a silent sound backend and a software renderer,
 * then lets a script or the demo drive the frame loop. The loop steps the director and slows down
 * only while the network is busy. The setup order matters, because the host must be in place
 * before the game launches and the teardown goes the other way round.
 */
#include "desktop/headless.h"

#include <cstdio>
#include <thread>

#include "desktop/demo.h"
#include "desktop/host_standin.h"
#include "desktop/runner.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/core/render_queue.h"
#include "engine/net/network_activity.h"
#include "engine/render/video.h"

namespace tulip::desktop {

bool HeadlessLoop::runFrame() {
    Director& director = Director::instance();
    if (director.hasEnded()) return false;
    if (limit_ && director.frameCount() >= *limit_) return false;
    if (networkBusy()) {
        // Waits for what is left of the interval since the last frame began: at 30 per second, a
        // frame that took 10 ms is followed by about 23 ms of sleep. A time already past, as on
        // the first frame, does not wait.
        auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(director.animationInterval()));
        std::this_thread::sleep_until(lastFrame_ + interval);
    }
    lastFrame_ = std::chrono::steady_clock::now();
    director.stepFrame();
    // Asked again after the step, so a game that ends in this frame stops the run without another
    // call.
    return !director.hasEnded();
}

int runHeadless(const Options& options, const script::Script* script, Application& app) {
    std::string error;
    if (!prepareRun(options, error)) {
        std::fprintf(stderr, "tulip: %s\n", error.c_str());
        finishRun();
        return kExitFailure;
    }
    AudioEngine::instance().setBackend(createSilentAudioBackend());
    Director& director = Director::instance();
    Size pixels{static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)};
    director.setFrameSize(pixels);
    // Drawn only for captures, in software: the same pixels on every machine, no display or GPU
    // driver. Without an output a capture fails and the run goes on.
    VideoOptions videoOptions;
    videoOptions.headless = true;
    videoOptions.software = true;
    videoOptions.pixels = pixels;
    std::unique_ptr<Video> video = Video::open(videoOptions);
    int status = kExitFailure;
    {
        // The overlay holds a reference to this object, so it must be drawn only inside this
        // block.
        HostStandIn host({options.ads, options.openUrls, options.dataDir + "/Gallery", !options.noQuit});
        director.setOverlay([&host](RenderQueue& queue) { host.drawOverlay(queue); });
        if (launchGame(app, options)) {
            HeadlessLoop loop(frameLimit(options, script != nullptr));
            if (options.demo) {
                DemoLoop demo(loop, nullptr, true);
                status = playRun(script, demo, app, false);
            } else {
                status = playRun(script, loop, app, options.seconds.has_value());
            }
        }
        finishRun();
    }
    video.reset();
    return status;
}

}  // namespace tulip::desktop
