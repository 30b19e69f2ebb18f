// Hit tests shared by the touchable widgets (and the tree dump): a node's content rectangle in
// world space and whether it is shown at all (it and every ancestor visible).
// Depends on node.h. Knows nothing of touches.
#pragma once

#include "engine/core/node.h"

namespace tulip {

// Axis-aligned bounds of the node's content rectangle in world coordinates.
Rect worldBoundingBox(const Node& node);

// The node and all its ancestors are visible.
bool isShownInTree(const Node& node);

}  // namespace tulip
