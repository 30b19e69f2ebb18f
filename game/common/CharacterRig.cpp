#include "game/common/CharacterRig.h"

#include <vector>

#include "engine/core/action.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"

namespace {

struct IdleStep {
    const char* animation;
    double waitAfter;
};

// A wait of 0 s lasts one frame: "breathAnim" takes over from "eyeBlink" on the next frame.
const std::vector<IdleStep>& stepsOf(IdleLoop loop) {
    static const std::vector<IdleStep> princessLong = {
        {"starShineAnim", 5}, {"parseAnim", 2}, {"smileAnim", 2}, {"breathAnim", 2}};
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

}  // namespace

CharacterRig::CharacterRig(std::shared_ptr<tulip::Node> node, std::shared_ptr<tulip::Timeline> timeline)
    : node_(std::move(node)), timeline_(std::move(timeline)) {
    if (node_ && timeline_) node_->runAction(timeline_);
}

CharacterRig CharacterRig::create(const std::string& file) {
    return CharacterRig(tulip::Layout::createNode(file), tulip::Layout::createTimeline(file));
}

CharacterRig CharacterRig::attach(tulip::Node* child, const std::string& file) {
    if (!child) return {};
    return CharacterRig(child->sharedFromThis(), tulip::Layout::createTimeline(file));
}

void CharacterRig::play(const std::string& animation, bool loop) const {
    if (timeline_) timeline_->play(animation, loop);
}

void CharacterRig::startIdleLoop(IdleLoop loop) const {
    if (!node_ || !timeline_) return;
    std::vector<tulip::ActionPtr> steps;
    for (const IdleStep& step : stepsOf(loop)) {
        if (step.animation) {
            std::string name = step.animation;
            steps.push_back(tulip::call([timeline = timeline_, name] { timeline->play(name, false); }));
        }
        steps.push_back(tulip::wait(step.waitAfter));
    }
    auto action = tulip::repeatForever(tulip::sequence(std::move(steps)));
    action->setTag(kIdleLoopTag);
    node_->runAction(action);
}

void CharacterRig::stopIdleLoop() const {
    if (node_) node_->stopActionByTag(kIdleLoopTag);
}

tulip::Node* findAlongPath(tulip::Node* root, const std::string& path, const std::string& where) {
    tulip::Node* node = root;
    size_t start = 0;
    while (node && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        node = node->getChildByName(name);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (!node) tulip::reportMissing("bone", path, where);
    return node;
}
