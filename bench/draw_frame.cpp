// Cost of drawing one frame offscreen: 60 sprites over a full-screen background with two
// particle systems, through our renderer (scene visit, sort, exact geometry) and, beside it,
// the same pictures drawn with plain SDL calls (one SDL_RenderCopyEx each). Each frame ends
// with a one-pixel read back so the GPU work is inside the measured time.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/render_queue.h"
#include "engine/core/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/render/particles.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/video.h"

namespace tulip {
namespace {

constexpr int kSprites = 60;

std::shared_ptr<Texture> gradient(int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stepped by pitch, not w * 4, because SDL may pad them.
            uint8_t* p = pixels + y * surface->pitch + x * 4;
            p[0] = static_cast<uint8_t>(x * 255 / w);
            p[1] = static_cast<uint8_t>(y * 255 / h);
            p[2] = 128;
            p[3] = 255;
        }
    return Texture::fromSurface(surface, "background");
}

// A soft disc with transparent corners.
SDL_Surface* disc(int size) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel's centre to the disc's centre, as a share of the radius. For
            // size 96, pixel (0, 48) gives about 0.99 and alpha 2, while the corner (0, 0) gives
            // about 1.4 and alpha 0.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            uint8_t* p = pixels + y * surface->pitch + x * 4;
            p[0] = 255;
            p[1] = 200;
            p[2] = 80;
            p[3] = static_cast<uint8_t>(d < 1 ? (1 - d) * 255 : 0);
        }
    return surface;
}

// A value from 0 up to but not including range, in thousandths of it: spread(360) is at most
// 359.64.
float spread(float range) { return static_cast<float>(lrand48() % 1000) / 1000.0f * range; }

