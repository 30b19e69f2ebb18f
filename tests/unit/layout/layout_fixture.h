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
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/trace.h"
#include "engine/layout/layout.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"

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
        clearEvents();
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

    // A solid picture of that size.
    void writePicture(const std::string& name, int width, int height) {
        std::filesystem::path path = folder_ / name;
        std::filesystem::create_directories(path.parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 255));
        IMG_SavePNG(surface, path.c_str());
        SDL_FreeSurface(surface);
    }

    // The events of that kind emitted so far.
    std::vector<json_t*> eventsOf(const std::string& kind) {
        clearEvents();
        std::ifstream in(folder_ / "trace.jsonl");
        for (std::string line; std::getline(in, line);)
            if (json_t* event = json_loads(line.c_str(), 0, nullptr)) events_.push_back(event);
        std::vector<json_t*> matching;
        for (json_t* event : events_)
            if (kind == json_string_value(json_object_get(event, "ev"))) matching.push_back(event);
        return matching;
    }

    // The text of every log event so far.
    std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        for (json_t* event : eventsOf("log")) lines.push_back(text(event, "text"));
        return lines;
    }

    static std::string text(json_t* event, const char* key) {
        json_t* value = json_object_get(event, key);
        if (json_is_string(value)) return json_string_value(value);
        char* dumped = json_dumps(value, JSON_ENCODE_ANY | JSON_COMPACT);
        std::string result = dumped ? dumped : "";
        std::free(dumped);
        return result;
    }

    std::shared_ptr<Scene> scene;

private:
    void clearEvents() {
        for (json_t* event : events_) json_decref(event);
        events_.clear();
    }

    std::filesystem::path folder_;
    std::vector<json_t*> events_;
};

}  // namespace tulip::testing
