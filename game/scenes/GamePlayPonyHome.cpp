/*
 * Walks through a fixed list of building tasks, one open at a time. openNext takes the next entry
 * of tasks() and makes its node ready. A tool is dragged out of the grid (pickUpTool, touchMoved,
 * dropTool), while the other kinds are tapped (onTapped); both ways close the task, start its
 * animation and run the steps from afterDrop or afterTap, which open the following task. openTask_
 * is empty in between, so touches during an animation start nothing. Tapping the floor is the last
 * task and ends the level.
 */
#include "game/scenes/GamePlayPonyHome.h"

#include <string>

#include "game/common/ScreenScene.h"
#include "game/scenes/PonyHouseCast.h"

using tulip::Vec2;
using tulip::call;
using tulip::wait;

namespace {

const SceneLook kLook{
    .layoutFile = "GamePlayPonyHouse.csb",
    .nextButton = {170, 70},
    .homeButton = {70, 70},
    .soundButton = {900, 570},
    .layoutZ = 2,
    .createdPrincess = kPonyHousePrincess,
    .createdPony = kPonyHousePony,
    .createdLoopDelay = 1,
    .visit = Visit{{800, 96}, {1800, 96}, 1, 0.5},
};

constexpr const char* kPopupFile = "houseMakePopUp.csb";
constexpr const char* kTickFile = "houseMakingTick.csb";
constexpr Vec2 kTickPosition{308, 90};
constexpr double kPopupAfterTick = 2;
constexpr int kPopupZ = 3;

// The grid slides away while a tool is used and comes back for the next one.
constexpr const char* kGrid = "grid";
constexpr Vec2 kGridHome{57.13f, 347};
constexpr Vec2 kGridAway{-200, 353};
constexpr double kGridSeconds = 0.5;
constexpr int kGridFrontZ = 5;
// A tool is used once the finger carries it right of this line.
constexpr float kDropLine = 300;

constexpr double kVisitSeconds = 2;

// The planks wait off stage on the right, each at the height of its place.
constexpr float kPlankWaitingX = 1200;
// Where bringPlank takes a plank for the player to tap; the tap then sends it to its own place.
constexpr Vec2 kPickUpSpot{450, 300};
constexpr double kPlankBringSeconds = 0.5;
constexpr double kPlaceSeconds = 1;
// The roof is shown at this size while it waits for its tap, which sets it back to full scale.
constexpr float kShownRoofScale = 0.15f;

const char* const kStartVoice = "sounds/making-pony-home/speaking/start.mp3";
const char* const kWantHouseVoice = "sounds/playPopUp/i_want_to_Make_House.mp3";
const char* const kDiggingVoice = "sounds/making-pony-home/speaking/digging.mp3";
const char* const kMudSound = "sounds/making-pony-home/dig-mud-1.mp3";
const char* const kPlacedSound = "sounds/making-pony-home/apply-on-position.mp3";
const char* const kNailSound = "sounds/making-pony-home/nail.mp3";
const char* const kHammerVoice = "sounds/making-pony-home/speaking/hammer-use-while.mp3";
const char* const kHammerSound = "sounds/making-pony-home/Hammer Sounds.mp3";
const char* const kFloorSound = "sounds/making-pony-home/when-nails-done.mp3";
const char* const kAtLastVoice = "sounds/making-pony-home/speaking/at-last.mp3";

// The tools in the order the grid offers them.
enum ToolId : size_t { kDiggerTool, kPlankTool, kNailTool, kHammerTool, kDecorTool, kFloorTool };

struct Tool {
    const char* node;
    const char* voice;  // when it is picked up
};

// Listed in the order of ToolId, since the same number indexes this table, tools_ and carried_. A
// null voice leaves just the selection sound at pick-up.
constexpr Tool kTools[GamePlayPonyHome::kToolCount] = {
    {"btn0", nullptr},
    {"btn1", "sounds/making-pony-home/speaking/place-wood.mp3"},
    {"btn2", "sounds/making-pony-home/speaking/nails.mp3"},
    {"btn3", nullptr},
    {"btn4", "sounds/decorate-room/speaking/0.mp3"},
    {"btn5", nullptr},
};

// Names of layout children, shown together when the nail tool is used.
const char* const kNails[] = {"n1", "na1", "nai1", "nail1", "naile1"};
constexpr const char* kDigAnimations[GamePlayPonyHome::kDigCount] = {"digging1", "digging2", "digging3"};
constexpr const char* kHammerAnimations[GamePlayPonyHome::kHammerCount] = {"hammer1", "hammer2", "hammer3"};

struct Decoration {
    const char* node;
    Vec2 appear;
    const char* voice;  // when it is tapped
};

// The roof first, then the decorations, each shown when its task opens; the tap sends it to
// where its layout node stands.
constexpr Decoration kDecorations[GamePlayPonyHome::kDecorationCount] = {
    {"roof", {570, 200}, "sounds/making-pony-home/speaking/roof.mp3"},
    {"dryGrass", {480, 200}, "sounds/decorate-room/speaking/1.mp3"},
    {"door1", {480, 200}, "sounds/decorate-room/speaking/2.mp3"},
    {"door2", {480, 200}, "sounds/decorate-room/speaking/3.mp3"},
    {"window", {480, 200}, "sounds/decorate-room/speaking/4.mp3"},
    {"tree", {480, 100}, "sounds/decorate-room/speaking/5.mp3"},
    {"ponyDress", {480, 100}, "sounds/decorate-room/speaking/6.mp3"},
    {"lamps", {480, 100}, "sounds/decorate-room/speaking/0.mp3"},
    {"ponyGrass", {480, 100}, "sounds/decorate-room/speaking/1.mp3"},
    {"title", {530, 100}, "sounds/decorate-room/speaking/2.mp3"},
};

// The mud nodes are numbered from 1, so the names run from mud1 to mud12.
constexpr size_t kMudCount = 12;

using Kind = GamePlayPonyHome::Kind;
using Task = GamePlayPonyHome::Task;

}  // namespace

