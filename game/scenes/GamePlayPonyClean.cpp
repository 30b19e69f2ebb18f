/*
 * Runs the level as a chain of tasks, with the open one in open_ and a tool in hand marked by
 * carrying_. Tables say where a task's node lives and how it is played, so a touch on the open
 * node either picks up a tool from kCarried or plays a tap from kTaps. Moves feed the carried tool
 * until its finish method closes the task, and timed steps then open the next through openTaskNow.
 * That call records the node's home, which release and putToolAway rely on. Between tasks open_ is
 * empty, so touches during walks and animations do nothing.
 */
#include "game/scenes/GamePlayPonyClean.h"

#include <algorithm>

#include "engine/layout/layout.h"
#include "game/common/ScreenScene.h"
#include "game/scenes/PonyHouseCast.h"

using tulip::Vec2;
using tulip::call;
using tulip::wait;
using Task = GamePlayPonyClean::Task;
using Part = GamePlayPonyClean::Part;

namespace {

// hintHand stays null: the hands shown while a tool is carried are nodes of the layouts, named row
// by row in kCarried.
const SceneLook kLook{
    .layoutFile = "GamePlayClean.csb",
    .nextButton = {170, 60},
    .homeButton = {70, 60},
    .soundButton = {900, 60},
    .layoutZ = 2,
    .createdPrincess = kPonyHousePrincess,
    .createdPony = kPonyHousePony,
    .visit = Visit{{776, 160}, {1776, 160}, 1, 1},
    .hintHand = nullptr,
};

constexpr const char* kDoorFile = "GamePlayDoorRepair.csb";
constexpr const char* kRoofFile = "GamePlayRoofRepair.csb";
constexpr const char* kPopupFile = "houseCleanPopUp.csb";
constexpr const char* kTickFile = "houseCleanTick.csb";
constexpr Vec2 kTickPosition{308, 90};
constexpr int kPopupZ = 3;
// Passed to setLocalZOrder in pickUp, so it ranks the tool among the siblings under its own
// parent.
constexpr int kCarriedZ = 5;

constexpr Vec2 kAway{1100, 320};
constexpr double kAwaySeconds = 0.5;
// Where the roof's cans and nails fly to when tapped. It has nothing to do with kBasketDropLine,
// which is the height below which the house's dragged basket counts as dropped.
constexpr Vec2 kBasketDrop{627, 216};
constexpr double kToBasketSeconds = 0.5;
constexpr float kBasketDropLine = 300;
constexpr float kFullBasketScale = 1.1f;

// Rubbing: the rub sound every 30 counted moves; a layer fades (or the roof colours) by 2 per
// contact; webs and floor dust are gone below 31, dust spots stop fading at 10 and count as clean
// below 40, and the roof is coloured at 200.
constexpr int kRubsPerSound = 30;
constexpr int kRubStep = 2;
// A layer that starts at 255 is at 29 after 113 contacts (255 - 226). The gate is tested before
// fading, so contact 114 is the one that ends the task.
constexpr int kGoneBelow = 31;
constexpr int kSpotFloor = 10;
constexpr int kSpotCleanBelow = 40;
constexpr int kRoofColoured = 200;

// kDustVoice, kCleaningDone and the voices in kCarried are built from this string during static
// initialisation, which runs from top to bottom within a file. It has to stay above them.
const std::string kVoice = "sounds/pony-cleaning-house/speaking/";
const std::string kDustVoice = kVoice + "dust-clean.mp3";
const std::string kCleaningDone = kVoice + "when-cleaning-done.mp3";
const char* const kFloorBrushSound = "sounds/pony-cleaning-house/floor-brush.mp3";
const char* const kNailsVoice = "sounds/making-pony-home/speaking/nails.mp3";
const char* const kNailSound = "sounds/making-pony-home/nail.mp3";
const char* const kHammerVoice = "sounds/making-pony-home/speaking/hammer-use-while.mp3";
const char* const kHammerSound = "sounds/making-pony-home/Hammer Sounds.mp3";

size_t index(Task task) { return static_cast<size_t>(task); }
// Has no upper check: the last task would give 19, one past the tables. Only tap calls it, and the
// brush that comes last is a carried tool, so the highest result is RoofBrush, 18.
Task next(Task task) { return static_cast<Task>(index(task) + 1); }

// The same node names occur in several parts: btn0 is the basket in the house, while grid/btn0 is
// the magnifier at the door and the tiles on the roof. A name therefore means something only
// together with its part.
struct TaskRow {
    Part part;
    const char* node;  // the tool or the tapped node, below its part
    bool gridTool;     // hit with its rectangle in the close-up, not its own box
};

// In the order of GamePlayPonyClean::Task.
constexpr TaskRow kTasks[GamePlayPonyClean::kTaskCount] = {
    {Part::House, "btn0", false},      {Part::House, "btn1", false},      {Part::House, "btn2", false},
    {Part::House, "btn3", false},      {Part::House, "btn4", false},      {Part::Door, "grid/btn0", true},
    {Part::Door, "grid/btn1", true},   {Part::Door, "grid/btn2", true},   {Part::Door, "grid/btn3", true},
    {Part::Door, "grid/btn4", true},   {Part::Roof, "grid/btn0", true},   {Part::Roof, "grid/btn1", true},
    {Part::Roof, "grid/btn2", true},   {Part::Roof, "grid/btn3", true},   {Part::Roof, "can1", false},
    {Part::Roof, "can2", false},       {Part::Roof, "nail1", false},      {Part::Roof, "nail2", false},
    {Part::Roof, "grid/btn4", true},
};

// How a carried tool works: the basket follows the finger; the others hide and their rubbing
// node rubs in their place.
enum class RubKind {
    None,
    Gate,    // the listed layers fade while the target is 31 or more; below it the task is done
    Spots,   // each listed spot touched fades down to 10; done when all are below 40
    Paint,   // the target colours up to 200 while the listed layers fade; then done
};

// Null fields are normal here, but which ones may be null depends on the kind: None needs a hand,
// Gate and Paint need a target, Spots needs its first layer, and every kind except None needs a
// rubber. These names are turned into strings without a null check.
struct CarriedTool {
    Task task;
    RubKind rubbing;
    const char* hand = nullptr;      // hint hand shown while carried, below the part
    std::string voice{};             // on pick-up
    const char* rubber = nullptr;    // the rubbing node, below the part
    const char* rubSound = nullptr;  // every 30 counted moves
    const char* target = nullptr;
    std::array<const char*, 4> layers{};
    // After its task the tool takes the place of this task's node; none: its own place.
    std::optional<Task> restsInPlaceOf{};
};

// Together with kTaps this covers the nineteen tasks exactly once, six here and thirteen there.
// pickUp and tap dereference their lookups without a check, so a new task needs a row in one of
// the two tables.
const CarriedTool kCarried[] = {
    {.task = Task::Basket, .rubbing = RubKind::None, .hand = "handPointing1"},
    {.task = Task::WebCleaner,
     .rubbing = RubKind::Gate,
     .hand = "handPointing2",
     .voice = kVoice + "spiders.mp3",
     .rubber = "wallCleaner",
     .rubSound = "sounds/pony-cleaning-house/rub-spider-stick.mp3",
     .target = "web2",
     .layers = {"web1", "web2", "web3", "web4"}},
    {.task = Task::FloorBrush,
     .rubbing = RubKind::Gate,
     .hand = "handPointing3",
     .voice = kVoice + "clean-floor.mp3",
     .rubber = "brush",
     .rubSound = kFloorBrushSound,
     .target = "floorDust",
     .layers = {"floorDust"}},
    {.task = Task::Sponge,
     .rubbing = RubKind::Spots,
     .hand = "handPointing4",
     .voice = kDustVoice,
     .rubber = "sponge",
     .rubSound = "sounds/pony-cleaning-house/water-cleaning.mp3",
     .layers = {"dust1", "dust2", "dust3", "dust4"}},
    {.task = Task::DoorSponge,
     .rubbing = RubKind::Spots,
     .voice = kDustVoice,
     .rubber = "sponge",
     .rubSound = kFloorBrushSound,
     .layers = {"dust1", "dust2"},
     .restsInPlaceOf = Task::DoorMagnifier},
    {.task = Task::RoofBrush,
     .rubbing = RubKind::Paint,
     .hand = "handPointing",
     .voice = kVoice + "colour-roof.mp3",
     .rubber = "brush",
     .rubSound = kFloorBrushSound,
     .target = "roof2",
     .layers = {"dust1", "dust2", "dust3"},
     .restsInPlaceOf = Task::RoofTiles},
};

// A null result is also the test for a tapped task: touchBegan and moveOf use it to choose between
// tapping and carrying.
const CarriedTool* carriedTool(Task task) {
    for (const CarriedTool& tool : kCarried)
        if (tool.task == task) return &tool;
    return nullptr;
}

struct Sound {
    const char* file = nullptr;
    // A looping sound needs something to end it: the two looping rows, Waste and DoorHammer, are
    // silenced by stopAllEffect in afterTap.
    bool loop = false;
};

// A tapped task: its sounds, the nodes it shows, an animation of its part, whether the node
// hides or goes into the roof's basket.
struct TapRow {
    // The fields are applied in tap, and names are looked up in the task's own part. basket1 in
    // the RoofBasket row is thus a different node from the basket1 that dropBasket shows in the
    // house.
    Task task;
    std::array<Sound, 2> sounds{};
    std::array<const char*, 2> shown{};
    const char* animation = nullptr;
    bool hides = false;
    bool toBasket = false;
};

const char* const kSelection = kSelectionSound;

const TapRow kTaps[] = {
    {.task = Task::Waste, .sounds = {{{kSelection}, {"sounds/pony-cleaning-house/put-in-box.mp3", true}}},
     .animation = "horserWaste", .hides = true},
    {.task = Task::DoorMagnifier,
     .sounds = {{{kSelection}, {"sounds/pony-cleaning-house/speaking/touch-on-magnifier.mp3"}}},
     .shown = {"magnifier", "inside_magnifier"}},
    {.task = Task::DoorHinge, .sounds = {{{kSelection}}}, .shown = {"kabza"}},
    {.task = Task::DoorNail, .sounds = {{{kNailsVoice}, {kNailSound}}}, .shown = {"n1"}},
    {.task = Task::DoorHammer, .sounds = {{{kHammerVoice}, {kHammerSound, true}}}, .animation = "hammerAnim1"},
    {.task = Task::RoofTiles, .sounds = {{{"sounds/decorate-room/speaking/0.mp3"}}}, .shown = {"tile1", "tile2"}},
    {.task = Task::RoofNails, .sounds = {{{kNailsVoice}, {kNailSound}}}, .shown = {"kill1"}},
    {.task = Task::RoofHammer, .sounds = {{{kHammerVoice}, {kHammerSound}}}, .animation = "hammerAnim"},
    {.task = Task::RoofBasket, .sounds = {{{"sounds/decorate-room/speaking/1.mp3"}}}, .shown = {"basket1", "basket2"}},
    {.task = Task::Can1, .sounds = {{{"sounds/decorate-room/speaking/0.mp3"}}}, .toBasket = true},
    {.task = Task::Can2, .sounds = {{{"sounds/decorate-room/speaking/2.mp3"}}}, .toBasket = true},
    {.task = Task::Nail1, .sounds = {{{"sounds/decorate-room/speaking/3.mp3"}}}, .toBasket = true},
    {.task = Task::Nail2, .sounds = {{{"sounds/decorate-room/speaking/4.mp3"}}}, .toBasket = true},
};

const TapRow* tapRow(Task task) {
    for (const TapRow& row : kTaps)
        if (row.task == task) return &row;
    return nullptr;
}

// The door's repairs, put away when the house is shown again at the end.
constexpr const char* kDoorRepairs[] = {"magnifier", "inside_magnifier", "kabza", "n1", "closeNail1", "closeNail2",
                                        "closeNail3", "closeNail4", "closeNail5", "closeNail6", "closeNail7",
                                        "closeNail8"};

// Stops at zero, so 1 becomes 0 and not -1. Layers fade along with the target whatever their own
// opacity, so one that starts fainter can reach zero while rubbing goes on.
int faded(int opacity) { return std::max(0, opacity - kRubStep); }

}  // namespace

