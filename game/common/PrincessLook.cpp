/*
 * Stores one item number per part under a key made from the part's index, and dress turns that
 * number back into a picture on the matching bone. Reordering kParts would therefore give saved
 * items to other parts.
 */
#include "game/common/PrincessLook.h"

#include <string>

#include "engine/render/sprite.h"
#include "engine/store/store.h"
#include "game/common/Animations.h"
#include "game/common/CharacterRig.h"

namespace PrincessLook {

namespace {

constexpr int kNothing = -1;
// A stored item that is no picture of its part's folder counts as nothing chosen.
constexpr int kItemsPerPart = 6;

std::string keyOf(size_t part) { return "princessLook" + std::to_string(part); }

}  // namespace

void remember(int part, int item) {
    if (part < 0 || static_cast<size_t>(part) >= kParts.size()) return;
    tulip::Store::instance().setInt(keyOf(static_cast<size_t>(part)), item);
}

void dress(tulip::Node* princess, const std::string& where) {
    if (!princess) return;
    for (size_t part = 0; part < kParts.size(); ++part) {
        int item = tulip::Store::instance().getInt(keyOf(part), kNothing);
        // Items 0 to 5 are worn; kNothing (-1), which forget writes, and 6 or more leave the rig's
        // picture untouched.
        if (item < 0 || item >= kItemsPerPart) continue;
        auto* skin = dynamic_cast<tulip::Sprite*>(findAlongPath(princess, kParts[part].bone, where));
        if (!skin) continue;
        skin->setVisible(true);
        Animations::changeTexture(skin, std::string(kParts[part].folder) + std::to_string(item) + ".png");
    }
}

void forget() {
    // Only keys that exist are reset, so forgetting an empty look writes nothing.
    for (size_t part = 0; part < kParts.size(); ++part)
        if (tulip::Store::instance().has(keyOf(part))) tulip::Store::instance().setInt(keyOf(part), kNothing);
}

}  // namespace PrincessLook
