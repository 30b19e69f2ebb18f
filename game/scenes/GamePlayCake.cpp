/*
 * Runs a cooking scene as one fixed chain of moves: three packets dragged in turn, then seven
 * taps. The tables kPackets and kTapSteps hold the sounds and animations of each move, while
 * packets_ and taps_ hold the nodes and the flags that say what the player may touch now. A drag
 * goes through onPacketPoured() to putPacketBack(), a tap through onTapped() to afterTap(); their
 * last timed step enables the next move, or leaves the scene after Bake. Rows of kTapSteps must
 * keep the order of Tap, whose value is the index into both kTapSteps and taps_.
 */
#include "game/scenes/GamePlayCake.h"

#include "game/common/ScreenScene.h"

using tulip::Vec2;
using tulip::call;
using tulip::wait;

namespace {

const SceneLook kLook{
    .layoutFile = "GamePlayCake.csb",
    .nextButton = {800, 570},
    .homeButton = {700, 570},
    .soundButton = {900, 570},
    .praise = PraiseStart::AfterTransition,
};

constexpr const char* kOven = "oven";
constexpr const char* kOvenOn = "on_btn";

constexpr const char* kPouring = "sounds/cooking-cake/pouring-milk-in-pan.mp3";
constexpr const char* kMixer = "sounds/cooking-cake/mixer-sound.mp3";

struct Packet {
    const char* node;  // waits at its layout place, its home
    const char* voice;       // when it is picked up
    const char* pourSound;   // when it reaches the bowl
    bool pourLoops;
    const char* animation;
    // Seconds from the pouring to the celebration. The packet returns kPacketBackSeconds later, so
    // the first one is back after 6 + 0.5 = 6.5 s.
    double celebrateAfter;
};

// Poured in this order, each onto the hint hand over the bowl.
constexpr Packet kPackets[GamePlayCake::kPacketCount] = {
    {"b0", "sounds/cooking-cake/speaking/floor.mp3", kPouring, true, "floorAnim", 6},
    {"b1", "sounds/cooking-cake/speaking/milk.mp3", kPouring, true, "milkAnim", 4},
    {"b2", "sounds/cooking-cake/speaking/suger.mp3", "sounds/cooking-cake/sugar-pouring.mp3", false, "sugarAnim", 5},
};
constexpr double kPacketBackSeconds = 0.5;

// A null file marks an unused slot; onTapped() skips such entries among the extra sounds.
struct Sound {
    const char* file = nullptr;
    bool loop = false;
};

struct TapStep {
    const char* node;
    // Whether the tapped node disappears at once, before its animation plays.
    bool hides;
    Sound tapSound;
    std::array<Sound, 2> extraSounds;
    const char* animation;
};

const Sound kSelection{kSelectionSound, false};

// Tapped in this order (GamePlayCake::Tap).
const TapStep kTapSteps[GamePlayCake::kTapCount] = {
    {"b3", false, kSelection, {{{"sounds/cooking-cake/speaking/eggs.mp3"}}}, "eggAnim"},
    {"b4", false, kSelection, {{{"sounds/cooking-cake/speaking/spoon.mp3"}, {kMixer, true}}}, "blenderAnim"},
    {"bowlBtn", true, kSelection, {}, "steelBowlAnim"},
    {"fullBowlBtn", true, kSelection, {{{kPouring, true}}}, "fullBowlAnim"},
    {"ovenBtn", true, kSelection, {}, "ovenComing"},
    {kOvenOn, false, {"sounds/cooking-cake/Microwave -button.mp3"}, {}, "openDoor"},
    {"steel_bowl", false, kSelection, {{{kMixer, false}}}, "steelBowlInOwen"},
};

}  // namespace

GamePlayCake::GamePlayCake() : ActivityScene("GamePlayCake", kLook) {}

std::shared_ptr<GamePlayCake> GamePlayCake::create() { return tulip::Node::create<GamePlayCake>(); }