const std::array<Task, GamePlayPonyHome::kTaskCount>& GamePlayPonyHome::tasks() {
    // Built once, at the first call. Callers may keep references to its entries, as touchBegan
    // does, because the list lives until the program ends and is not changed.
    static const std::array<Task, kTaskCount> order = [] {
        std::array<Task, kTaskCount> list{};
        size_t n = 0;
        auto add = [&](Kind kind, size_t count) {
            for (size_t i = 0; i < count; ++i) list[n++] = {kind, i};
        };
        // The number is a ToolId.
        auto tool = [&](size_t k) { list[n++] = {Kind::Tool, k}; };
        // The comma runs the two calls from left to right, which fixes the order: the digger tool
        // takes entry 0 and the first dig entry 1. The tools and counts added here must sum to
        // kTaskCount; with a smaller array the writes would run past its end, with a larger one
        // default entries would remain at the back.
        tool(0), add(Kind::Dig, kDigCount);
        tool(1), add(Kind::Plank, kPlankCount);
        tool(2), tool(3), add(Kind::Hammer, kHammerCount);
        tool(4), add(Kind::Decoration, kDecorationCount);
        tool(5), add(Kind::Floor, 1);
        return list;
    }();
    return order;
}

GamePlayPonyHome::GamePlayPonyHome() : ActivityScene("GamePlayPonyHome", kLook) {}

std::shared_ptr<GamePlayPonyHome> GamePlayPonyHome::create() { return tulip::Node::create<GamePlayPonyHome>(); }

std::shared_ptr<tulip::Scene> GamePlayPonyHome::createScene() {
    return sceneWith<GamePlayPonyHome>(SceneKind::Physics);
}

// The layout shows the finished house: each plank is taken from its place to wait off stage,
// and each decoration, hidden until its task opens, remembers where it goes.
void GamePlayPonyHome::setUpScene() {
    grid_ = layoutChild(kGrid);
    // The tools are children of the grid, so their homes are positions in the grid's space and
    // stay right while the grid slides.
    for (size_t k = 0; k < kToolCount; ++k) {
        tools_[k] = grid_ ? grid_->getChildByName(kTools[k].node) : nullptr;
        if (tools_[k]) toolHomes_[k] = tools_[k]->position();
        else tulip::reportMissing("child", std::string(kGrid) + "/" + kTools[k].node, kLook.layoutFile);
    }
    // Index 0 is the node w1. Its place has to be read before it is moved, because the layout is
    // where that place comes from.
    for (size_t i = 0; i < kPlankCount; ++i) {
        // Appending, not "w" + number: GCC 12 at -O3 warns falsely about the concatenation.
        planks_[i] = layoutChild(std::string("w").append(std::to_string(i + 1)));
        if (!planks_[i]) continue;
        plankPlaces_[i] = planks_[i]->position();
        planks_[i]->setPosition(kPlankWaitingX, plankPlaces_[i].y);
    }
    for (size_t i = 0; i < kDecorationCount; ++i) {
        decorations_[i] = layoutChild(kDecorations[i].node);
        if (decorations_[i]) decorationPlaces_[i] = decorations_[i]->position();
    }
    digger_ = layoutChild("digger");
    hammer_ = layoutChild("hammar");
    floor_ = layoutChild("floor");
}