GamePlayPonyClean::GamePlayPonyClean() : ActivityScene("GamePlayPonyClean", kLook) {}

std::shared_ptr<GamePlayPonyClean> GamePlayPonyClean::create() { return tulip::Node::create<GamePlayPonyClean>(); }

std::shared_ptr<tulip::Scene> GamePlayPonyClean::createScene() {
    return sceneWith<GamePlayPonyClean>(SceneKind::Physics);
}

// Fills the nodes and timelines that the rest of the scene reads. Both timelines are held at frame
// 0 so that the close-ups stay in their first pose until playAnimation starts them.
void GamePlayPonyClean::setUpScene() {
    door_ = layoutChild("doorRepair");
    roof_ = layoutChild("roofRepair");
    doorTimeline_ = tulip::Layout::createTimeline(kDoorFile);
    roofTimeline_ = tulip::Layout::createTimeline(kRoofFile);
    doorTimeline_->gotoFrameAndPause(0);
    roofTimeline_->gotoFrameAndPause(0);
    for (size_t i = 0; i < kTaskCount; ++i) taskNodes_[i] = find(kTasks[i].part, kTasks[i].node);
}

void GamePlayPonyClean::enterScene() {
    // Each timeline is run on its own close-up, so that a later play by name moves that close-up's
    // nodes. A close-up that was not found is skipped, and both start hidden until the level
    // reaches them.
    for (auto [closeUp, timeline] : {std::pair{door_, doorTimeline_}, std::pair{roof_, roofTimeline_}}) {
        if (!closeUp) continue;
        closeUp->runAction(timeline);
        closeUp->setVisible(false);
    }
    popup_ = SpeechPopup::load(this, kPopupFile, kPopupZ);
    if (popup_.timeline()) popup_.timeline()->gotoFrameAndPause(0);
}

