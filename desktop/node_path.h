// Node paths of the runner's scripts: names separated by "/"; the first is searched depth-first
// among the root's descendants in drawing order, each next one among the descendants of the
// node found so far. Also the world-space centre a scripted tap aims at.
#pragma once

#include <string_view>

#include "engine/core/geometry.h"

namespace tulip {
class Node;
}

namespace tulip::desktop {

// Nothing when a name is not found or the path is empty.
Node* findNodeByPath(const Node& root, std::string_view path);

// Centre of the node's content rectangle transformed into world space.
Vec2 worldCentre(const Node& node);

}  // namespace tulip::desktop