std::shared_ptr<tulip::Scene> GamePlayCake::createScene() { return sceneWith<GamePlayCake>(SceneKind::Physics); }

void GamePlayCake::setUpScene() {
    for (size_t i = 0; i < kPacketCount; ++i) {
        packets_[i].node = layoutChild(kPackets[i].node);
        // The home is read before any drag can move the packet, because putPacketBack() returns it
        // to exactly this point.
        if (packets_[i].node) packets_[i].home = packets_[i].node->position();
    }
    // The oven must be found before the loop, which looks up the OvenOn button among its children
    // and not in the layout itself.
    oven_ = layoutChild(kOven);
    for (size_t i = 0; i < kTapCount; ++i) {
        if (i == index(Tap::OvenOn)) {
            taps_[i].node = oven_ ? oven_->getChildByName(kOvenOn) : nullptr;
            if (!taps_[i].node) tulip::reportMissing("child", kOvenOn, "GamePlayCake.csb");
        } else {
            taps_[i].node = layoutChild(kTapSteps[i].node);
        }
    }
}

void GamePlayCake::openScene() {
    playEffect("sounds/cooking-cake/speaking/start.mp3");
    shakeNode(hintHand(), 0, 5, 0.3f);
    shakeNode(packets_[0].node, 0, 5, 0.3f);
    // Only the first packet can be picked up at the start; each later one is enabled by
    // putPacketBack() of the one before.
    packets_[0].enabled = true;
    expectMove(ExpectedMove::drag(packets_[0].node, hintHand()));
}

void GamePlayCake::touchBegan(Vec2 p) {
    for (size_t i = 0; i < kPacketCount; ++i)
        if (pickUp(packets_[i], p)) playEffect(kPackets[i].voice);
    for (size_t i = 0; i < kTapCount; ++i) {
        Tap step = static_cast<Tap>(i);
        // The enabled flag is tested first, so a node whose turn has not come, or is over, ignores
        // the touch.
        if (taps_[i].enabled && isHit(step, p)) onTapped(step);
    }
}

// The oven's button is tested with its rectangle in the layout's space, since it moves with
// the oven.
bool GamePlayCake::isHit(Tap step, Vec2 p) const {
    tulip::Node* node = taps_[index(step)].node;
    if (!node) return false;
    if (step == Tap::OvenOn) return getChildRect(oven_, node).containsPoint(p);
    return node->boundingBox().containsPoint(p);
}

void GamePlayCake::touchMoved(Vec2 p) {
    tulip::Node* hand = hintHand();
    // The hand's rectangle is the drop target, so without the hand no packet can be carried or
    // poured.
    if (!hand) return;
    for (size_t i = 0; i < kPacketCount; ++i)
        if (carry(packets_[i], p, hand->boundingBox())) onPacketPoured(i);
}

void GamePlayCake::touchEnded(Vec2) {
    for (Draggable& packet : packets_) release(packet);
}

void GamePlayCake::onPacketPoured(size_t i) {
    playEffect(kPackets[i].pourSound, kPackets[i].pourLoops);
    accept(packets_[i]);
    playLayoutAnimation(kPackets[i].animation);
    // i is captured by value because these steps run seconds after this method has returned.
    runSteps({
        wait(kPackets[i].celebrateAfter), call([this] { celebrate(); }),
        wait(kPacketBackSeconds), call([this, i] { putPacketBack(i); }),
    });
}

// The packet is back on its shelf and the next ingredient bobs.
void GamePlayCake::putPacketBack(size_t i) {
    packets_[i].node->setPosition(packets_[i].home);
    packets_[i].node->setVisible(true);
    showHintHand(false);
    // Packets 0 and 1 hand over to the next packet; packet 2 is the last and starts the taps with
    // the eggs.
    if (i + 1 < kPacketCount) {
        returnBob(packets_[i + 1].node);
        packets_[i + 1].enabled = true;
        expectMove(ExpectedMove::drag(packets_[i + 1].node, hintHand()));
    } else {
        enableTap(Tap::Eggs, false);
    }
}

