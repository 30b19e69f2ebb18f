/*
 * Orders the collected quads by ascending global z, keeping push order among equals.
 */
#include "engine/core/render_queue.h"

#include <algorithm>

namespace tulip {

void RenderQueue::sortByGlobalZ() {
    std::stable_sort(quads_.begin(), quads_.end(),
                     [](const Quad& a, const Quad& b) { return a.globalZ < b.globalZ; });
}

}  // namespace tulip
