// Node trees made from parsed layout files: one node per entry, of the entry's kind, with the
// entry's fields applied over the kind's defaults; "File" entries load their nested layout or
// rig (through the layout cache) in place, guarded against reference cycles and deep nesting.
// Depends on layout_file.h, sprite.h, button.h, skeleton.h, particles.h.
#pragma once

#include <memory>

#include "engine/core/node.h"
#include "engine/layout/layout_file.h"

namespace tulip {

std::shared_ptr<Node> buildLayoutTree(const LayoutFile& file);

}  // namespace tulip
