/*
 * Remembers each lens with its resting place, then turns the lenses toward a point or puts them
 * back, skipping those whose nodes have gone.
 */
#include "game/common/EyeLenses.h"

#include "game/common/Animations.h"
#include "game/common/CharacterRig.h"

tulip::Node* EyeLenses::add(tulip::Node* rig, const std::string& bonePath, const std::string& where) {
    tulip::Node* lens = findAlongPath(rig, bonePath, where);
    // The current position becomes home, so add lenses before anything moves them.
    if (lens) lenses_.push_back({lens->sharedFromThis(), lens->position()});
    return lens;
}

void EyeLenses::follow(tulip::Vec2 point) const {
    for (const Lens& lens : lenses_)
        if (auto node = lens.node.lock()) Animations::iMover(factor_, node.get(), lens.home, point);
}

void EyeLenses::goHome() const {
    for (const Lens& lens : lenses_)
        if (auto node = lens.node.lock()) node->setPosition(lens.home);
}