// The waits add up to 6.5 seconds before the basket can be touched: 2 for the speech, 0.5 after
// closing it and 4 after btnComes starts. Until then open_ is empty and touches are ignored.
void GamePlayPonyClean::openScene() {
    runSteps({
        call([this] { popup_.speak(*this, "sounds/playPopUp/pont_house_dirty.mp3"); }),
        wait(2), call([this] { popup_.close(); }),
        wait(0.5), call([this] {
            playEffect(kVoice + "start.mp3");
            playLayoutAnimation("btnComes");
        }),
        wait(4), call([this] {
            // The shaking is started once here; pickUp and release later only switch the
            // visibility of these hands.
            shakeNode(find(Part::House, "handPointing1"), 7, 0, 0.3f);
            shakeNode(find(Part::House, "handPointing2"), 7, 0, 0.3f);
            shakeNode(find(Part::House, "handPointing3"), 0, 7, 0.3f);
            openTaskNow(Task::Basket);
        }),
    });
}

tulip::Node* GamePlayPonyClean::partNode(Part part) const {
    switch (part) {
        case Part::House: return layout();
        case Part::Door: return door_;
        case Part::Roof: return roof_;
    }
    return nullptr;
}

tulip::Node* GamePlayPonyClean::find(Part part, const std::string& path) const {
    // Indexed by Part, so the order must match House, Door, Roof. The names are passed along only
    // to say which layout was searched.
    static const char* const kWhere[] = {"GamePlayClean.csb", kDoorFile, kRoofFile};
    return findAlongPath(partNode(part), path, kWhere[static_cast<size_t>(part)], "child");
}

