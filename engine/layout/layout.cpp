/*
 * Both entry points fetch the parsed file through loadLayoutFile and turn it into run-time
 * objects. A failed load still gives a usable object: a plain node, or a timeline without tracks
 * that keeps the file name for its messages.
 */
#include "engine/layout/layout.h"

#include "engine/layout/layout_file.h"
#include "engine/layout/node_builder.h"

namespace tulip {

std::shared_ptr<Node> Layout::createNode(const std::string& file) {
    auto parsed = loadLayoutFile(file, "layout");
    if (!parsed) return Node::create<Node>();
    return buildLayoutTree(*parsed);
}

std::shared_ptr<Timeline> Layout::createTimeline(const std::string& file) {
    auto parsed = loadLayoutFile(file, "timeline");
    if (!parsed) {
        auto empty = std::make_shared<TimelineData>();
        empty->file = file;
        return std::make_shared<Timeline>(std::move(empty));
    }
    return std::make_shared<Timeline>(parsed->timeline);
}

void Layout::purgeCache() { purgeLayoutCache(); }

}  // namespace tulip
