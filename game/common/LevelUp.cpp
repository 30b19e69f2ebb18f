/*
 * Runs the level-up popup from its layout file to the change of scene. init() hides the caller's
 * menu, finds the named parts and leaves the star bursts stopped; showLevel() then plays the
 * entrance as a chain of actions, and chooseStars() within it opens the popup to touches. A press
 * on a button goes through goTo() or goToLevel(), which check the destination before anything is
 * torn down.
 */
#include "game/common/LevelUp.h"

#include <cstdlib>
#include <string>

#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/layout/layout.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/app/Screens.h"
#include "game/common/GameConstants.h"

using tulip::Node;
using tulip::Vec2;

namespace {

constexpr Vec2 kCentre{480, 320};
const char* const kCongratulation = "congratulation.mp3";
const char* const kStarNames[] = {"particleStar1", "particleStar2", "particleStar3"};

std::string levelPicture(int level) { return "levelupNumebrs/lev-" + std::to_string(level) + ".png"; }

// Reports a missing part but carries on with nullptr; hits(), restartStar() and the casts in this
// popup all accept that, so a layout without one button still works for the others.
Node* findPart(Node* parent, const std::string& name) {
    Node* node = parent ? parent->findDescendant(name) : nullptr;
    if (!node) tulip::reportMissing("child", name, LevelUp::kLayoutFile);
    return node;
}

// The popup is drawn over everything of the scene below: every node of it takes the order.
void setDrawingOrder(Node* node, float order) {
    node->setGlobalZOrder(order);
    for (const auto& child : node->children()) setDrawingOrder(child.get(), order);
}

bool hits(const Node* button, Vec2 world) {
    if (!button || !button->parent()) return false;
    return button->boundingBox().containsPoint(button->parent()->convertToNodeSpace(world));
}

}  // namespace

const char* LevelUp::firstSceneOf(int level) { return levels::firstSceneOf(level); }

// Two checks: the table must have the level and the registry must know its first scene. Level 11
// fails the first, as the table ends at 10.
bool LevelUp::isLevelPlayable(int level) {
    const char* scene = firstSceneOf(level);
    return scene && isKnownScreen(scene);
}

void LevelUp::runSceneNumber(int level) {
    if (!isLevelPlayable(level)) return;
    runScene(createScreenScene(firstSceneOf(level)));
}

std::shared_ptr<LevelUp> LevelUp::createLevelUp(tulip::Menu* menu, tulip::Node* layer, int level) {
    return create(menu, layer, level);
}

// The layer is not used: the popup is returned without a parent, and the caller adds it.
std::shared_ptr<LevelUp> LevelUp::create(tulip::Menu* menu, tulip::Node*, int level) {
    return Node::create<LevelUp>(menu, level);
}

LevelUp::LevelUp(tulip::Menu* menu, int level) : loadAd("LevelUp"), menu_(menu), level_(level) {}

bool LevelUp::init() {
    if (!loadAd::init()) return false;
    listenToTouches();

    // Touches are refused until chooseStars() sets this.
    ready_ = false;
    root_ = tulip::Layout::createNode(kLayoutFile);
    // The menu is a plain pointer used only during init(), so it must be alive when the popup is
    // created.
    if (menu_) {
        menu_->setEnabled(false);
        menu_->setVisible(false);
    }
    root_->setPosition(kCentre);
    root_->setAnchorPoint({0.5f, 0.5f});
    addChild(root_, kRootZOrder);
    timeline_ = tulip::Layout::createTimeline(kLayoutFile);
    root_->runAction(timeline_);
    if (findParts())
        if (auto* number = dynamic_cast<tulip::Sprite*>(findPart(bg_, "level"))) number->setTexture(levelPicture(level_));
    // Keeps the bursts quiet until restartStar() sets them off during the entrance.
    for (tulip::ParticleSystem* star : stars_)
        if (star) star->stopSystem();
    // Must come after the layout is built, since a node added later would not get the order.
    setDrawingOrder(root_.get(), kDrawingOrder);
    return true;
}

bool LevelUp::findParts() {
    bg_ = findPart(root_.get(), "bg");
    if (!bg_) return false;
    home_ = findPart(bg_, "home");
    next_ = findPart(bg_, "next");
    refresh_ = findPart(bg_, "refresh");
    for (size_t i = 0; i < stars_.size(); ++i)
        stars_[i] = dynamic_cast<tulip::ParticleSystem*>(findPart(bg_, kStarNames[i]));
    return true;
}

void LevelUp::showLevel() {
    // The steps run in order because the last one reads starCount_, which chooseStars() sets: with
    // 1 only the first star bursts, with 2 the second follows.
    runAction(tulip::sequence({
        tulip::call([this] {
            playEffect(kCongratulation, false);
            timeline_->play("enter", false);
        }),
        tulip::call([this] { chooseStars(); }),
        tulip::wait(0),
        tulip::call([this] { restartStar(0); }),
        tulip::wait(0),
        tulip::call([this] {
            if (starCount_ == 2) restartStar(1);
        }),
    }));
}

void LevelUp::chooseStars() {
    ready_ = true;
    expectMove(ExpectedMove::next(next_));
    // The remainder is 0 or 1, so the count is 1 or 2 and picks the animation "star1" or "star2".
    starCount_ = 1 + static_cast<int>(lrand48() % 2);
    timeline_->play("star" + std::to_string(starCount_), false);
}

void LevelUp::restartStar(size_t index) {
    if (stars_[index]) stars_[index]->resetSystem();
}

bool LevelUp::onTouchBegan(tulip::Touch& touch) {
    if (!ready_) return false;
    Vec2 point = touch.getLocation();
    // Next on level 10 asks for level 11, which goToLevel() ignores.
    if (hits(home_, point)) goTo(kLevelMap);
    else if (hits(refresh_, point)) goToLevel(level_);
    else if (hits(next_, point)) goToLevel(level_ + 1);
    // Never claimed: the touch goes on to the scene below.
    return false;
}

void LevelUp::goTo(const char* screen) {
    // Must precede the removal of the listeners: an unknown screen would otherwise leave the popup
    // up but deaf to touches.
    if (!isKnownScreen(screen)) return;
    clearExpectedMove();
    tulip::Director::instance().eventDispatcher().removeAllEventListeners();
    runScene(createScreenScene(screen));
}

void LevelUp::goToLevel(int level) {
    if (!isLevelPlayable(level)) return;
    // From here the change is certain, so the declared move is dropped and the listeners go,
    // keeping a second press from starting another change.
    clearExpectedMove();
    tulip::Director::instance().eventDispatcher().removeAllEventListeners();
    runSceneNumber(level);
}
