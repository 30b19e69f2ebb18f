/*
 * Pairs a skeleton node with the timeline of its file and drives both. The timeline runs as an
 * action on the node; play picks the animation it shows, and an idle loop is a second, tagged
 * action that calls play on a schedule. Copies of a rig share the same node and timeline, so an
 * animation started through one copy shows for all. A rig without a node or timeline is allowed,
 * and the methods then skip what they cannot do. findAlongPath stands apart and works on any node
 * tree.
 */
#include "game/common/CharacterRig.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/action.h"
#include "engine/layout/layout.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace {

// A null animation makes the step a plain pause. waitAfter counts from the start of the animation,
// so an animation that runs longer than its wait is replaced by the next one.
struct IdleStep {
    const char* animation;
    double waitAfter;
};

// A wait of 0 s lasts one frame: "breathAnim" takes over from "eyeBlink" on the next frame.
const std::vector<IdleStep>& stepsOf(IdleLoop loop) {
    // One round takes the sum of the waits: 5 + 2 + 2 + 2 = 11 s.
    static const std::vector<IdleStep> princessLong = {
        {"starShineAnim", 5}, {"parseAnim", 2}, {"smileAnim", 2}, {"breathAnim", 2}};
    // Each round opens with a 2 s pause, so nothing new is played right after the loop starts.
    static const std::vector<IdleStep> princessShort = {{nullptr, 2}, {"smileAnim", 2}, {"breathAnim", 2}};
    static const std::vector<IdleStep> ponyWithJump = {
        {"frontLegAnim", 2}, {"jumpAnim", 1}, {"hairPieceAnim", 2}, {"eyeBlink", 0}, {"breathAnim", 1}};
    static const std::vector<IdleStep> ponyWithoutJump = {
        {"frontLegAnim", 2}, {"hairPieceAnim", 2}, {"eyeBlink", 0}, {"breathAnim", 1}};
    static const std::vector<IdleStep> secondPony = {{"LegAnim", 3}, {"micsAnim", 3}};
    switch (loop) {
        case IdleLoop::PrincessLong: return princessLong;
        case IdleLoop::PrincessShort: return princessShort;
        case IdleLoop::PonyWithJump: return ponyWithJump;
        case IdleLoop::PonyWithoutJump: return ponyWithoutJump;
        case IdleLoop::SecondPony: return secondPony;
    }
    return secondPony;
}

tulip::Rect unite(const tulip::Rect& a, const tulip::Rect& b) {
    float minX = std::min(a.minX(), b.minX());
    float minY = std::min(a.minY(), b.minY());
    return {minX, minY, std::max(a.maxX(), b.maxX()) - minX, std::max(a.maxY(), b.maxY()) - minY};
}

// Grows the box by every visible picture at or below the node; toSpace carries the node's parent
// space into the space the box is in.
void growByPictures(const tulip::Node& node, const tulip::Affine& toSpace, std::optional<tulip::Rect>& box) {
    // A hidden node takes its whole subtree out of the box, even children that are themselves
    // visible.
    if (!node.isVisible()) return;
    tulip::Affine transform = toSpace * node.nodeToParentTransform();
    tulip::Size size = node.contentSize();
    // Plain nodes and bones add no area of their own; they only pass their transform on to their
    // children.
    if (dynamic_cast<const tulip::Sprite*>(&node) && size.width > 0 && size.height > 0) {
        tulip::Rect picture = transform.applyToRect({0, 0, size.width, size.height});
        // The first picture becomes the box as it is. Starting from a zero rectangle instead would
        // always pull the point (0, 0) into the result.
        box = box ? unite(*box, picture) : picture;
    }
    for (const auto& child : node.children()) growByPictures(*child, transform, box);
}

}  // namespace

CharacterRig::CharacterRig(std::shared_ptr<tulip::Node> node, std::shared_ptr<tulip::Timeline> timeline)
    : node_(std::move(node)), timeline_(std::move(timeline)) {
    if (node_ && timeline_) node_->runAction(timeline_);
}

CharacterRig CharacterRig::create(const std::string& file) {
    return CharacterRig(tulip::Layout::createNode(file), tulip::Layout::createTimeline(file));
}

CharacterRig CharacterRig::attach(tulip::Node* child, const std::string& file) {
    // The empty rig returned here can be used like any other: play and the idle loops do nothing
    // on it, and bounds gives an empty rectangle.
    if (!child) return {};
    return CharacterRig(child->sharedFromThis(), tulip::Layout::createTimeline(file));
}

void CharacterRig::play(const std::string& animation, bool loop) const {
    if (timeline_) timeline_->play(animation, loop);
}

tulip::Rect CharacterRig::bounds() const {
    if (!node_) return {};
    std::optional<tulip::Rect> box;
    growByPictures(*node_, tulip::Affine::identity(), box);
    // With no visible picture, for example when the rig itself is hidden, the node's own bounding
    // box is given instead.
    return box.value_or(node_->boundingBox());
}

void CharacterRig::startIdleLoop(IdleLoop loop) const {
    if (!node_ || !timeline_) return;
    std::vector<tulip::ActionPtr> steps;
    for (const IdleStep& step : stepsOf(loop)) {
        if (step.animation) {
            std::string name = step.animation;
            // Timeline and name are captured by value, so the loop does not depend on this
            // CharacterRig object staying alive.
            steps.push_back(tulip::call([timeline = timeline_, name] { timeline->play(name, false); }));
        }
        steps.push_back(tulip::wait(step.waitAfter));
    }
    auto action = tulip::repeatForever(tulip::sequence(std::move(steps)));
    // A loop that is already running is not stopped here. Call stopIdleLoop before changing loops,
    // or both will switch animations on the same timeline.
    action->setTag(kIdleLoopTag);
    node_->runAction(action);
}

void CharacterRig::stopIdleLoop() const {
    // Ends only the schedule; the animation being played is not stopped here.
    if (node_) node_->stopActionByTag(kIdleLoopTag);
}

tulip::Node* findAlongPath(tulip::Node* root, const std::string& path, const std::string& where, const char* kind) {
    tulip::Node* node = root;
    size_t start = 0;
    // For "mainBone/headBone" the first pass finds the slash at 8 and looks up "mainBone", then
    // the second starts at 9, finds no slash, looks up "headBone" and leaves. A failed step makes
    // node null and ends the loop, and a null root is reported in the same way.
    while (node && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        node = node->getChildByName(name);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (!node) tulip::reportMissing(kind, path, where);
    return node;
}
