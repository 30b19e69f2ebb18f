/*
 * Builds the node tree by walking the specs recursively. For each spec, build makes the node, lays
 * the spec's fields over it, then builds and attaches the children. A File entry goes through
 * nested, which loads the other file and re-enters buildFile, so one TreeBuilder spans all the
 * files of a tree. Its files_ stack holds the chain of files currently open and is what the depth
 * and cycle checks look at.
 */
#include "engine/layout/node_builder.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/layout/skeleton.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"

namespace tulip {

namespace {

// Nested file references deeper than this are taken for a mistake.
constexpr size_t kMaxFileDepth = 16;

// Only fields present in the spec are set, so a nested file's root keeps its own values wherever
// the referring entry is silent.
void applyFields(Node& node, const NodeSpec& spec) {
    if (!spec.name.empty()) node.setName(spec.name);
    if (spec.size) node.setContentSize(*spec.size);
    if (spec.anchor) node.setAnchorPoint(*spec.anchor);
    if (spec.position) node.setPosition(*spec.position);
    if (spec.scale) node.setScale(spec.scale->x, spec.scale->y);
    if (spec.rotation) node.setRotation(*spec.rotation);
    if (spec.opacity) node.setOpacity(*spec.opacity);
    if (spec.visible) node.setVisible(*spec.visible);
    if (spec.z) node.setLocalZOrder(*spec.z);
    if (spec.color) node.setColor(*spec.color);
}

class TreeBuilder {
public:
    std::shared_ptr<Node> buildFile(const LayoutFile& file) {
        // Push and pop must stay paired: a path left behind would make a later sibling reference
        // to the same file look like a cycle.
        files_.push_back(file.fullPath);
        auto root = build(file.root, file);
        files_.pop_back();
        return root;
    }

private:
    std::shared_ptr<Node> build(const NodeSpec& spec, const LayoutFile& file) {
        std::shared_ptr<Node> node = spec.kind == NodeKind::File ? nested(spec, file) : make(spec);
        // Applied after nested has finished the inner root, so the referring entry wins: an inner
        // root with opacity 100 under an entry with opacity 255 ends at 255. The entry's own
        // children are then added after those of the inner file.
        applyFields(*node, spec);
        for (auto& child : spec.children) {
            auto made = build(child, file);
            // Passes on the z-order that applyFields has just given the child.
            node->addChild(made, made->localZOrder());
        }
        return node;
    }

    static std::shared_ptr<Node> make(const NodeSpec& spec) {
        switch (spec.kind) {
            case NodeKind::Sprite:
                return spec.picture.empty() ? Sprite::create() : Sprite::create(spec.picture);
            case NodeKind::Button: {
                auto button = Button::create(spec.picture, spec.pressed, spec.disabled);
                if (spec.enabled) button->setEnabled(*spec.enabled);
                return button;
            }
            case NodeKind::Skeleton: return Node::create<SkeletonNode>();
            case NodeKind::Bone: return Node::create<Bone>();
            case NodeKind::Skin: return Skin::create(spec.picture);
            case NodeKind::Particle:
                // A particle file that cannot be loaded still yields a node, so the entry's name,
                // fields and children keep their place in the tree.
                if (auto particles = ParticleSystem::create(spec.file)) return particles;
                return Node::create<Node>();
            case NodeKind::Node:
            case NodeKind::File: break;
        }
        return Node::create<Node>();
    }

    // The root of the referenced file stands in for the entry; an empty node when it cannot.
    std::shared_ptr<Node> nested(const NodeSpec& spec, const LayoutFile& file) {
        // The outermost file counts as one, so up to 16 levels of files can be nested below it;
        // the next reference is left empty.
        if (files_.size() > kMaxFileDepth) {
            log("layout %s: \"%s\" nests files deeper than %zu; left empty", file.name.c_str(), spec.file.c_str(),
                kMaxFileDepth);
            return Node::create<Node>();
        }
        auto inner = loadLayoutFile(spec.file, "layout");
        if (!inner) return Node::create<Node>();
        // Compares full paths, so a cycle is found even when the files use different names for
        // each other. Only open files are searched; using one file twice side by side is allowed.
        if (std::find(files_.begin(), files_.end(), inner->fullPath) != files_.end()) {
            log("layout %s: \"%s\" refers back to a file that includes it; left empty", file.name.c_str(),
                spec.file.c_str());
            return Node::create<Node>();
        }
        return buildFile(*inner);
    }

    std::vector<std::string> files_;  // the files being built, outermost first
};

}  // namespace

std::shared_ptr<Node> buildLayoutTree(const LayoutFile& file) {
    return TreeBuilder().buildFile(file);
}

}  // namespace tulip