// The popup has to be loaded before openScene asks it to speak; until then it rests on its first
// frame.
void GamePlayPonyHome::enterScene() {
    popup_ = SpeechPopup::load(this, kPopupFile, kPopupZ);
    if (popup_.timeline()) popup_.timeline()->gotoFrameAndPause(0);
}

// The popup closes after 4 seconds, and half a second later openNext opens the first entry, the
// digger tool.
void GamePlayPonyHome::openScene() {
    runSteps({
        call([this] { popup_.speak(*this, kWantHouseVoice); }),
        wait(4), call([this] { popup_.close(); }),
        wait(0.5), call([this] {
            playEffect(kStartVoice);
            openNext();
        }),
    });
}

void GamePlayPonyHome::touchBegan(Vec2 p) {
    // Nothing is open while a task's steps run, so a tap then is ignored.
    if (!openTask_) return;
    const Task& task = tasks()[*openTask_];
    if (task.kind == Kind::Tool) {
        // A tool's own bounding box is in the grid's space, while the touch point is not, so
        // getChildRect is used here instead of the plain box that serves the other targets.
        if (tools_[task.index] && getChildRect(grid_, tools_[task.index]).containsPoint(p)) pickUpTool(task.index);
    } else if (tulip::Node* target = tapTarget(task); target && target->boundingBox().containsPoint(p)) {
        onTapped(task);
    }
}

// onTapped is reached only after this has given a node that is not null, so it uses the result
// without a check. Tools give null because they are dragged and not tapped.
tulip::Node* GamePlayPonyHome::tapTarget(const Task& task) const {
    switch (task.kind) {
        case Kind::Tool: return nullptr;
        case Kind::Dig: return digger_;
        case Kind::Plank: return planks_[task.index];
        case Kind::Hammer: return hammer_;
        case Kind::Decoration: return decorations_[task.index];
        case Kind::Floor: return floor_;
    }
    return nullptr;
}

// touchBegan has already checked that the tool exists. The task stays open, so a tool that went
// home can be picked up again.
void GamePlayPonyHome::pickUpTool(size_t tool) {
    playEffect(kSelectionSound);
    if (kTools[tool].voice) playEffect(kTools[tool].voice);
    showHintHand(true);
    tools_[tool]->stopAllActions();
    carried_[tool] = true;
}

// The carried tool stays under the finger: the point is taken into the grid's space, whose
// origin is not the layer's. Whether the tool is used depends on the finger alone.
void GamePlayPonyHome::touchMoved(Vec2 p) {
    for (size_t k = 0; k < kToolCount; ++k) {
        if (!carried_[k]) continue;
        tools_[k]->setPosition(grid_->convertToNodeSpace(convertToWorldSpace(p)));
        // The line itself does not count: a finger at 300 still carries the tool, at 301 it uses
        // it. dropTool clears the flag, so this happens once for a tool and a later touchEnded
        // leaves it alone.
        if (p.x > kDropLine) dropTool(k);
    }
}

// A tool let go short of the line goes home and bobs, and stays carried: the next movement of
// any touch brings it back to the finger.
void GamePlayPonyHome::touchEnded(Vec2) {
    for (size_t k = 0; k < kToolCount; ++k) {
        if (!carried_[k]) continue;
        showHintHand(false);
        returnBob(tools_[k]);
        tools_[k]->setPosition(toolHomes_[k]);
    }
}

// Does what must happen at the moment of the drop; what has to wait for it is in afterDrop. The
// used tool is hidden for the rest of the scene.
void GamePlayPonyHome::dropTool(size_t tool) {
    carried_[tool] = false;
    openTask_.reset();
    clearExpectedMove();
    showHintHand(false);
    tools_[tool]->setVisible(false);
    if (grid_) grid_->runAction(tulip::moveTo(kGridSeconds, kGridAway));
    switch (tool) {
        case kDiggerTool: playLayoutAnimation("diggerCome"); break;
        // The plank travels for half a second, the same time afterDrop waits, so its task opens as
        // it arrives.
        case kPlankTool: bringPlank(0); break;
        case kHammerTool: playLayoutAnimation("hammerCome"); break;
        case kDecorTool: showNode("homeBack", true); break;
        case kFloorTool:
            playEffect(kFloorSound);
            showNode("floor", true);
            break;
        default: break;
    }
    runSteps(afterDrop(tool));
}

