// Set-up cost of a scene's layout: parsing and building a layout of 200 nodes whose timeline has
// 50 tracks (cold: parsed anew; cached: built from the parsed file), and one frame of that
// timeline playing on the tree.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/layout/layout.h"
#include "engine/platform/file_utils.h"

namespace {

constexpr int kGroups = 20;
constexpr int kPerGroup = 9;  // 1 root + 20 groups + 180 leaves = 201 nodes
constexpr int kTracks = 50;
const char* const kFile = "bench.csb";

// Leaves 0, 3 and 6 of a group are sprites, which makes 60 in all; the others are plain nodes,
// though their entries carry the picture key too. Group 2, leaf 3 is the sprite n2_3 at [30, 20].
std::string nodeEntry(int group, int leaf) {
    std::string entry = R"({"type": ")";
    entry += leaf % 3 == 0 ? "Sprite" : "Node";
    entry += R"(", "name": "n)";
    entry += std::to_string(group) + "_" + std::to_string(leaf);
    entry += R"(", "picture": "pic.png", "position": [)";
    entry += std::to_string(leaf * 10) + ", " + std::to_string(group * 10);
    entry += R"(], "scale": 0.5, "opacity": 200})";
    return entry;
}

// Addresses its node as group/leaf: track 25 moves g5/n5_7. The pair of remainders repeats only
// after 180 tracks, so the 50 tracks all move different nodes. The value at frame 60 equals the
// one at frame 0, so a repeat starts without a jump.
std::string trackEntry(int i) {
    int group = i % kGroups, leaf = i % kPerGroup;
    std::string entry = R"({"node": "g)";
    entry += std::to_string(group) + "/n" + std::to_string(group) + "_" + std::to_string(leaf);
    entry += R"(", "property": "position", "keys": [{"frame": 0, "value": [0, 0]},)";
    entry += R"({"frame": 30, "value": [100, 50], "ease": "inOut"}, {"frame": 60, "value": [0, 0]}]})";
    return entry;
}

// The layout file and its picture in a fresh folder that becomes the asset root.
class Fixture {
public:
    Fixture() {
        // A writable array, as mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/tulip-bench-layout-XXXXXX";
        folder_ = mkdtemp(pattern);
        tulip::FileUtils::instance().setAssetRoot(folder_.string());
        tulip::setLogToStderr(false);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(surface, (folder_ / "pic.png").c_str());
        SDL_FreeSurface(surface);
        std::string root = R"({"format": "tulip-layout", "version": 1, "root": {"name": "root", "children": [)";
        for (int g = 0; g < kGroups; ++g) {
            // JSON allows no trailing comma, so one goes before each entry except the first.
            if (g) root += ',';
            root += R"({"name": "g)";
            root += std::to_string(g);
            root += R"(", "children": [)";
            for (int leaf = 0; leaf < kPerGroup; ++leaf) {
                if (leaf) root += ',';
                root += nodeEntry(g, leaf);
            }
            root += "]}";
        }
        // The animation's end, frame 60, matches the last key of each track.
        root += R"(]}, "timeline": {"fps": 30, "animations": [{"name": "idle", "start": 0, "end": 60}], "tracks": [)";
        for (int i = 0; i < kTracks; ++i) {
            if (i) root += ',';
            root += trackEntry(i);
        }
        root += "]}}";
        std::ofstream(folder_ / kFile) << root;
    }
    ~Fixture() { std::filesystem::remove_all(folder_); }

private:
    std::filesystem::path folder_;
};

void BM_LayoutLoadCold(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        // Purged in every round, so createNode cannot use the file parsed in the round before. The
        // purge itself is inside the measured time.
        tulip::Layout::purgeCache();
        auto node = tulip::Layout::createNode(kFile);
        auto timeline = tulip::Layout::createTimeline(kFile);
        benchmark::DoNotOptimize(node);
        benchmark::DoNotOptimize(timeline);
    }
}
BENCHMARK(BM_LayoutLoadCold)->Unit(benchmark::kMicrosecond);

void BM_LayoutLoadCached(benchmark::State& state) {
    Fixture fixture;
    // Fills the cache before timing starts, so the first measured round is like the rest.
    tulip::Layout::createNode(kFile);
    for (auto _ : state) {
        auto node = tulip::Layout::createNode(kFile);
        auto timeline = tulip::Layout::createTimeline(kFile);
        benchmark::DoNotOptimize(node);
        benchmark::DoNotOptimize(timeline);
    }
}
BENCHMARK(BM_LayoutLoadCached)->Unit(benchmark::kMicrosecond);

void BM_TimelineFrame(benchmark::State& state) {
    Fixture fixture;
    auto& director = tulip::Director::instance();
    // Clears what an earlier benchmark may have left in the shared director.
    director.reset();
    auto scene = tulip::Scene::create();
    director.runWithScene(scene);
    // One frame runs before the layout is added, which keeps the scene's first step out of the
    // measurement.
    director.stepFrame();
    auto node = tulip::Layout::createNode(kFile);
    auto timeline = tulip::Layout::createTimeline(kFile);
    scene->addChild(node);
    node->runAction(timeline);
    timeline->play("idle", true);
    for (auto _ : state) director.stepFrame();
    // The director is reset while the fixture's folder still exists; the fixture, declared first,
    // is destroyed last.
    director.reset();
}
BENCHMARK(BM_TimelineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
