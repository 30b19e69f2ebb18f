// The built asset set as the game sees it: the asset root on <build>/assets with the game's five
// search paths, and a trace per check whose "missing" and "log" events are the problems found.
#pragma once

#include <gtest/gtest.h>
#include <jansson.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/layout/layout.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"
#include "unit/trace_file.h"

namespace tulip::testing {

inline const std::filesystem::path kAssetFolder = std::filesystem::path(TULIP_BINARY_DIR) / "assets";

class AssetSetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::is_directory(kAssetFolder))
            << kAssetFolder << " is missing: build the target 'assets' first";
        char pattern[] = "/tmp/tulip-asset-check-XXXXXX";
        scratch_ = mkdtemp(pattern);
        FileUtils& files = FileUtils::instance();
        files.setAssetRoot(kAssetFolder.string());
        files.clearSearchPaths();
        for (const char* path : {"Armatures", "misc", "scenes", "sounds", "starsPop"}) files.addSearchPath(path);
        setLogToStderr(false);
        Layout::purgeCache();
        TextureCache::instance().removeAllTextures();
        Director::instance().reset();
    }

    void TearDown() override {
        trace::close();
        TextureCache::instance().removeAllTextures();
        Director::instance().reset();
        std::filesystem::remove_all(scratch_);
    }

    // Starts recording what the next loads report.
    void watch() { trace::open((scratch_ / "trace.jsonl").string()); }

    // The "missing" and "log" events since watch(), as text.
    std::vector<std::string> problems() {
        trace::close();
        std::vector<std::string> found;
        tracetest::TraceFile file(scratch_ / "trace.jsonl");
        const std::vector<json_t*>& events = file.events();
        for (size_t i = 0; i < events.size(); ++i) {
            std::string kind = tracetest::TraceFile::kindOf(events[i]);
            if (kind == "missing" || kind == "log") found.push_back(file.lines()[i]);
        }
        return found;
    }

    // Asset names (relative to the asset folder) of every file with the extension.
    static std::vector<std::string> builtFiles(const std::string& extension) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssetFolder)) {
            if (entry.is_regular_file() && entry.path().extension() == extension)
                names.push_back(std::filesystem::relative(entry.path(), kAssetFolder).generic_string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path scratch_;
};

inline std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "\n  " + line;
    return text;
}

}  // namespace tulip::testing