// The steps differ mainly in what the next task needs: a waiting time for the animation, the grid
// for another tool, or a node prepared before it is shown.
std::vector<tulip::ActionPtr> GamePlayPonyHome::afterDrop(size_t tool) {
    switch (tool) {
        case kDiggerTool:
            return {wait(1), call([this] {
                        openNext();
                        complete();
                    })};
        case kPlankTool:
            return {wait(0.5), call([this] {
                        openNext(5);
                        complete();
                    })};
        // The hammer tool follows the nails directly in the list, so the grid has to come back
        // with no tapping task in between.
        case kNailTool:
            return {wait(0.5), call([this] {
                        playEffect(kNailSound);
                        for (const char* nail : kNails) showNode(nail, true);
                        openNext(5);
                        gridBack();
                        complete();
                    })};
        case kHammerTool:
            return {wait(0), call([this] {
                        openNext(5);
                        gridBack();
                        complete();
                    })};
        case kDecorTool:
            return {wait(0.5), call([this] {
                        // The roof is decoration 0. It is made small before openNext makes it
                        // visible, so it is not seen at full size first.
                        if (decorations_[0]) decorations_[0]->setScale(kShownRoofScale);
                        openNext(5);
                        complete();
                    })};
        default:
            return {wait(0.5), call([this] {
                        // The floor opens without a bob; the pointing hand shows it instead, until
                        // the tap hides that hand.
                        openNext(0);
                        showNode("handPointing1", true);
                        complete();
                    })};
    }
}

void GamePlayPonyHome::onTapped(const Task& task) {
    // Closed at once, so a second tap on the same node does nothing until openNext has run again.
    openTask_.reset();
    clearExpectedMove();
    tulip::Node* target = tapTarget(task);
    switch (task.kind) {
        case Kind::Dig: dig(task.index); break;
        case Kind::Plank:
            playEffect(kSelectionSound);
            // Ends the bob, and also the trip to the pick-up spot if the plank is tapped on its
            // way; otherwise that move would pull against the one to its place.
            target->stopAllActions();
            target->runAction(tulip::easeElasticInOut(tulip::moveTo(kPlaceSeconds, plankPlaces_[task.index])));
            break;
        case Kind::Hammer: strike(task.index); break;
        case Kind::Decoration:
            playEffect(kSelectionSound);
            target->stopAllActions();
            // Matters for the roof, which was shown at 0.15 of its size.
            target->setScale(1);
            playEffect(kDecorations[task.index].voice);
            target->runAction(tulip::easeElasticInOut(tulip::moveTo(kPlaceSeconds, decorationPlaces_[task.index])));
            break;
        // The last task has no next one to open: the pony's visit leads to the level's end, and
        // the return skips afterTap.
        case Kind::Floor:
            playEffect(kSelectionSound);
            playEffect(kAtLastVoice);
            showNode("handPointing1", false);
            for (size_t i = 1; i <= kMudCount; ++i) showNode("mud" + std::to_string(i), false);
            visitNow(pony(), kVisitSeconds, [this] { endWithLevelUp(kTickFile, kTickPosition, kPopupAfterTick); });
            return;
        case Kind::Tool: return;
    }
    runSteps(afterTap(task));
}

// The first dig starts its sounds before the selection sound, the later ones after their
// animation; the second also takes the empty grid away.
void GamePlayPonyHome::dig(size_t index) {
    // afterTap stops the effects 6 seconds later, so whatever of these still sounds ends with the
    // dig.
    auto sounds = [this] {
        playEffect(kDiggingVoice);
        playEffect(kMudSound, true);
    };
    if (index == 0) sounds();
    playEffect(kSelectionSound);
    digger_->stopAllActions();
    // Hidden here, the grid is shown again by afterTap after the last dig, before it slides back
    // in.
    if (index == 1 && grid_) grid_->setVisible(false);
    playLayoutAnimation(kDigAnimations[index]);
    if (index > 0) sounds();
}

