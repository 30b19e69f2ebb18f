/*
 * Builds the JSON by recursion: a node's children are dumped first, in the order sortedChildren
 * gives, and then packed into its own object. Jansson takes over each child reference, so the
 * caller has just the root to release.
 */
#include "engine/layout/tree_dump.h"

#include <jansson.h>

#include "engine/render/sprite.h"
#include "engine/ui/hit_test.h"

namespace tulip {

json_t* dumpTree(const Node& node) {
    Rect box = worldBoundingBox(node);
    auto* sprite = dynamic_cast<const Sprite*>(&node);
    // Nodes that are not sprites get an empty picture, so the field is present for each node type.
    const std::string& picture = sprite ? sprite->pictureName() : std::string();
    json_t* children = json_array();
    for (const Node* child : node.sortedChildren()) json_array_append_new(children, dumpTree(*child));
    return json_pack("{s:s%, s:s, s:b, s:i, s:[f,f], s:[f,f,f,f], s:s%, s:o}",
                     "name", node.name().data(), node.name().size(),
                     "type", node.typeName(),
                     "visible", node.isVisible(),
                     "opacity", static_cast<int>(node.opacity()),
                     "pos", static_cast<double>(node.position().x), static_cast<double>(node.position().y),
                     "box", static_cast<double>(box.origin.x), static_cast<double>(box.origin.y),
                     static_cast<double>(box.size.width), static_cast<double>(box.size.height),
                     "picture", picture.data(), picture.size(),
                     "children", children);
}

}  // namespace tulip
