// Layouts: the loader of our own JSON layout files (named ".csb" as the game loads them): a tree
// of named nodes (nodes, sprites, layout buttons, particle systems, skeletons with bones and
// skins, nested references to other layout or rig files) and the file's timeline of named
// animations. A missing or malformed file yields an empty node (never nothing) and one log line
// naming the file and the reason (for malformed JSON: line and column). Format: docs/layouts.md.
// Depends on node.h, sprite.h, timeline.h, skeleton.h, button.h, particles.h; Jansson.
#pragma once

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/layout/timeline.h"

namespace tulip {

class Layout {
public:
    // The node tree of the file.
    static std::shared_ptr<Node> createNode(const std::string& file);
    // A new timeline over the file's animations, to be run on the node made from the same file
    // (node->runAction(timeline)); an empty timeline when the file has none.
    static std::shared_ptr<Timeline> createTimeline(const std::string& file);
    // Parsed files are kept (by full path) so each is parsed once; this forgets them all.
    static void purgeCache();
};

}  // namespace tulip
