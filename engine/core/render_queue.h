// Render queue: the textured or solid quads of one frame, collected by Node::visit in drawing
// order and sorted (stably) by global z-order before a renderer draws them.
// Depends on geometry.h. Knows nothing of any drawing API.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"

namespace tulip {

class Texture;

struct Quad {
    const Texture* texture = nullptr;  // nothing: a solid quad in `color`
    Rect source;                       // texture pixels, origin top left
    Rect dest;                         // local points, origin bottom left
    Affine world;                      // local points to design points
    Color4 color;                      // tint and alpha
    float globalZ = 0;
};

class RenderQueue {
public:
    void clear() { quads_.clear(); }
    void push(const Quad& quad) { quads_.push_back(quad); }
    // Global z-order first; within one global z-order the visiting order stands.
    void sortByGlobalZ();
    const std::vector<Quad>& quads() const { return quads_; }

private:
    std::vector<Quad> quads_;
};

}  // namespace tulip
