// Layout files parsed into plain descriptions (node specs and timeline data), cached by full
// path so that a file is parsed once however many nodes and timelines are made from it; an
// edited file (new time stamp or size) is parsed again. Failures are logged, never cached.
// Depends on file_utils.h, timeline_data.h; Jansson. Makes no nodes (node_builder.h does).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/layout/timeline_data.h"

namespace tulip {

enum class NodeKind { Node, Sprite, Button, Skeleton, Bone, Skin, Particle, File };

// One node entry; the fields absent from the file stay empty and keep the node's defaults.
struct NodeSpec {
    NodeKind kind = NodeKind::Node;
    std::string name;
    std::optional<Vec2> position, anchor, scale;
    std::optional<Size> size;
    std::optional<float> rotation;
    std::optional<int> opacity, z;
    std::optional<bool> visible, enabled;
    std::optional<Color3> color;
    std::string picture;            // Sprite, Skin; a Button's normal picture
    std::string pressed, disabled;  // Button
    std::string file;               // File: nested layout; Particle: particle file
    std::vector<NodeSpec> children;
};

struct LayoutFile {
    std::string name;      // as the game asked for it
    std::string fullPath;
    NodeSpec root;
    std::shared_ptr<const TimelineData> timeline;  // never null; empty without a timeline
};

// The parsed file, or nothing when it is missing or malformed (one log line; a missing file
// also reports a "missing" file look-up with `where`).
std::shared_ptr<const LayoutFile> loadLayoutFile(const std::string& name, const char* where);

// Forgets every parsed file.
void purgeLayoutCache();

}  // namespace tulip
