/*
 * Puts a number question between a request and its callback. open() hangs a gate on the running
 * scene, and init() builds the panel, then either asks or shows the resting face, depending on a
 * frame number that outlives any single gate. Touches reach onTapped() as finished gestures; it
 * closes the gate or passes a tile's digit to answer(). The fourth right digit leads to close()
 * and then the callback, while a wrong one replaces the question with the resting face.
 */
#include "game/common/GrownUpGate.h"

#include <cstdlib>
#include <numeric>
#include <string>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/host.h"
#include "game/common/ModalPanel.h"

using tulip::Vec2;

namespace {

constexpr Vec2 kCentre{480, 320};
constexpr float kQuestionY = 520;
constexpr float kWordsY = 462;
constexpr float kWordSpacing = 112;
constexpr Vec2 kFirstTile{370, 360};
constexpr float kTileSpacing = 110;
constexpr Vec2 kCloseButton{735, 555};
constexpr int kAnsweredOpacity = 110;

// Frame number until which a wrong answer rests every gate; shared, as a child may open another.
uint64_t restUntilFrame = 0;

// The rest is kept in frames, as it is compared with the Director's frame count: at an interval of
// 1/30 s, 60 s come to about 1800 frames.
uint64_t restFrames() {
    return static_cast<uint64_t>(GrownUpGate::kRestSeconds / tulip::Director::instance().animationInterval());
}

std::string tilePicture(int digit) { return "grownups/tile" + std::to_string(digit) + ".png"; }
std::string wordPicture(int digit) { return "grownups/word" + std::to_string(digit) + ".png"; }

// boundingBox() is in the parent's space, so the world point is converted there first. A null node
// is never hit, which lets tileAt() run while the gate rests and tiles_ is empty.
bool hits(const tulip::Node* node, Vec2 world) {
    if (!node || !node->isVisible() || !node->parent()) return false;
    return node->boundingBox().containsPoint(node->parent()->convertToNodeSpace(world));
}

}  // namespace

std::shared_ptr<GrownUpGate> GrownUpGate::open(std::function<void()> passed) {
    // With no running scene there is no gate: the callback is dropped without running and the
    // caller gets nullptr.
    tulip::Scene* scene = tulip::Director::instance().runningScene();
    if (!scene) return nullptr;
    auto gate = tulip::Node::create<GrownUpGate>(std::move(passed));
    if (gate) scene->addChild(gate, kZOrder);
    return gate;
}

void GrownUpGate::openUrl(const std::string& url) {
    open([url] { tulip::Host::instance().openUrl(url); });
}

GrownUpGate::GrownUpGate(std::function<void()> passed) : passed_(std::move(passed)) {
    setScreenName("GrownUpGate");
    setName("grownUpGate");
}

bool GrownUpGate::init() {
    addBackdrop(this, kPanelBackdropOpacity, kGlobalZ);
    panel_ = tulip::Sprite::create("grownups/panel.png");
    panel_->setName("gatePanel");
    panel_->setPosition(kCentre);
    panel_->setGlobalZOrder(kGlobalZ);
    addChild(panel_, 1);
    closeButton_ = tulip::Sprite::create("grownups/close.png");
    closeButton_->setName("gateClose");
    closeButton_->setPosition(kCloseButton);
    closeButton_->setGlobalZOrder(kGlobalZ);
    addChild(closeButton_, 2);
    if (tulip::Director::instance().frameCount() < restUntilFrame) showRest();
    else ask();

    // Modal: every touch is the gate's, a tap being a press and release on the same thing.
    takeEveryTouch(this, [this](tulip::Vec2 began, tulip::Vec2 ended) { onTapped(began, ended); });
    return true;
}

