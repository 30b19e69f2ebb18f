/*
 * Computes the upright box that encloses a rectangle's four transformed corners.
 */
#include "engine/core/geometry.h"

#include <algorithm>

namespace tulip {

Rect Affine::applyToRect(const Rect& r) const {
    // Any corner can become an extreme: turning (x, y) to (-y, x) maps 0..2 by 0..1 onto -1..0 by
    // 0..2.
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                 apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace tulip