// A missing node is never hit. pickUp and tap are reached only after a hit, which is why they use
// the node without testing it.
bool GamePlayPonyClean::isHit(Task task, Vec2 p) const {
    tulip::Node* node = taskNode(task);
    if (!node) return false;
    if (kTasks[index(task)].gridTool) return getChildRect(node->parent(), node).containsPoint(p);
    return node->boundingBox().containsPoint(p);
}

// The task's node stands at its layout place when its task opens: that is where it goes home.
void GamePlayPonyClean::openTaskNow(Task task) {
    open_ = task;
    // Must come before startBob, because the bob moves the node and a position read later could be
    // anywhere along its swing.
    if (tulip::Node* node = taskNode(task)) homes_[index(task)] = node->position();
    startBob(taskNode(task));
    expectMove(moveOf(task));
}

// The basket goes down to its hand; a rubbing tool over its target, or over the part that
// holds the spots.
ExpectedMove GamePlayPonyClean::moveOf(Task task) const {
    const CarriedTool* tool = carriedTool(task);
    if (!tool) return ExpectedMove::tap(taskNode(task));
    Part part = kTasks[index(task)].part;
    // Only the basket's move uses the hand as its goal. The door sponge has no hand and the
    // sponges have no target, so Spots has to be answered before the common return, which reads
    // the target.
    switch (tool->rubbing) {
        case RubKind::None: return ExpectedMove::drag(taskNode(task), find(part, tool->hand));
        case RubKind::Spots: {
            tulip::Node* spot = find(part, tool->layers[0]);
            return ExpectedMove::rub(taskNode(task), spot ? spot->parent() : nullptr);
        }
        case RubKind::Gate:
        case RubKind::Paint: break;
    }
    return ExpectedMove::rub(taskNode(task), find(part, tool->target));
}

