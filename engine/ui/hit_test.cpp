/*
 * Works out where a node lies in world space and follows parent links to tell whether it is shown.
 */
#include "engine/ui/hit_test.h"

namespace tulip {

Rect worldBoundingBox(const Node& node) {
    Size size = node.contentSize();
    return node.nodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
}

bool isShownInTree(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace tulip
