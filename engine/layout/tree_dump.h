// Tree dumps: a node and its subtree as JSON for the runner's "tree" trace event, with each
// node's name, type, visibility, opacity, position, world bounding box, picture and children
// (in drawing order). Depends on node.h, sprite.h; Jansson. Emits nothing itself.
#pragma once

#include "engine/core/node.h"

typedef struct json_t json_t;

namespace tulip {

// A new JSON object owned by the caller.
json_t* dumpTree(const Node& node);

}  // namespace tulip