void GamePlayPonyClean::sendAway(tulip::Node* node) const {
    if (node) node->runAction(tulip::moveTo(kAwaySeconds, kAway));
}

// The close-ups go with the scene when the player goes home.
void GamePlayPonyClean::leaving(const std::string& screen) {
    if (screen != kLevelMap) return;
    for (tulip::Node* closeUp : {roof_, door_})
        if (closeUp) closeUp->setVisible(false);
}

void GamePlayPonyClean::touchBegan(Vec2 p) {
    // The carrying_ test keeps a second touch from picking up the tool again while it is in hand,
    // which would record the spots' rest positions in mid-bob.
    if (!open_ || carrying_ || !isHit(*open_, p)) return;
    if (carriedTool(*open_)) pickUp(*open_);
    else tap(*open_);
}

void GamePlayPonyClean::show(Part part, const char* name, bool visible) const {
    // Table rows leave unused names null, so callers can pass them straight through without
    // testing.
    if (!name) return;
    if (tulip::Node* node = find(part, name)) node->setVisible(visible);
}

// Marks the tool as carried but leaves open_ set, because touchMoved and touchEnded find the tool
// through it.
void GamePlayPonyClean::pickUp(Task task) {
    const CarriedTool& tool = *carriedTool(task);
    Part part = kTasks[index(task)].part;
    tulip::Node* node = taskNode(task);
    node->setLocalZOrder(kCarriedZ);
    playEffect(kSelectionSound);
    show(part, tool.hand, true);
    node->stopAllActions();
    carrying_ = true;
    if (!tool.voice.empty()) playEffect(tool.voice);
    if (tool.rubbing != RubKind::Spots) return;
    for (size_t i = 0; i < tool.layers.size(); ++i) {
        tulip::Node* spot = tool.layers[i] ? find(part, tool.layers[i]) : nullptr;
        if (!spot) continue;
        // Saved before the bob starts, under the layer's index. stillLayers reads it back with the
        // same index, so both loops must walk the layers in the same order.
        spotRest_[i] = spot->position();
        startBob(spot);
    }
}

// A released tool goes home and bobs; what it rubbed away stays rubbed away. The bobbing spots
// stop where they rest, not wherever the bob happened to be.
void GamePlayPonyClean::release(Task task) {
    // The task stays open, so the tool can be picked up again. Neither the layers' opacity nor the
    // rub counter is reset, and rubbing carries on from where it stopped.
    const CarriedTool& tool = *carriedTool(task);
    Part part = kTasks[index(task)].part;
    tulip::Node* node = taskNode(task);
    carrying_ = false;
    stillLayers(task);
    show(part, tool.hand, false);
    returnBob(node);
    node->setVisible(true);
    show(part, tool.rubber, false);
    // The basket has followed the finger, so it has to be put back where openTaskNow found it.
    node->setPosition(homes_[index(task)]);
}

void GamePlayPonyClean::stillLayers(Task task) {
    const CarriedTool& tool = *carriedTool(task);
    Part part = kTasks[index(task)].part;
    if (tool.target)
        if (tulip::Node* target = find(part, tool.target)) target->stopAllActions();
    for (size_t i = 0; i < tool.layers.size(); ++i) {
        tulip::Node* layer = tool.layers[i] ? find(part, tool.layers[i]) : nullptr;
        if (!layer) continue;
        layer->stopAllActions();
        // Only spots were set bobbing by pickUp, so only they have a saved rest position. Other
        // layers would be thrown to a stale or zero point.
        if (tool.rubbing == RubKind::Spots) layer->setPosition(spotRest_[i]);
    }
}

void GamePlayPonyClean::touchEnded(Vec2) {
    // A tool that finished during a move has already cleared carrying_, so lifting the finger
    // afterwards does not send it home a second time.
    if (carrying_ && open_) release(*open_);
}

