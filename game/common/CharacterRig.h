// Character rigs: the princess and pony skeletons with the timeline of their rig file, the idle
// loops that keep them alive, and look-ups along bone paths ("mainBone/headBone/lenzBone/lenz").
// Depends on the engine's layouts, timelines and actions.
#pragma once

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/layout/timeline.h"

enum class IdleLoop { PrincessLong, PrincessShort, PonyWithJump, PonyWithoutJump, SecondPony };

class CharacterRig {
public:
    static constexpr const char* kPrincessFile = "girlSkeleton.csb";
    static constexpr const char* kPonyFile = "pony1Skeleton.csb";
    static constexpr const char* kSecondPonyFile = "pony2Skeleton.csb";
    // Tag of the idle loop action on the rig node.
    static constexpr int kIdleLoopTag = 7001;

    CharacterRig() = default;
    // A new rig node from its file, with the file's timeline running on it; the scene adds node().
    static CharacterRig create(const std::string& file);
    // A rig that is already a child of a scene layout: the file's timeline runs on it.
    static CharacterRig attach(tulip::Node* child, const std::string& file);

    tulip::Node* node() const { return node_.get(); }
    std::shared_ptr<tulip::Node> sharedNode() const { return node_; }
    tulip::Timeline* timeline() const { return timeline_.get(); }
    // Plays a named animation of the rig once (or looped); a new play replaces the current one.
    void play(const std::string& animation, bool loop = false) const;

    // The rectangle around the rig's visible pictures, in the space of the rig's parent: a rig
    // node has no size of its own, so its bounding box is only the point it stands on.
    tulip::Rect bounds() const;

    // Runs the loop on the rig node, forever (until the scene goes or stopIdleLoop).
    void startIdleLoop(IdleLoop loop) const;
    void stopIdleLoop() const;

private:
    CharacterRig(std::shared_ptr<tulip::Node> node, std::shared_ptr<tulip::Timeline> timeline);
    std::shared_ptr<tulip::Node> node_;
    std::shared_ptr<tulip::Timeline> timeline_;
};

// The node at a path of child names separated by "/", starting below root. Reports a missing
// bone (or the kind given, with where) and gives nothing when a step is not found.
tulip::Node* findAlongPath(tulip::Node* root, const std::string& path, const std::string& where,
                           const char* kind = "bone");
