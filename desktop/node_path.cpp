/*
 * Walks a slash-separated path through the node tree and finds a node's centre in world space.
 * Each name narrows the search to the node just found.
 */
#include "desktop/node_path.h"

#include <string>

#include "engine/core/node.h"

namespace tulip::desktop {

Node* findNodeByPath(const Node& root, std::string_view path) {
    if (path.empty()) return nullptr;
    const Node* current = &root;
    Node* found = nullptr;
    size_t start = 0;
    // The end position counts too, so "menu/" yields an empty last name and fails, as "a//b" does.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        std::string name(path.substr(start, slash - start));
        start = slash + 1;
        if (name.empty()) return nullptr;
        found = current->findDescendant(name);
        if (!found) return nullptr;
        current = found;
    }
    return found;
}

Vec2 worldCentre(const Node& node) {
    Size size = node.contentSize();
    Rect world = node.nodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
    return {world.midX(), world.midY()};
}

}  // namespace tulip::desktop