void GamePlayPonyClean::tap(Task task) {
    const TapRow& row = *tapRow(task);
    Part part = kTasks[index(task)].part;
    tulip::Node* node = taskNode(task);
    // Closed before anything plays, so a quick second tap on the same node cannot start the task
    // twice.
    open_.reset();
    clearExpectedMove();
    node->stopAllActions();
    for (const Sound& sound : row.sounds)
        if (sound.file) playEffect(sound.file, sound.loop);
    for (const char* name : row.shown) show(part, name, true);
    if (row.hides) node->setVisible(false);
    if (row.toBasket) node->runAction(tulip::moveTo(kToBasketSeconds, kBasketDrop));
    if (row.animation) playAnimation(part, row.animation);
    std::vector<tulip::ActionPtr> steps = afterTap(task);
    // With steps, those steps complete the task and open the next one themselves. Doing it here as
    // well would open a task while the animation is still running.
    if (!steps.empty()) {
        runSteps(std::move(steps));
        return;
    }
    complete();
    openTaskNow(next(task));
}

void GamePlayPonyClean::playAnimation(Part part, const char* animation) const {
    switch (part) {
        case Part::House: playLayoutAnimation(animation); return;
        case Part::Door: doorTimeline_->play(animation, false); return;
        case Part::Roof: roofTimeline_->play(animation, false); return;
    }
}

// Three tasks take time: the waste 3 seconds, the door hammer 3 + 4 seconds over two animations,
// and the roof hammer 1 second. The others return an empty list, which tells tap to go on at once.
std::vector<tulip::ActionPtr> GamePlayPonyClean::afterTap(Task task) {
    switch (task) {
        case Task::Waste:
            return {wait(3), call([this] {
                        stopAllEffect();
                        // The tap hid this node for the animation. It has to be visible again
                        // here, since openDoorCloseUp later sends it away with the other house
                        // tools.
                        taskNode(Task::Waste)->setVisible(true);
                        openTaskNow(Task::FloorBrush);
                        complete();
                    })};
        case Task::DoorHammer:
            return {
                wait(3), call([this] { playAnimation(Part::Door, "hammerAnim2"); }),
                wait(4), call([this] {
                    stopAllEffect();
                    complete();
                    openTaskNow(Task::DoorSponge);
                }),
            };
        case Task::RoofHammer:
            return {wait(1), call([this] {
                        complete();
                        openTaskNow(Task::RoofBasket);
                    })};
        default: return {};
    }
}

void GamePlayPonyClean::touchMoved(Vec2 p) {
    if (!carrying_ || !open_) return;
    Task task = *open_;
    // The basket has no rubbing node, so it is moved itself and must not reach the rubbing code.
    // At y 300 it is still carried; at 299 it drops, without waiting for the finger to lift.
    if (task == Task::Basket) {
        taskNode(task)->setPosition(p);
        if (p.y < kBasketDropLine) dropBasket();
        return;
    }
    switch (carriedTool(task)->rubbing) {
        case RubKind::Gate: rubGate(task, p); return;
        case RubKind::Spots: rubSpots(task, p); return;
        case RubKind::Paint: paintRoof(p); return;
        case RubKind::None: return;
    }
}

// Hides the tool and puts its rubbing node under the finger. The swap happens on the first move
// and not on pick-up, so a touch that never moves leaves the tool in view.
tulip::Node* GamePlayPonyClean::rubAt(Task task, Vec2 p) {
    const CarriedTool& tool = *carriedTool(task);
    taskNode(task)->setVisible(false);
    tulip::Node* rubber = find(kTasks[index(task)].part, tool.rubber);
    if (!rubber) return nullptr;
    rubber->setVisible(true);
    rubber->setPosition(p);
    return rubber;
}

void GamePlayPonyClean::countRub(Task task) {
    // One counter serves all the tools, and the finish methods reset it so that the next tool's
    // sound starts from a full count of 30.
    if (rubbing_.countMove(kRubsPerSound)) playEffect(carriedTool(task)->rubSound);
}

