// SDL renderer: draws a sorted render queue with SDL2's 2D renderer (accelerated or software).
// Each quad becomes two triangles whose corners go through the quad's affine transform, so
// rotation and skew are drawn exactly; consecutive quads of one texture share one geometry call.
// Design coordinates (origin bottom left) are stretched over the whole output (exact fit).
// Only what reaches the output is sent to SDL, so a node of any size costs about a screenful.
// Depends on renderer.h, render_queue.h, texture.h, SDL2. Does not own the SDL renderer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/render_queue.h"
#include "engine/render/renderer.h"

namespace tulip {

class SdlRenderer : public Renderer {
public:
    // The output is `renderer`'s (window, offscreen window or surface); `presents` is true for a
    // visible window, whose frames are shown by present().
    SdlRenderer(SDL_Renderer* renderer, bool presents);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void render(const RenderQueue& queue) override;
    void prepare(const RenderQueue& queue, double seconds) override;
    void present() override;
    // Draws the last frame again and reads it back, so it works after present() too; it must
    // follow render() within the same frame (the director's capture does).
    bool savePng(const std::string& path) override;
    Size pixelSize() const override;
    // The output follows its window or surface; this only records the size the director knows.
    void setPixelSize(Size pixels) override;

    // Switches to another SDL renderer (the offscreen surface was re-made): textures made for
    // the old one are released first.
    void attach(SDL_Renderer* renderer);
    SDL_Renderer* sdlRenderer() const { return renderer_; }

    // Design point to output pixel (origin top left).
    static Vec2 designToPixel(Vec2 design, Size designSize, Size pixels);

    // The SDL texture for a picture, made on first use and kept on the texture.
    SDL_Texture* textureFor(const Texture& texture);

private:
    struct Handle;
    // Quads drawn by one geometry call: one texture (or none), blended or copied.
    struct Batch {
        SDL_Texture* texture = nullptr;
        bool blended = true;
        bool operator==(const Batch&) const = default;
    };
    // The part of a quad (pixel corners bottom left, bottom right, top right, top left) that
    // can reach the output, as ranges of 0..1 along its bottom and its left edge; nothing when
    // none can (or the corners are not finite numbers).
    struct Span {
        double a0, a1, b0, b1;
    };
    static std::optional<Span> visibleSpan(const Vec2 (&p)[4], Size pixels);
    Handle* handleFor(const Texture& texture);
    static void releaseHandle(void* handle);
    void releaseAllTextures();
    void draw(const std::vector<Quad>& quads);
    void appendQuad(const Quad& quad, Size designSize, Size pixels);
    // One quad of pixel corners and texture coordinates (bottom left, bottom right, top right, top left).
    void appendCorners(Vec2 (&p)[4], const SDL_FPoint (&uv)[4], SDL_Color color);
    void flushBatch(const Batch& batch);

    SDL_Renderer* renderer_ = nullptr;
    bool presents_ = false;
    bool software_ = false;
    std::vector<Handle*> handles_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Quad> lastFrame_;
};

}  // namespace tulip
