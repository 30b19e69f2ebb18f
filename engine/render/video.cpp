/*
 * Sets up an SDL output (a window, an offscreen window or a memory surface) and gives the Director
 * a renderer that draws to it. open() picks the output, and resize() rebuilds a headless one
 * through the same functions while keeping the same SdlRenderer object. In resizing and in
 * destruction alike, the SdlRenderer must release its textures before closeOutput() destroys the
 * SDL renderer they belong to.
 */
#include "engine/render/video.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/render/sdl_renderer.h"

namespace tulip {

namespace {

// Drops the fraction and gives at least 1, so 640.9 becomes 640 and 0, negative or NaN sizes
// become 1.
int pixelsOf(float points) { return points >= 1 ? static_cast<int>(points) : 1; }

void logRenderer(const char* kind, SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    log("video: %s output %dx%d, renderer %s", kind, w, h, info.name ? info.name : "?");
}

}  // namespace

std::unique_ptr<Video> Video::open(const VideoOptions& options) {
    std::unique_ptr<Video> video(new Video());
    video->headless_ = options.headless;
    bool opened = false;
    if (!options.headless)
        opened = video->openWindow(options);
    else
        opened = (!options.software && video->openOffscreen(options.pixels)) || video->openSoftware(options.pixels);
    // The destructor of the half-built object cleans up whatever the failed attempts left behind.
    if (!opened) return nullptr;
    video->renderer_ = std::make_unique<SdlRenderer>(video->sdlRenderer_, !options.headless);
    logRenderer(video->kind(), video->sdlRenderer_);
    Director& director = Director::instance();
    director.setRenderer(video->renderer_.get());
    // Uses the size SDL reports for the output, which can differ from the requested one, for
    // example in fullscreen.
    director.setFrameSize(video->renderer_->pixelSize());
    director.setDrawEveryFrame(!options.headless);
    return video;
}

bool Video::openWindow(const VideoOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("video: no video: %s", SDL_GetError());
        return false;
    }
    // Set as soon as the subsystem is up, so the destructor balances it even when the window or
    // renderer fails.
    videoInitialised_ = true;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               pixelsOf(options.pixels.width), pixelsOf(options.pixels.height),
                               options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE);
    if (!window_) {
        log("video: no window: %s", SDL_GetError());
        return false;
    }
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!sdlRenderer_) {
        log("video: no accelerated renderer (%s), drawing in software", SDL_GetError());
        software_ = true;
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer_) log("video: no renderer: %s", SDL_GetError());
    return sdlRenderer_ != nullptr;
}

bool Video::openOffscreen(Size pixels) {
    // On a resize the subsystem is already held, and taking it again would leave one reference too
    // many for the single quit in the destructor.
    if (!videoInitialised_) {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            // The hint is forced for this one initialisation and then reset, so it does not affect
            // later ones.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            int failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
            if (failed) {
                log("video: no offscreen video driver: %s", SDL_GetError());
                return false;
            }
        } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return false;
        }
        videoInitialised_ = true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // A running video driver is not switched here; any other driver makes this fail, and the
    // caller falls back to a surface.
    if (!driver || std::strcmp(driver, "offscreen") != 0) {
        log("video: video already runs on driver %s, not offscreen", driver ? driver : "?");
        return false;
    }
    window_ = SDL_CreateWindow("Tulip", 0, 0, pixelsOf(pixels.width), pixelsOf(pixels.height), SDL_WINDOW_OPENGL);
    if (window_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (sdlRenderer_) return true;
    log("video: no accelerated offscreen renderer: %s", SDL_GetError());
    // Clears a window left without a renderer, so openSoftware() starts from null members. It
    // follows the log line because SDL calls can replace the error text.
    closeOutput();
    return false;
}

bool Video::openSoftware(Size pixels) {
    // The flag stays set, so later resizes go straight to a surface without trying offscreen
    // again.
    software_ = true;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, pixelsOf(pixels.width), pixelsOf(pixels.height), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (sdlRenderer_) return true;
    log("video: no software renderer: %s", SDL_GetError());
    closeOutput();
    return false;
}

// The renderer goes first because it draws into the window or surface. Nulling the pointers makes
// a repeated call harmless.
void Video::closeOutput() {
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    sdlRenderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
}

Video::~Video() {
    Director& director = Director::instance();
    // Detaches only if the Director still uses this renderer, so one installed later by someone
    // else is left in place.
    if (renderer_ && director.renderer() == renderer_.get()) director.setRenderer(nullptr);
    renderer_.reset();
    closeOutput();
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Renderer& Video::renderer() { return *renderer_; }

const char* Video::kind() const {
    if (!headless_) return "window";
    return software_ ? "software" : "offscreen";
}

void Video::resize(Size pixels) {
    if (pixels.width < 1 || pixels.height < 1) return;
    if (headless_) {
        // A fixed-size output is made anew; textures of the old renderer go with it.
        renderer_->attach(nullptr);
        // Must follow the detach: SDL frees a renderer's textures along with it, and releasing
        // them afterwards would touch freed memory.
        closeOutput();
        bool opened = software_ ? openSoftware(pixels) : openOffscreen(pixels);
        if (!opened && !software_) opened = openSoftware(pixels);
        if (!opened) return;
        renderer_->attach(sdlRenderer_);
    }
    // A window has already changed size by itself, so for it only the Director needs telling.
    Director::instance().setFrameSize(renderer_->pixelSize());
}

}  // namespace tulip