void GrownUpGate::ask() {
    // Digits run from 1 to 9 and are drawn independently, so a question may repeat one, such as 3,
    // 3, 7, 1.
    for (int& digit : asked_) digit = 1 + static_cast<int>(lrand48() % kTiles);
    std::iota(tileDigits_.begin(), tileDigits_.end(), 1);
    // Shuffles by swapping from the end down, so each digit stays on exactly one tile;
    // tileDigits_[i] is the digit tile i shows.
    for (int i = kTiles - 1; i > 0; --i) std::swap(tileDigits_[i], tileDigits_[lrand48() % (i + 1)]);

    question_ = tulip::Node::create();
    question_->setName("gateQuestion");
    addChild(question_, 2);
    auto place = [this](const std::string& picture, Vec2 at, const std::string& name) {
        auto sprite = tulip::Sprite::create(picture);
        sprite->setName(name);
        sprite->setPosition(at);
        sprite->setGlobalZOrder(kGlobalZ);
        question_->addChild(sprite);
        return sprite;
    };
    place("grownups/ask.png", {kCentre.x, kQuestionY}, "gateAsk");
    // The offset from the middle, i - 1.5, centres the four words: x is 312, 424, 536 and 648.
    for (int i = 0; i < kDigits; ++i)
        place(wordPicture(asked_[i]), {kCentre.x + (i - (kDigits - 1) / 2.0f) * kWordSpacing, kWordsY},
              "gateWord" + std::to_string(i));
    for (int i = 0; i < kTiles; ++i) {
        // Three tiles to a row, filled downwards: tile 5 is in column 2 of row 1, at (590, 250).
        Vec2 at{kFirstTile.x + (i % 3) * kTileSpacing, kFirstTile.y - (i / 3) * kTileSpacing};
        tiles_[i] = place(tilePicture(tileDigits_[i]), at, "gateTile" + std::to_string(i));
    }
}

void GrownUpGate::showRest() {
    auto rest = tulip::Sprite::create("grownups/rest.png");
    rest->setName("gateRest");
    rest->setPosition(kCentre);
    rest->setGlobalZOrder(kGlobalZ);
    addChild(rest, 2);
}

int GrownUpGate::tileAt(Vec2 world) const {
    for (int i = 0; i < kTiles; ++i)
        if (hits(tiles_[i].get(), world)) return i;
    return -1;
}

bool GrownUpGate::onCloseButton(Vec2 world) const { return hits(closeButton_.get(), world); }

void GrownUpGate::onTapped(Vec2 began, Vec2 ended) {
    if (closed_) return;
    if (onCloseButton(began) && onCloseButton(ended)) {
        close("closed");
        return;
    }
    // Sliding off a tile before release counts as no answer, right or wrong.
    int tile = tileAt(began);
    if (tile >= 0 && tile == tileAt(ended)) answer(tileDigits_[tile]);
}

void GrownUpGate::answer(int digit) {
    if (digit != asked_[answered_]) {
        restUntilFrame = tulip::Director::instance().frameCount() + restFrames();
        tulip::log("grown-ups' gate: failed");
        // The words and tiles are children of question_ and leave with it. Clearing tiles_ as well
        // leaves the close button as the one thing a tap can hit; ask() runs only from init(), so
        // a new question needs a new gate.
        question_->removeFromParent();
        question_.reset();
        tiles_ = {};
        showRest();
        return;
    }
    // Dimming only marks progress: the tile still takes taps, because the same digit may be asked
    // again.
    for (int i = 0; i < kTiles; ++i)
        if (tileDigits_[i] == digit) tiles_[i]->setOpacity(kAnsweredOpacity);
    if (++answered_ < kDigits) return;
    // Taken out of the gate before close() detaches it, so the callback runs from a local after
    // the panel has gone.
    std::function<void()> passed = std::move(passed_);
    close("passed");
    if (passed) passed();
}

void GrownUpGate::close(const char* why) {
    // Set first, so that a gesture still delivered after closing is ignored by onTapped().
    closed_ = true;
    tulip::log("grown-ups' gate: %s", why);
    tulip::Director::instance().eventDispatcher().removeListenersForNode(this);
    // Called from the gate's own touch handler: it lives until the handler returns.
    auto self = sharedFromThis();
    removeFromParent();
}