// The scene and its output, made once per benchmark run.
class Stage {
public:
    // Writes the particle files, opens the output and fills the scene. The pixels set only the
    // output's size; positions stay within 960 x 640 whatever it is. A failed open leaves video_
    // null and the constructor still finishes, so callers check ok() before using video(),
    // renderer(), sdl() or sync().
    explicit Stage(Size pixels) {
        setLogToStderr(false);
        folder_ = std::filesystem::temp_directory_path() / "tulip_bench_draw_frame";
        std::filesystem::create_directories(folder_);
        SDL_Surface* star = disc(32);
        IMG_SavePNG(star, (folder_ / "star.png").c_str());
        SDL_FreeSurface(star);
        // Names the star picture by its full path, so the picture and this file must both exist
        // before the particle systems are created below.
        std::ofstream(folder_ / "sparkle.plist") << R"({"format": "tulip-particles", "version": 1,
            "texture": ")" << (folder_ / "star.png").string() << R"(", "maxParticles": 100,
            "emissionRate": 60, "duration": -1, "life": [1.0, 0.3], "angle": [90, 360],
            "speed": [120, 40], "gravity": [0, -200], "startSize": [24, 8], "endSize": [6, 2],
            "endSpin": [0, 180], "startColor": [255, 230, 120, 255], "endColor": [255, 120, 200, 0]})";

        video_ = Video::open({.headless = true, .pixels = pixels});
        scene_ = Scene::create();
        auto background = Sprite::createWithTexture(gradient(960, 640));
        background->setPosition(480, 320);
        // Order -1 puts the background beneath the sprites, which use 0 to 4, and the particles at
        // 10.
        scene_->addChild(background, -1);
        auto picture = Texture::fromSurface(disc(96), "disc");
        for (int i = 0; i < kSprites; ++i) {
            auto sprite = Sprite::createWithTexture(picture);
            sprite->setPosition(spread(960), spread(640));
            sprite->setRotation(spread(360));
            sprite->setScale(0.5f + spread(1));
            // Gives 128 to 254, so each sprite is partly see-through and has to be blended.
            sprite->setOpacity(128 + static_cast<int>(spread(127)));
            // Neighbouring sprites get different orders, twelve sprites to each, so the order of
            // adding is not the order of drawing.
            scene_->addChild(sprite, i % 5);
        }
        for (Vec2 at : {Vec2{300, 200}, Vec2{660, 440}}) {
            auto sparkle = ParticleSystem::create((folder_ / "sparkle.plist").string());
            sparkle->setPosition(at);
            scene_->addChild(sparkle, 10);
        }
        Director& director = Director::instance();
        director.runWithScene(scene_);
        for (int i = 0; i < 60; ++i) director.stepFrame();  // particles up to their steady count
    }
    // Lets go of users before what they use: first the director, then the scene with its sprites,
    // then the output they were drawn to. The folder goes last.
    ~Stage() {
        Director::instance().reset();
        scene_.reset();
        video_.reset();
        std::filesystem::remove_all(folder_);
    }
    bool ok() const { return video_ != nullptr; }
    Video& video() { return *video_; }
    // The cast is unchecked and relies on the video's renderer being an SdlRenderer.
    SdlRenderer& renderer() { return static_cast<SdlRenderer&>(video_->renderer()); }
    SDL_Renderer* sdl() { return renderer().sdlRenderer(); }
    // Waits for the drawing to finish.
    void sync() {
        uint32_t pixel;
        SDL_Rect one{0, 0, 1, 1};
        // Reading back makes SDL carry out its queued commands first. The last argument is the row
        // length in bytes, four for one RGBA pixel.
        SDL_RenderReadPixels(sdl(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<Video> video_;
    std::shared_ptr<Scene> scene_;
};

void label(benchmark::State& state, Stage& stage) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(stage.sdl(), &info);
    state.SetLabel(std::string(stage.video().kind()) + " " + info.name);
}

void ourRenderer(benchmark::State& state) {
    Stage stage({static_cast<float>(state.range(0)), static_cast<float>(state.range(1))});
    if (!stage.ok()) return state.SkipWithError("no offscreen output");
    label(state, stage);
    for (auto _ : state) {
        // Only draws; the scene is not stepped inside the loop, so the actions and particles are
        // not part of the loop's own calls.
        Director::instance().drawFrame();
        stage.sync();
    }
}

// One plain SDL call's worth of a quad: where, how large, turned how far, tinted how.
struct Copy {
    SDL_Texture* texture;
    SDL_Rect source;
    SDL_FRect dest;
    double angle;
    SDL_Color color;
};

// Collects the running scene's quads through the same visit and sort, then reduces each to a
// rectangle and an angle. This happens once, before the timed loop, so plainSdl pays only for the
// SDL calls. The reduction holds for quads that are moved, scaled and turned, since a rectangle
// with an angle cannot express a skew.
std::vector<Copy> plainCopies(Stage& stage, Size pixels) {
    RenderQueue queue;
    Director::instance().runningScene()->visit(queue, Affine::identity(), 1);
    queue.sortByGlobalZ();
    std::vector<Copy> copies;
    Size design = Director::instance().designSize();
    for (const Quad& q : queue.quads()) {
        const Affine& m = q.world;
        // The lengths of the transformed x and y axes are the scales, whatever the rotation: a =
        // 0, b = 2 gives sx = 2.
        float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
        Vec2 centre = SdlRenderer::designToPixel(m.apply({q.dest.midX(), q.dest.midY()}), design, pixels);
        // Design units to pixels, each axis by its own ratio: a width of 96 at scale 1 becomes 192
        // when 960 design units span 1920 pixels.
        float w = q.dest.size.width * sx * pixels.width / design.width;
        float h = q.dest.size.height * sy * pixels.height / design.height;
        SDL_Texture* texture = stage.renderer().textureFor(*q.texture);
        // As SDL makes a texture from a picture with alpha.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // The rectangle is laid around the centre because SDL turns a copy about its middle when
        // no pivot is given. The angle is negated as SDL counts clockwise in degrees: a = 0, b = 2
        // gives -90.
        copies.push_back({texture,
                          {static_cast<int>(q.source.minX()), static_cast<int>(q.source.minY()),
                           static_cast<int>(q.source.size.width), static_cast<int>(q.source.size.height)},
                          {centre.x - w / 2, centre.y - h / 2, w, h},
                          -std::atan2(m.b, m.a) * 180 / std::numbers::pi,
                          {q.color.r, q.color.g, q.color.b, q.color.a}});
    }
    return copies;
}

void plainSdl(benchmark::State& state) {
    Size pixels{static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
    Stage stage(pixels);
    if (!stage.ok()) return state.SkipWithError("no offscreen output");
    label(state, stage);
    std::vector<Copy> copies = plainCopies(stage, pixels);
    SDL_Renderer* sdl = stage.sdl();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Copy& c : copies) {
            // Colour and alpha belong to the texture, not to the copy. The sprites share one
            // texture, so both are set before every copy, or a sprite would take the tint of the
            // one before.
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_RenderCopyExF(sdl, c.texture, &c.source, &c.dest, c.angle, nullptr, SDL_FLIP_NONE);
        }
        // Hands SDL's batched commands to the driver; sync then waits for them.
        SDL_RenderFlush(sdl);
        stage.sync();
    }
    state.counters["copies"] = static_cast<double>(copies.size());
}

// Each Args pair reaches the benchmark as state.range(0) and state.range(1), the output's width
// and height.
BENCHMARK(ourRenderer)->Args({960, 640})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(plainSdl)->Args({960, 640})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tulip

BENCHMARK_MAIN();