void GamePlayCake::onTapped(Tap step) {
    const TapStep& data = kTapSteps[index(step)];
    TapTarget& target = taps_[index(step)];
    playEffect(data.tapSound.file, data.tapSound.loop);
    // Disabled before the waits begin, so a second tap on the same node cannot queue its steps
    // twice.
    target.enabled = false;
    // No move is expected during the waits; enableTap() names the next one when its node is ready.
    clearExpectedMove();
    // Ends the bob that enableTap() started, before the node is hidden or animated.
    target.node->stopAllActions();
    if (data.hides) target.node->setVisible(false);
    playLayoutAnimation(data.animation);
    for (const Sound& sound : data.extraSounds)
        if (sound.file) playEffect(sound.file, sound.loop);
    runSteps(afterTap(step));
}

// The waits follow one another, each counted from the end of the one before.
std::vector<tulip::ActionPtr> GamePlayCake::afterTap(Tap step) {
    // Each case but Bake enables its successor in its last step, so dropping or reordering that
    // step would stall the scene. The waits add up: after OvenOn, Bake can be tapped 1 + 2 + 0.25
    // = 3.25 s later.
    switch (step) {
        case Tap::Eggs:
            return {
                wait(3), call([this] { playEffect("sounds/cooking-cake/speaking/whenever-cat-come (1).mp3"); }),
                wait(0.5), call([this] { celebrate(); enableTap(Tap::Blender, false); }),
            };
        case Tap::Blender:
            // The zoom starts 13.5 s after the tap and the bowl button is enabled one second into
            // it, 14.5 s after the tap.
            return {
                wait(13), call([this] { celebrate(); }),
                wait(0.5), call([this] {
                    playEffect("sounds/cooking-cake/speaking/when-start-making-cake.mp3");
                    playLayoutAnimation("zoomBg");
                }),
                wait(1), call([this] { enableTap(Tap::Bowl, true); }),
            };
        case Tap::Bowl:
            return {
                wait(1), call([this] {
                    playEffect("sounds/decorate-room/speaking/0.mp3");
                    celebrate();
                }),
                wait(0.25), call([this] { enableTap(Tap::FullBowl, true); }),
            };
        case Tap::FullBowl:
            return {
                wait(4), call([this] { celebrate(); }),
                wait(0.25), call([this] { enableTap(Tap::Oven, true); }),
            };
        case Tap::Oven:
            return {
                call([this] { celebrate(); }),
                wait(0.25), call([this] { enableTap(Tap::OvenOn, true); }),
            };
        case Tap::OvenOn:
            return {
                wait(1), call([this] { playEffect("sounds/cooking-cake/Microwave door open.mp3"); }),
                wait(2), call([this] { celebrate(); }),
                wait(0.25), call([this] { enableTap(Tap::Bake, true); }),
            };
        // The last link of the chain: no further tap is enabled, and the scene is left half a
        // second after finishBaking().
        case Tap::Bake:
            return {
                wait(6), call([this] { finishBaking(); }),
                wait(0.5), call([this] { moveOnToNextScene(); }),
            };
    }
    return {};
}

// The start bob for the close-up's buttons, the smaller bob for the eggs and the mixer.
void GamePlayCake::enableTap(Tap step, bool startBobbing) {
    TapTarget& target = taps_[index(step)];
    if (startBobbing) startBob(target.node);
    else returnBob(target.node);
    // From here touchBegan() accepts the node. Enabling it, starting its bob and setting the
    // expected move belong together, so what the player is shown agrees with what the scene
    // accepts.
    target.enabled = true;
    expectMove(ExpectedMove::tap(target.node));
}

void GamePlayCake::finishBaking() {
    // The stop must come first; after the two playEffect() calls it would silence them as well.
    stopAllEffect();
    playEffect("sounds/cooking-cake/speaking/when-cake-comes-from-oven.mp3");
    playEffect(kCompletionSound);
    fireBurst();
}
