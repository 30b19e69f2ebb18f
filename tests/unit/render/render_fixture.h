// Shared set-up of the drawing tests: an offscreen output (accelerated or software), a running
// scene, solid-colour pictures and reading back captured pixels.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/video.h"

namespace tulip::testing {

// SDL_MapRGBA packs the colour for this surface's format, and a fill without a rectangle covers
// the whole surface, writing alpha as given instead of blending it.
inline std::shared_ptr<Texture> solidTexture(int w, int h, Color4 c) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
    return Texture::fromSurface(surface, "solid");
}

// A captured frame read back from its PNG file.
class Picture {
public:
    // Whatever layout the PNG loads with is converted to four bytes per pixel, which at() relies
    // on. If loading fails the surface stays null, and only loaded() may then be called.
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    // Two copies would free the same surface.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // Pixel (origin top left).
    Color4 at(int x, int y) const {
        // Rows are pitch bytes apart, which can be more than 4 * width. Nothing checks the range,
        // so x and y must lie inside the picture.
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// Works only while a test is running, since it takes the test's name from gtest. The name keeps
// tests from sharing files, and slashes, which parameterised tests have, would otherwise act as
// folders: suite "A/B", test "C/0" and "frame.png" give "tulip_A_B_C_0_frame.png".
inline std::string tempFile(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : test)
        if (c == '/') c = '_';
    return (std::filesystem::temp_directory_path() / ("tulip_" + test + "_" + name)).string();
}

class DrawingTest : public ::testing::Test {
protected:
    // Tests call this themselves to choose the output size. A failed ASSERT_NE leaves only this
    // function, with the scene still unset.
    void openVideo(Size pixels, bool software = false) {
        setLogToStderr(false);
        video_ = Video::open({.headless = true, .pixels = pixels, .software = software});
        ASSERT_NE(video_, nullptr);
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        Director::instance().stepFrame();
    }
    // The Director lets go of the scene first, then the fixture does, and the video output goes
    // last, after what was drawn with it. It also works when openVideo was never called, as both
    // pointers are then null.
    void TearDown() override {
        Director::instance().reset();
        scene_.reset();
        video_.reset();
        setLogToStderr(true);
    }
    // Draws the running scene and reads the frame back.
    std::unique_ptr<Picture> drawAndCapture() {
        Director::instance().drawFrame();
        std::string path = tempFile("frame.png");
        EXPECT_TRUE(video_->renderer().savePng(path));
        auto picture = std::make_unique<Picture>(path);
        // The picture holds its pixels in memory by now, so the file can go.
        std::filesystem::remove(path);
        return picture;
    }

    std::unique_ptr<Video> video_;
    std::shared_ptr<Scene> scene_;
};

}  // namespace tulip::testing
