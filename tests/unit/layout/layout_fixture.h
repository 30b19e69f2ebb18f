// Shared set-up of the layout and widget tests: a temporary asset folder the test writes its
// layout files and pictures into, a trace read back as parsed events, and a running scene whose
// frames the test steps.
#pragma once

#include <gtest/gtest.h>
#include <jansson.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/trace.h"
#include "engine/layout/layout.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"
#include "unit/trace_file.h"

namespace tulip::testing {

class LayoutFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tulip-layout-test-XXXXXX";
        folder_ = mkdtemp(pattern);
        FileUtils::instance().setAssetRoot(folder_.string());
        FileUtils::instance().clearSearchPaths();
        setLogToStderr(false);
        trace::open((folder_ / "trace.jsonl").string());
        trace_.emplace(folder_ / "trace.jsonl");
        Layout::purgeCache();
        TextureCache::instance().removeAllTextures();
        Director::instance().reset();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        Director::instance().stepFrame();
    }

    void TearDown() override {
        Director::instance().reset();
        scene.reset();
        trace::close();
        trace_.reset();
        Layout::purgeCache();
        TextureCache::instance().removeAllTextures();
        std::filesystem::remove_all(folder_);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().stepFrame();
    }

    void writeFile(const std::string& name, const std::string& text) {
        std::filesystem::path path = folder_ / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // A solid picture of that size in design units, at the density pictures are loaded at.
    void writePicture(const std::string& name, int width, int height) {
        std::filesystem::path path = folder_ / name;
        std::filesystem::create_directories(path.parent_path());
        const int density = static_cast<int>(TextureCache::instance().density());
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, width * density, height * density, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 255));
        IMG_SavePNG(surface, path.c_str());
        SDL_FreeSurface(surface);
    }

    std::string folderPath(const std::string& name) const { return (folder_ / name).string(); }

    // The events of that kind emitted so far.
    std::vector<json_t*> eventsOf(const std::string& kind) { return trace_->eventsOf(kind); }

    // The text of every log event so far.
    std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        for (json_t* event : eventsOf("log")) lines.push_back(text(event, "text"));
        return lines;
    }

    static std::string text(json_t* event, const char* key) { return tracetest::field(event, key); }

    std::shared_ptr<Scene> scene;

private:
    std::filesystem::path folder_;
    std::optional<tracetest::TraceFile> trace_;
};

}  // namespace tulip::testing
