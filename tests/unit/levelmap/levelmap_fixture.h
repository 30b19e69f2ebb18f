// A running scene on the built asset set (the game's search paths), a fresh settings store and a
// trace, for tests of the level-up popup, the level table and the ads bases.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/layout/layout.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"
#include "engine/store/store.h"
#include "unit/game/game_fixture.h"

namespace levelmaptest {

class LevelMapFixture : public gametest::GameFixture {
protected:
    void SetUp() override {
        tulip::FileUtils& files = tulip::FileUtils::instance();
        previousRoot_ = files.assetRoot();
        previousPaths_ = files.searchPaths();
        files.setAssetRoot((std::filesystem::path(TULIP_BINARY_DIR) / "assets").string());
        files.clearSearchPaths();
        for (const char* path : {"Armatures", "misc", "scenes", "sounds", "starsPop"}) files.addSearchPath(path);
        tulip::Layout::purgeCache();
        GameFixture::SetUp();
        // Effects are heard (and traced) as after a launch.
        tulip::Store::instance().setBool("effectState", true);
    }
    void TearDown() override {
        GameFixture::TearDown();
        tulip::TextureCache::instance().removeAllTextures();
        tulip::FileUtils& files = tulip::FileUtils::instance();
        files.setAssetRoot(previousRoot_);
        files.clearSearchPaths();
        for (const std::string& path : previousPaths_) files.addSearchPath(path);
    }

    // A touch that begins and ends at the centre of the node, as a finger would.
    static void tap(const tulip::Node* node) {
        tulip::Rect box = node->boundingBox();
        tulip::Vec2 centre{box.midX(), box.midY()};
        tulip::Vec2 world = node->parent() ? node->parent()->convertToWorldSpace(centre) : centre;
        auto& events = tulip::Director::instance().eventDispatcher();
        events.dispatchTouch(tulip::TouchPhase::Began, world);
        events.dispatchTouch(tulip::TouchPhase::Ended, world);
    }

    // The screen class of the running scene; "" for the fixture's own scene, which has none.
    static std::string runningScreen() {
        tulip::Scene* running = tulip::Director::instance().runningScene();
        std::string name = running ? running->screenClass() : "";
        return name == "Scene" ? "" : name;
    }

private:
    std::string previousRoot_;
    std::vector<std::string> previousPaths_;
};

}  // namespace levelmaptest
