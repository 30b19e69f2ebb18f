/*
 * Describes the move a screen waits for and tests touches against it. The factories store weak
 * references, so a move never keeps a node alive, and isLive has to be asked again whenever the
 * move is used. Hit tests and centres both rest on worldBox, which measures a node by its own size
 * or, failing that, by its visible children.
 */
#include "game/common/ExpectedMove.h"

#include <algorithm>
#include <optional>

namespace {

std::weak_ptr<tulip::Node> weakOf(tulip::Node* node) {
    // A null node gives an empty reference, which counts as expired, so a move made from a missing
    // node is simply not live.
    if (!node) return {};
    return node->weak_from_this();
}

// The kinds listed here also need a live target; the others leave target empty, and isLive must
// not reject them for that.
bool needsTarget(MoveKind kind) { return kind == MoveKind::Drag || kind == MoveKind::Rub; }

}  // namespace

const char* moveKindName(MoveKind kind) {
    switch (kind) {
    case MoveKind::Tap: return "tap";
    case MoveKind::Drag: return "drag";
    case MoveKind::Rub: return "rub";
    case MoveKind::Next: return "next";
    case MoveKind::None: break;
    }
    return "none";
}

ExpectedMove ExpectedMove::tap(tulip::Node* node) { return {MoveKind::Tap, weakOf(node), {}}; }

ExpectedMove ExpectedMove::drag(tulip::Node* node, tulip::Node* target) {
    return {MoveKind::Drag, weakOf(node), weakOf(target)};
}

ExpectedMove ExpectedMove::rub(tulip::Node* tool, tulip::Node* area) {
    return {MoveKind::Rub, weakOf(tool), weakOf(area)};
}

ExpectedMove ExpectedMove::next(tulip::Node* arrow) { return {MoveKind::Next, weakOf(arrow), {}}; }

bool ExpectedMove::isLive() const {
    if (kind == MoveKind::None) return false;
    if (node.expired()) return false;
    return !needsTarget(kind) || !target.expired();
}

bool ExpectedMove::isSameAs(const ExpectedMove& other) const {
    auto same = [](const std::weak_ptr<tulip::Node>& a, const std::weak_ptr<tulip::Node>& b) {
        // Compares ownership instead of locking, so the answer holds even after a node has gone,
        // and two empty references count as the same.
        return !a.owner_before(b) && !b.owner_before(a);
    };
    return kind == other.kind && same(node, other.node) && same(target, other.target);
}

namespace {

void growBy(std::optional<tulip::Rect>& box, const tulip::Rect& more) {
    if (!box) {
        box = more;
        return;
    }
    float minX = std::min(box->minX(), more.minX()), minY = std::min(box->minY(), more.minY());
    float maxX = std::max(box->maxX(), more.maxX()), maxY = std::max(box->maxY(), more.maxY());
    box = tulip::Rect(minX, minY, maxX - minX, maxY - minY);
}

// A node without a size of its own (a character rig, a plain group) is as large as what it
// shows.
std::optional<tulip::Rect> shownBox(const tulip::Node& node) {
    // A node with its own size is measured by that alone, even if its children reach beyond it.
    tulip::Size size = node.contentSize();
    if (size.width > 0 && size.height > 0)
        return node.nodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
    std::optional<tulip::Rect> box;
    for (const auto& child : node.children())
        if (child->isVisible())
            if (auto part = shownBox(*child)) growBy(box, *part);
    return box;
}

}  // namespace

tulip::Rect worldBox(const tulip::Node& node) {
    if (auto box = shownBox(node)) return *box;
    // Nothing with a size was found, so the box shrinks to the node's origin with zero width and
    // height.
    return {node.convertToWorldSpace({0, 0}), {0, 0}};
}

bool ExpectedMove::startsOnItemAt(tulip::Vec2 worldPoint) const {
    if (kind != MoveKind::Tap && kind != MoveKind::Drag && kind != MoveKind::Rub) return false;
    // The lock keeps the node alive during the test. Only the item's own visible flag is checked
    // here, not those of its parents.
    auto item = node.lock();
    return item && item->isVisible() && worldBox(*item).containsPoint(worldPoint);
}

tulip::Vec2 worldCentreOf(const tulip::Node& node) {
    // A box at (100, 50) sized 40 x 20 has its centre at (120, 60).
    tulip::Rect box = worldBox(node);
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}