// The first strike and the later ones play the same sounds; what differs is whether the voice and
// the hammer come before or after the animation starts.
void GamePlayPonyHome::strike(size_t index) {
    if (index == 0) playEffect(kHammerVoice);
    playEffect(kSelectionSound);
    hammer_->stopAllActions();
    if (index == 0) playEffect(kHammerSound);
    playLayoutAnimation(kHammerAnimations[index]);
    if (index > 0) {
        playEffect(kHammerVoice);
        playEffect(kHammerSound);
    }
}

// While more of the same kind follow, the steps just open the next one. The last of a kind also
// has a character visit and, where a tool is next, brings the grid back. With three digs, indexes
// 0 and 1 take the short way and index 2 the long one.
std::vector<tulip::ActionPtr> GamePlayPonyHome::afterTap(const Task& task) {
    switch (task.kind) {
        case Kind::Dig:
            if (task.index + 1 < kDigCount)
                return {wait(6), call([this] {
                            stopAllEffect();
                            openNext();
                            complete();
                        })};
            return {
                wait(6), call([this] {
                    stopAllEffect();
                    if (grid_) {
                        // The grid is raised to the front before it slides in with the plank tool,
                        // which opens from the callback given to the pony's visit.
                        grid_->setLocalZOrder(kGridFrontZ);
                        grid_->setVisible(true);
                    }
                    gridBack();
                    complete();
                }),
                wait(0.5), visit(pony(), kVisitSeconds, [this] { openNext(); }),
            };
        case Kind::Plank:
            // The next index is copied into the step, because the step runs a second later, after
            // this call has returned.
            if (task.index + 1 < kPlankCount)
                return {wait(kPlaceSeconds), call([this, next = task.index + 1] {
                            playEffect(kPlacedSound);
                            openNext();
                            bringPlank(next);
                            complete();
                        })};
            // After the last plank the princess visits, and her callback brings the grid back and
            // opens the nail tool.
            return {
                wait(kPlaceSeconds), visit(princess(), kVisitSeconds, [this] {
                    gridBack();
                    openNext();
                    complete();
                }),
            };
        case Kind::Hammer:
            if (task.index + 1 < kHammerCount)
                return {wait(1), call([this] {
                            openNext();
                            complete();
                        })};
            // After the last strike it is the pony who visits before the decorating tool opens.
            return {
                wait(1), visit(pony(), kVisitSeconds, [this] {
                    gridBack();
                    openNext();
                    complete();
                }),
            };
        case Kind::Decoration:
            if (task.index + 1 < kDecorationCount)
                return {wait(kPlaceSeconds), call([this] {
                            openNext();
                            complete();
                        })};
            // The last decoration is followed by the floor tool, so the grid is needed once more.
            return {
                wait(kPlaceSeconds), visit(princess(), kVisitSeconds, [this] {
                    openNext();
                    gridBack();
                    complete();
                }),
            };
        case Kind::Floor:
        case Kind::Tool: break;
    }
    // Floor and tool tasks do not get here, since onTapped returns early for both.
    return {};
}

// A decoration shows at its appear position when its task opens; a bob of 0 opens without one.
void GamePlayPonyHome::openNext(float bob) {
    // Past the end of the list nothing opens and openTask_ stays as it is.
    if (nextTask_ >= kTaskCount) return;
    size_t index = nextTask_++;
    openTask_ = index;
    const Task& task = tasks()[index];
    // Tools need their own lookup because tapTarget gives null for them.
    tulip::Node* node = task.kind == Kind::Tool ? tools_[task.index] : tapTarget(task);
    if (!node) return;
    // A tool is used once it is carried over the drop line, well short of the layout's middle.
    expectMove(task.kind == Kind::Tool ? ExpectedMove::drag(node, layout()) : ExpectedMove::tap(node));
    // The node's layout position was saved in setUpScene, so it can be moved here without losing
    // the place the tap sends it to.
    if (task.kind == Kind::Decoration) {
        node->setPosition(kDecorations[task.index].appear);
        node->setVisible(true);
    }
    if (bob > 0) shakeNode(node, 0, bob, 0.3f);
}

void GamePlayPonyHome::bringPlank(size_t index) const {
    if (planks_[index]) planks_[index]->runAction(tulip::easeElasticInOut(tulip::moveTo(kPlankBringSeconds, kPickUpSpot)));
}

// A name the layout lacks is passed over.
void GamePlayPonyHome::showNode(const std::string& name, bool visible) const {
    if (tulip::Node* node = layoutChild(name)) node->setVisible(visible);
}

void GamePlayPonyHome::gridBack() const {
    if (grid_) grid_->runAction(tulip::moveTo(kGridSeconds, kGridHome));
}
