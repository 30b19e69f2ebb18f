// Skeletons: rig nodes with named bones and skins. Bones are nodes (children by name); a skin
// is a picture attached to a bone (a Sprite child of it). A bone shows one skin or several;
// displaySkin swaps which is visible. Rigs are loaded from layout files ("girlSkeleton.csb").
// Depends on node.h, sprite.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/sprite.h"

namespace tulip {

class Skin : public Sprite {
public:
    // An empty picture name gives an empty skin, until the game puts a picture on it.
    static std::shared_ptr<Skin> create(const std::string& picture = "");
    const char* typeName() const override { return "Skin"; }
};

class Bone : public Node {
public:
    const char* typeName() const override { return "Bone"; }
    std::vector<Skin*> skins() const;
    Skin* skin(const std::string& name) const;
    // Shows the named skin; hideOthers hides the bone's other skins. False when not found.
    bool displaySkin(const std::string& name, bool hideOthers);
};

class SkeletonNode : public Node {
public:
    const char* typeName() const override { return "Skeleton"; }
    // Depth-first search for a bone by name.
    Bone* getBoneNode(const std::string& name) const;
};

}  // namespace tulip
