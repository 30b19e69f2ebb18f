// Video: the output the game is drawn into and its renderer. Either a resizable window
// ("Tulip") or, headless, an offscreen output of a fixed pixel size: SDL's offscreen video
// driver with an accelerated renderer (EGL, no display needed) when it works, else a software
// renderer on a memory surface. Opening registers the renderer and the frame size with the
// director; closing unregisters it. Depends on sdl_renderer.h, director.h. Handles no input.
#pragma once

#include <memory>
#include <string>

#include "engine/core/geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace tulip {

class Renderer;
class SdlRenderer;

struct VideoOptions {
    bool headless = false;
    Size pixels{960, 640};
    std::string title = "Tulip";
    // Headless only: go straight to the software renderer.
    bool software = false;
    // Windowed only: the window covers the whole screen.
    bool fullscreen = false;
};

class Video {
public:
    // Nothing when no output can be made (the reason is logged).
    static std::unique_ptr<Video> open(const VideoOptions& options);
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    Renderer& renderer();
    // The window; null for the software offscreen output.
    SDL_Window* window() const { return window_; }
    bool isHeadless() const { return headless_; }
    // "window", "offscreen" (accelerated) or "software".
    const char* kind() const;
    // A window resize (pixels) or a new offscreen size; tells the director the frame size.
    void resize(Size pixels);

private:
    Video() = default;
    bool openWindow(const VideoOptions& options);
    bool openOffscreen(Size pixels);
    bool openSoftware(Size pixels);
    void closeOutput();

    bool headless_ = false;
    bool software_ = false;
    bool videoInitialised_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace tulip
