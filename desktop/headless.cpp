#include "desktop/headless.h"

#include <cstdio>

#include "desktop/host_standin.h"
#include "desktop/runner.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/core/render_queue.h"

namespace tulip::desktop {

bool HeadlessLoop::runFrame() {
    Director& director = Director::instance();
    if (director.hasEnded()) return false;
    if (limit_ && director.frameCount() >= *limit_) return false;
    director.stepFrame();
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
    director.setFrameSize({static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)});
    director.setDrawEveryFrame(false);
    int status = kExitFailure;
    {
        HostStandIn host({options.ads, options.openUrls, options.dataDir + "/Gallery"});
        director.setOverlay([&host](RenderQueue& queue) { host.drawOverlay(queue); });
        if (launchGame(app, options)) {
            HeadlessLoop loop(frameLimit(options, script != nullptr));
            status = playRun(script, loop, app, options.seconds.has_value());
        }
        finishRun();
    }
    return status;
}

}  // namespace tulip::desktop
