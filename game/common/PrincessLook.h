// PrincessLook: what the child put on the princess in the dress-up of level 5 (dress, crown,
// necklace, bag, shoes), kept in the store so that the later scenes of the play-through show her
// in it. Start over forgets it. Depends on the store and on sprites found along a rig's bones.
#pragma once

#include <array>
#include <string>

#include "engine/core/node.h"

namespace PrincessLook {

// A part of the look: the folder of its pictures ("<folder><item>.png") and its bone in the rig.
struct Part {
    const char* folder;
    const char* bone;
};
inline constexpr std::array<Part, 5> kParts = {{
    {"girlDressUp/0-dress/", "mainBone/cloth"},
    {"girlDressUp/1-crown/", "mainBone/hairBone/crown"},
    {"girlDressUp/2-neckless/", "mainBone/necklace"},
    {"girlDressUp/3-bag/", "mainBone/leftShoulderBone/leftArmBone/parse"},
    {"girlDressUp/4-shoe/", "mainBone/shoe"},
}};

void remember(int part, int item);
// Puts every remembered item on the princess rig (nothing when she wears the rig's own look).
void dress(tulip::Node* princess, const std::string& where);
void forget();

}  // namespace PrincessLook
