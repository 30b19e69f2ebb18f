// Renderer: what the director needs of a drawing backend. One frame is one sorted render queue;
// the backend clears to black, draws the quads, and can save the last frame as a PNG of its
// pixel size. The SDL backend lives in render/sdl_renderer.*.
// Depends on render_queue.h.
#pragma once

#include <string>

#include "engine/core/geometry.h"

namespace tulip {

class RenderQueue;

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the queue (design coordinates) stretched over the whole output.
    virtual void render(const RenderQueue& queue) = 0;
    // Readies the pictures of a queue drawn later whose pixels are already decoded, until about
    // `seconds` have passed, so that the frame that first draws them has less to do.
    virtual void prepare(const RenderQueue& queue, double seconds) = 0;
    // Shows the frame (windowed backends); offscreen ones do nothing.
    virtual void present() = 0;
    // Writes the last rendered frame as PNG; false on failure.
    virtual bool savePng(const std::string& path) = 0;
    virtual Size pixelSize() const = 0;
    virtual void setPixelSize(Size pixels) = 0;
};

}  // namespace tulip
