// ExpectedMove: the one move a screen is waiting for at this moment - a tap on a node, a drag of
// a node to a target node, a rub of a tool over a target area, the next arrow once the level's
// own part is done, or nothing. Screens declare it when they open a task; the helping hand
// shows it and the demo player plays it. Nodes are held weakly: a move whose node has gone is
// no move.
// Depends on the engine's node only.
#pragma once

#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/node.h"

enum class MoveKind { None, Tap, Drag, Rub, Next };

// "tap", "drag", "rub", "next" or "none": the name the trace and the demo use.
const char* moveKindName(MoveKind kind);

struct ExpectedMove {
    MoveKind kind = MoveKind::None;
    // The node tapped, the node dragged, the rubbing tool, or the next arrow.
    std::weak_ptr<tulip::Node> node;
    // Where a dragged node goes, or the area a tool rubs over.
    std::weak_ptr<tulip::Node> target;

    static ExpectedMove tap(tulip::Node* node);
    static ExpectedMove drag(tulip::Node* node, tulip::Node* target);
    static ExpectedMove rub(tulip::Node* tool, tulip::Node* area);
    static ExpectedMove next(tulip::Node* arrow);

    // A move whose nodes are all still there (none for a move that needs none).
    bool isLive() const;
    bool isSameAs(const ExpectedMove& other) const;
    // Whether a touch at the world point starts on the shown item a tap, drag or rub waits for
    // (the next arrow is a shell button itself).
    bool startsOnItemAt(tulip::Vec2 worldPoint) const;
};

// The node's content rectangle in world space (design points), and its centre.
tulip::Rect worldBox(const tulip::Node& node);
tulip::Vec2 worldCentreOf(const tulip::Node& node);
