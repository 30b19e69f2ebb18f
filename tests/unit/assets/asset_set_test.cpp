// Completeness of the built asset set: every layout, rig and particle file loads without a
// complaint, every name the game looks up is there, and every rig animation moves something.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/layout/layout.h"
#include "engine/layout/timeline.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "unit/assets/asset_set_fixture.h"
#include "unit/assets/required_names.h"

namespace tulip::testing {
namespace {

const std::string kTable = std::string(TULIP_SOURCE_DIR) + "/tests/unit/assets/required_names.txt";

using AssetSet = AssetSetFixture;

// The trace is reopened for each file, so a complaint can be reported under the file being loaded.
TEST_F(AssetSet, EveryLayoutAndRigLoadsWithoutAComplaint) {
    std::vector<std::string> layouts = builtFiles(".csb");
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(layouts.empty());
    for (const auto& file : layouts) {
        watch();
        auto node = Layout::createNode(file);
        auto timeline = Layout::createTimeline(file);
        ASSERT_TRUE(node && timeline) << file;
        // Every track must find its node: show each animation's first frame on the tree.
        node->runAction(timeline);
        // This has to come before problems(), which closes the trace and would miss complaints
        // made by the tracks.
        for (const auto& animation : timeline->animationNames()) timeline->play(animation, false);
        EXPECT_TRUE(node->children().size() > 0) << file << " made an empty node";
        std::vector<std::string> found = problems();
        EXPECT_TRUE(found.empty()) << file << ":" << joinLines(found);
    }
}

TEST_F(AssetSet, EveryParticleFileLoadsWithoutAComplaint) {
    std::vector<std::string> files = builtFiles(".plist");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        watch();
        auto system = ParticleSystem::create(file);
        ASSERT_TRUE(system) << file;
        std::vector<std::string> found = problems();
        EXPECT_TRUE(found.empty()) << file << ":" << joinLines(found);
    }
}

// Follows a path of child names from the node; nullptr when a step is missing.
Node* walk(Node* node, const std::string& path) {
    // For "a/b" the first step looks up a under the node and the second looks up b under a. An
    // empty path has no steps and gives back the node itself. The node is tested before the next
    // step is read, so a missing child ends the loop with nullptr.
    std::istringstream steps(path);
    std::string step;
    while (node && std::getline(steps, step, '/')) node = node->getChildByName(step);
    return node;
}

TEST_F(AssetSet, EveryRequiredNameIsThere) {
    std::vector<RequiredName> rows = readRequiredNames(kTable);
    ASSERT_FALSE(rows.empty()) << kTable;
    // Keyed by layout file, so rows naming the same file share one loaded tree and timeline.
    std::map<std::string, std::pair<std::shared_ptr<Node>, std::shared_ptr<Timeline>>> loaded;
    for (const auto& row : rows) {
        std::string where = kTable + ":" + std::to_string(row.line) + ": ";
        ASSERT_FALSE(row.kind.empty()) << where << "a row is FILE KIND NAME (kinds: path, empty, animation, file)";
        // Handled before the map is touched, since such a row is looked up through the search
        // paths and has no layout to load.
        if (row.kind == "file") {
            EXPECT_FALSE(FileUtils::instance().fullPathFor(row.name).empty()) << where << row.name << " is missing";
            continue;
        }
        // A new file gets an empty pair here; the names are references into the map, so the
        // assignments below fill the stored entry.
        auto& [node, timeline] = loaded[row.file];
        if (!node) {
            node = Layout::createNode(row.file);
            timeline = Layout::createTimeline(row.file);
        }
        if (row.kind == "animation") {
            EXPECT_TRUE(timeline->hasAnimation(row.name)) << where << row.file << " has no animation " << row.name;
            continue;
        }
        Node* found = walk(node.get(), row.name);
        EXPECT_TRUE(found) << where << row.file << " has no node " << row.name;
        if (found && row.kind == "empty") {
            // A plain node of the right name is not enough: the cast gives nullptr for anything
            // but a sprite, and the sprite must have no picture name.
            auto* sprite = dynamic_cast<Sprite*>(found);
            EXPECT_TRUE(sprite && sprite->pictureName().empty())
                << where << row.name << " in " << row.file << " must be an empty skin";
        }
    }
}

// The pose of a tree: every node's position, scale, rotation, opacity and visibility, in order.
std::vector<float> pose(const Node& node) {
    // Seven numbers per node, parent before children, so a tree of 10 nodes gives 70. Two poses of
    // an unchanged tree line up index by index and can be compared as whole vectors.
    std::vector<float> values = {node.position().x, node.position().y, node.scaleX(), node.scaleY(),
                                 node.rotation(), static_cast<float>(node.opacity()),
                                 node.isVisible() ? 1.f : 0.f};
    for (const auto& child : node.children()) {
        std::vector<float> below = pose(*child);
        values.insert(values.end(), below.begin(), below.end());
    }
    return values;
}

TEST_F(AssetSet, EveryRigAnimationMovesTheRig) {
    for (const char* rig : {"girlSkeleton.csb", "pony1Skeleton.csb", "pony2Skeleton.csb"}) {
        auto node = Layout::createNode(rig);
        auto timeline = Layout::createTimeline(rig);
        node->runAction(timeline);
        ASSERT_FALSE(timeline->animationNames().empty()) << rig;
        for (const auto& animation : timeline->animationNames()) {
            timeline->play(animation, false);
            const int first = timeline->currentFrame();
            // Taken after play() has put the rig into the animation, so that the comparison is
            // with this animation's own start and not with the pose left by the previous one.
            const std::vector<float> start = pose(*node);
            bool moved = false;
            // Leaving the animation's range ends its name: stop there.
            for (int frame = first; !moved && timeline->currentAnimation() == animation; ++frame) {
                timeline->gotoFrameAndPause(frame);
                // The comparison is exact, so the smallest change in one value of one node is
                // enough and ends the search. A change that pose() does not record, such as
                // another picture on a sprite, does not count as movement.
                moved = pose(*node) != start;
            }
            EXPECT_TRUE(moved) << rig << ": " << animation << " moves nothing";
        }
    }
}

}  // namespace
}  // namespace tulip::testing