void GamePlayPonyClean::rubGate(Task task, Vec2 p) {
    const CarriedTool& tool = *carriedTool(task);
    tulip::Node* rubber = rubAt(task, p);
    // Looks in the house directly, because both Gate tools belong there. A Gate row for a close-up
    // would need the task's part here, and a finish of its own below, where anything but the web
    // cleaner ends as the floor.
    tulip::Node* target = find(Part::House, tool.target);
    // Only contact with the target counts. Rubbing web1, web3 or web4 alone does nothing, while
    // each contact with web2 fades all four.
    if (!rubber || !target || !rubber->boundingBox().intersectsRect(target->boundingBox())) return;
    countRub(task);
    show(Part::House, tool.hand, false);
    if (target->opacity() < kGoneBelow) {
        task == Task::WebCleaner ? finishWebs() : finishFloor();
        return;
    }
    for (const char* name : tool.layers)
        if (tulip::Node* layer = name ? find(Part::House, name) : nullptr) layer->setOpacity(faded(layer->opacity()));
}

void GamePlayPonyClean::rubSpots(Task task, Vec2 p) {
    const CarriedTool& tool = *carriedTool(task);
    Part part = kTasks[index(task)].part;
    tulip::Node* rubber = rubAt(task, p);
    // Counted before any contact test, so a sponge sounds while it is moved anywhere, unlike the
    // Gate and Paint tools.
    countRub(task);
    if (!rubber) return;
    // Missing spots are skipped and do not block the finish. The test runs after fading in the
    // same move, so a spot starting at 255 counts as clean on contact 108, at 39.
    bool clean = true;
    for (const char* name : tool.layers) {
        tulip::Node* spot = name ? find(part, name) : nullptr;
        if (!spot) continue;
        if (rubber->boundingBox().intersectsRect(spot->boundingBox())) {
            show(part, tool.hand, false);
            // Spots already clean go on fading while others are still dirty, down to the floor. A
            // step is taken from 11 as well, so an odd opacity ends at 9 and an even one at 10.
            if (spot->opacity() > kSpotFloor) spot->setOpacity(spot->opacity() - kRubStep);
        }
        clean = clean && spot->opacity() < kSpotCleanBelow;
    }
    if (!clean) return;
    task == Task::Sponge ? finishHouseSponge() : finishDoorSponge();
}

void GamePlayPonyClean::paintRoof(Vec2 p) {
    const CarriedTool& tool = *carriedTool(Task::RoofBrush);
    tulip::Node* rubber = rubAt(Task::RoofBrush, p);
    tulip::Node* roof = find(Part::Roof, tool.target);
    if (!rubber || !roof || !rubber->boundingBox().intersectsRect(roof->boundingBox())) return;
    countRub(Task::RoofBrush);
    show(Part::Roof, tool.hand, false);
    // Tested before colouring, as in rubGate. A roof that starts at 0 reaches 200 after 100
    // contacts, and contact 101 finishes it.
    if (roof->opacity() >= kRoofColoured) {
        finishRoof();
        return;
    }
    for (const char* name : tool.layers)
        if (tulip::Node* dust = name ? find(Part::Roof, name) : nullptr) dust->setOpacity(faded(dust->opacity()));
    // The roof is below 200 here, so one step takes it to 201 at most and the limit of 255 is only
    // a backstop.
    roof->setOpacity(std::min(255, roof->opacity() + kRubStep));
}

// A finished rubbing tool: nothing is carried or open, the layers are gone, the tool is back
// in its place and its rubbing node hidden.
void GamePlayPonyClean::putToolAway(Task task) {
    // Clearing carrying_ and open_ is what makes the rest of the same drag harmless: further moves
    // and the lift find nothing to act on.
    const CarriedTool& tool = *carriedTool(task);
    Part part = kTasks[index(task)].part;
    carrying_ = false;
    open_.reset();
    clearExpectedMove();
    for (const char* name : tool.layers)
        if (name) Rubbing::finish(find(part, name), RubWay::Off);
    tulip::Node* node = taskNode(task);
    node->setVisible(true);
    // Normally the tool's own home. The door sponge goes to the magnifier's place and the roof
    // brush to that of the tiles; both homes were recorded when those earlier tasks opened.
    node->setPosition(homes_[index(tool.restsInPlaceOf.value_or(task))]);
    // The tool whose place it takes is done with: two pictures in one slot would read as one muddle.
    if (tool.restsInPlaceOf)
        if (tulip::Node* taken = taskNode(*tool.restsInPlaceOf)) taken->setVisible(false);
    show(part, tool.rubber, false);
}

