// Eye lenses that follow the finger: each lens found along its bone path in a rig, its home
// position taken when it is added; all lenses of a scene move together with the scene's factor
// (Animations::iMover) and go home at once when the touch ends.
// Depends on Animations and CharacterRig.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/node.h"

class EyeLenses {
public:
    static constexpr const char* kPrincessLens = "mainBone/headBone/lenzBone/lenz";
    static constexpr const char* kPonyLens = "jumpBone/mainBone/headBone/lenzBone/lenz";
    static constexpr const char* kSecondPonyLens = "mainBone/headBone/lenzBone/lenz";

    explicit EyeLenses(float factor = 2.0f) : factor_(factor) {}

    // Finds the lens below the rig; where names the scene for a missing-bone report.
    tulip::Node* add(tulip::Node* rig, const std::string& bonePath, const std::string& where);
    // Each lens looks toward the point (layer space).
    void follow(tulip::Vec2 point) const;
    // Each lens back at its home position, without an action.
    void goHome() const;

    float factor() const { return factor_; }
    size_t size() const { return lenses_.size(); }

private:
    struct Lens {
        std::weak_ptr<tulip::Node> node;
        tulip::Vec2 home;
    };
    float factor_;
    std::vector<Lens> lenses_;
};
