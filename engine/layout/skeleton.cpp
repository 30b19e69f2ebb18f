/*
 * Gives bones their look-up and switching of skins, and skeletons their look-up of bones. Skins
 * are found by type among a bone's direct children on every call, so nothing needs updating when
 * children change. The pointers returned are borrowed from the tree.
 */
#include "engine/layout/skeleton.h"

#include "engine/render/texture.h"

namespace tulip {

std::shared_ptr<Skin> Skin::create(const std::string& picture) {
    auto skin = Node::create<Skin>();
    skin->setAnchorPoint({0.5f, 0.5f});
    if (!picture.empty()) skin->assign(TextureCache::instance().get(picture), picture);
    return skin;
}

std::vector<Skin*> Bone::skins() const {
    std::vector<Skin*> found;
    for (auto& child : children())
        if (auto* skin = dynamic_cast<Skin*>(child.get())) found.push_back(skin);
    return found;
}

Skin* Bone::skin(const std::string& name) const {
    for (Skin* candidate : skins())
        if (candidate->name() == name) return candidate;
    return nullptr;
}

// The skin is looked up before anything is hidden, so an unknown name leaves the bone looking as
// it did.
bool Bone::displaySkin(const std::string& name, bool hideOthers) {
    Skin* shown = skin(name);
    if (!shown) {
        reportMissing("child", name, "bone " + this->name());
        return false;
    }
    shown->setVisible(true);
    if (hideOthers)
        for (Skin* other : skins())
            if (other != shown) other->setVisible(false);
    return true;
}

namespace {

// A bone is tested before its descendants, and a whole branch before the next sibling, so with
// duplicate names the first in that order wins. The search also passes through nodes that are not
// bones.
Bone* findBone(const Node& node, const std::string& name) {
    for (Node* child : node.sortedChildren()) {
        auto* bone = dynamic_cast<Bone*>(child);
        if (bone && bone->name() == name) return bone;
        if (Bone* found = findBone(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

Bone* SkeletonNode::getBoneNode(const std::string& name) const {
    Bone* bone = findBone(*this, name);
    if (!bone) reportMissing("bone", name, "skeleton " + this->name());
    return bone;
}

}  // namespace tulip