// Called from touchMoved, so the task closes while the finger is still down. The tool node is
// swapped for basket1 and basket2, drawn at 1.1 until the pony's visit brings them back to 1.
void GamePlayPonyClean::dropBasket() {
    carrying_ = false;
    open_.reset();
    clearExpectedMove();
    show(Part::House, "handPointing1", false);
    taskNode(Task::Basket)->setVisible(false);
    for (const char* name : {"basket1", "basket2"}) {
        if (tulip::Node* basket = find(Part::House, name)) {
            basket->setVisible(true);
            basket->setScale(kFullBasketScale);
        }
    }
    runSteps({
        wait(0.15), visit(pony(), 2, [this] {
            playEffect("sounds/pony-cleaning-house/apply-on-position.mp3");
            for (const char* name : {"basket1", "basket2"})
                if (tulip::Node* basket = find(Part::House, name)) basket->setScale(1);
            openTaskNow(Task::WebCleaner);
            complete();
        }),
    });
}

void GamePlayPonyClean::finishWebs() {
    rubbing_.reset();
    complete();
    putToolAway(Task::WebCleaner);
    visitNow(princess(), 2, [this] { openTaskNow(Task::Waste); });
}

void GamePlayPonyClean::finishFloor() {
    rubbing_.reset();
    complete();
    putToolAway(Task::FloorBrush);
    // The nail is not a layer of the brush, so putToolAway does not reach it and it is cleared
    // separately.
    Rubbing::finish(find(Part::House, "nail"), RubWay::Off);
    visitNow(princess(), 2, [this] { openTaskNow(Task::Sponge); });
}

void GamePlayPonyClean::finishHouseSponge() {
    complete();
    rubbing_.reset();
    putToolAway(Task::Sponge);
    playEffect(kCleaningDone);
    // The close-up opens after 0.75 seconds and the pony's visit follows in the same sequence, so
    // the magnifier opens only when the door is already showing.
    runSteps({
        wait(0.75), call([this] { openDoorCloseUp(); }),
        visit(pony(), 2, [this] { openTaskNow(Task::DoorMagnifier); }),
    });
}

void GamePlayPonyClean::openDoorCloseUp() {
    playEffect(kVoice + "while-zoom-in-scene-come-for-repairing.mp3");
    sendAway(find(Part::House, "grid"));
    // The house tools leave together with the grid, since the door close-up brings its own set of
    // tools.
    for (Task tool : {Task::Basket, Task::WebCleaner, Task::Waste, Task::FloorBrush, Task::Sponge})
        sendAway(taskNode(tool));
    if (door_) door_->setVisible(true);
    playAnimation(Part::Door, "startScene");
}

void GamePlayPonyClean::finishDoorSponge() {
    complete();
    putToolAway(Task::DoorSponge);
    // The roof appears during the princess's visit, and its first task opens 2 seconds later. The
    // counter can wait until then for its reset, as no rubbing happens while open_ is empty.
    runSteps({
        wait(0.5), visit(princess(), 2, [this] {
            if (roof_) roof_->setVisible(true);
            sendAway(find(Part::Door, "grid"));
            playAnimation(Part::Roof, "startRoofRepair");
        }),
        wait(2), call([this] {
            rubbing_.reset();
            playEffect(kCleaningDone);
            openTaskNow(Task::RoofTiles);
        }),
    });
}

void GamePlayPonyClean::finishRoof() {
    rubbing_.reset();
    show(Part::Roof, "handPointing", false);
    putToolAway(Task::RoofBrush);
    complete();
    show(Part::Roof, "tile1", false);
    show(Part::Roof, "tile2", false);
    // roof2 is the brush's target and not one of its layers, so putToolAway leaves it alone. It is
    // finished with On, whereas the dust layers are finished with Off.
    Rubbing::finish(find(Part::Roof, "roof2"), RubWay::On);
    // No further task is opened here. The house is uncovered first, then the pony's visit
    // celebrates, and one second later the tick leads to the level-up.
    runSteps({
        wait(0.5), call([this] {
            sendAway(find(Part::Roof, "grid"));
            for (tulip::Node* closeUp : {roof_, door_})
                if (closeUp) closeUp->setVisible(false);
            for (const char* name : kDoorRepairs) show(Part::Door, name, false);
        }),
        visit(pony(), 4, [this] { celebrate(); }),
        wait(1), call([this] { showTickThenLevelUp(kTickFile, kTickPosition, 1); }),
    });
}
