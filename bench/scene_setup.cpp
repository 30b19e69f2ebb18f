// Set-up cost of each of the game's screens on the built asset set, and the worst single frame of
// a scene change through the director with the frames drawn offscreen (fade included).
// cold: nothing cached (no picture decoded, no layout parsed) and no scene running; the pictures'
// decoding, which runs on worker threads after the set-up, is waited for outside the timing.
// again: the same screen set up while its previous instance is the running scene, as a replay does.
// change: from the level map, the game's request (set-up and a 0.5 s fade) and every frame until
// the fade is over, each frame started a frame interval after the one before, as the player
// paces them; the reported time is the worst of those frames' own work.
// play-through: every screen in turn through the director's scene changes; the texture cache's
// pixel memory at its highest and while the largest scene runs on its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/layout/layout.h"
#include "engine/platform/application.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"
#include "engine/render/video.h"
#include "game/app/AppDelegate.h"
#include "game/app/Policy.h"
#include "game/app/Screens.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace tulip;

constexpr const char* kLevelMap = "GamePlaySceneSelection";
constexpr float kFadeSeconds = 0.5f;

// The game launched once on the built assets (search paths, bridge, launch values), no trace.
void launchOnce() {
    static bool launched = false;
    if (launched) return;
    launched = true;
    setLogToStderr(false);
    FileUtils::instance().setAssetRoot((std::filesystem::path(TULIP_BINARY_DIR) / "assets").string());
    static std::unique_ptr<Application> app = createApplication();
    app->applicationDidFinishLaunching();
    Policy::writeLaunchValues();
}

void forgetEverything() {
    Director::instance().reset();
    TextureCache::instance().removeAllTextures();
    Layout::purgeCache();
}

// The pixels per design unit the asset set is loaded at.
std::string densityLabel() {
    return "density " + std::to_string(static_cast<int>(TextureCache::instance().density()));
}

void BM_SceneSetupCold(benchmark::State& state, const std::string& screen) {
    launchOnce();
    for (auto _ : state) {
        state.PauseTiming();
        forgetEverything();
        state.ResumeTiming();
        auto scene = createScreenScene(screen);
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        TextureCache::instance().settle();
        scene.reset();
        state.ResumeTiming();
    }
    forgetEverything();
    state.SetLabel(densityLabel());
}

void BM_SceneSetupAgain(benchmark::State& state, const std::string& screen) {
    launchOnce();
    forgetEverything();
    Director& director = Director::instance();
    director.runWithScene(createScreenScene(screen));
    director.stepFrame();
    for (auto _ : state) {
        auto scene = createScreenScene(screen);
        state.PauseTiming();
        director.replaceScene(scene, 0);
        director.stepFrame();
        scene.reset();
        state.ResumeTiming();
    }
    forgetEverything();
    state.SetLabel(densityLabel());
}

// Runs one frame and waits out the rest of its interval; returns the frame's own work in seconds.
double pacedFrame(Director& director) {
    auto start = Clock::now();
    director.stepFrame();
    auto end = Clock::now();
    std::this_thread::sleep_until(start + std::chrono::duration<double>(director.animationInterval()));
    return std::chrono::duration<double>(end - start).count();
}

void BM_SceneChangeWorstFrame(benchmark::State& state, const std::string& screen) {
    launchOnce();
    auto video = Video::open({.headless = true, .pixels = {960, 640}});
    if (!video) {
        state.SkipWithError("no offscreen output");
        return;
    }
    Director& director = Director::instance();
    director.setDrawEveryFrame(true);
    for (auto _ : state) {
        forgetEverything();
        director.runWithScene(createScreenScene(kLevelMap));
        for (int i = 0; i < 10; ++i) pacedFrame(director);
        // The request is made inside a frame, as a button's handler makes it.
        auto requestStart = Clock::now();
        director.replaceScene(createScreenScene(screen), kFadeSeconds);
        director.stepFrame();
        double worst = std::chrono::duration<double>(Clock::now() - requestStart).count();
        std::this_thread::sleep_until(requestStart + std::chrono::duration<double>(director.animationInterval()));
        while (director.isInTransition()) worst = std::max(worst, pacedFrame(director));
        worst = std::max(worst, pacedFrame(director));
        state.SetIterationTime(worst);
    }
    forgetEverything();
    director.setDrawEveryFrame(false);
    state.SetLabel(densityLabel());
}

void BM_PlayThroughTextureMemory(benchmark::State& state) {
    launchOnce();
    Director& director = Director::instance();
    TextureCache& cache = TextureCache::instance();
    constexpr double kMiB = 1024.0 * 1024.0;
    for (auto _ : state) {
        forgetEverything();
        cache.resetPeakMemory();
        size_t largest = 0;
        std::string largestScreen;
        for (const ScreenEntry& entry : screenTable()) {
            director.replaceScene(entry.createScene(), kFadeSeconds);
            do director.stepFrame();
            while (director.isInTransition());
            for (int i = 0; i < 3; ++i) director.stepFrame();
            if (cache.memoryBytes() > largest) {
                largest = cache.memoryBytes();
                largestScreen = entry.name;
            }
        }
        state.counters["peak_MiB"] = static_cast<double>(cache.peakMemoryBytes()) / kMiB;
        state.counters["largest_scene_MiB"] = static_cast<double>(largest) / kMiB;
        state.SetLabel(densityLabel() + ", largest: " + largestScreen);
    }
    forgetEverything();
}

void registerAll() {
    for (const ScreenEntry& entry : screenTable()) {
        std::string name = entry.name;
        benchmark::RegisterBenchmark(("BM_SceneSetupCold/" + name).c_str(), BM_SceneSetupCold, name)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SceneSetupAgain/" + name).c_str(), BM_SceneSetupAgain, name)
            ->Unit(benchmark::kMillisecond);
    }
    for (const ScreenEntry& entry : screenTable()) {
        std::string name = entry.name;
        benchmark::RegisterBenchmark(("BM_SceneChangeWorstFrame/" + name).c_str(), BM_SceneChangeWorstFrame, name)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_PlayThroughTextureMemory", BM_PlayThroughTextureMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
