/*
 * Gives the dress-up pattern its cake settings and overrides the steps where this scene behaves in
 * its own way. The two touchBefore hooks test the strawberry button and the paging arrows, while a
 * tapped item reaches itemTapped, which puts it on the cake. setUpScene looks up the nodes those
 * hooks test; a node that is absent stays null, and the hooks then ignore it.
 */
#include "game/scenes/GamePlaySceneCakeDressup.h"

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/common/ScreenScene.h"

namespace {

DressUpLook cakeLook() {
    return {
        .layoutFile = GamePlaySceneCakeDressup::kLayoutFile,
        .leftPanel = "grid_left",
        .categories = {
            {"btn0", "cakeDressUp/0-cream/", "cream"},
            {"btn1", "cakeDressUp/1-cakeBoder/", "border"},
            {"btn2", "cakeDressUp/2-candal/", "candal"},
        },
        .targets = TargetKind::LayoutChild,
        .columns = {{80, 75}, {80, 159}, {80, 244.93f}, {80, 324}, {80, 385}, {80, 459}},
        .soundButton = {900, 570},
        .nextButton = {700, 570},
        .homeButton = {600, 570},
        .cameraButton = {800, 570},
        .buttonsClick = false,
        .burst = false,
        .layoutLoop = "btnAnim",
        .startLine = "dressup/s-start.mp3",
    };
}

// btn3 is not among the categories in cakeLook because it opens no list; touchBeforeCategories
// tests it by hand.
constexpr const char* kStrawberryButton = "btn3";
constexpr const char* kStrawberries[2] = {"strawberry1", "strwbeery2"};
constexpr const char* kItemSelection = "selection.mp3";
constexpr const char* kCategoryTouch = "cooking-cake/touch-on-items.mp3";

// Each category says the praise line with its own number.
std::string categoryVoice(int category) { return "decorate-room/speaking/" + std::to_string(category) + ".mp3"; }

}  // namespace

GamePlaySceneCakeDressup::GamePlaySceneCakeDressup() : DressUpScene("GamePlaySceneCakeDressup", cakeLook()) {}

std::shared_ptr<GamePlaySceneCakeDressup> GamePlaySceneCakeDressup::create() {
    return tulip::Node::create<GamePlaySceneCakeDressup>();
}

std::shared_ptr<tulip::Scene> GamePlaySceneCakeDressup::createScene() {
    return sceneWith<GamePlaySceneCakeDressup>(SceneKind::Plain);
}

void GamePlaySceneCakeDressup::setUpScene() {
    // Both arrows start hidden, and arrowAt refuses a hidden arrow, so neither takes a touch until
    // something shows it.
    tulip::Node* panel = itemPanel();
    up_ = panel ? panel->getChildByName("up") : nullptr;
    down_ = panel ? panel->getChildByName("down") : nullptr;
    for (tulip::Node* arrow : {up_, down_})
        if (arrow) arrow->setVisible(false);
    tulip::Node* leftPanel = layoutChild(look().leftPanel);
    strawberryButton_ = leftPanel ? leftPanel->getChildByName(kStrawberryButton) : nullptr;
    // Reported only when the panel was found, so a missing panel is not mistaken for a missing
    // button.
    if (leftPanel && !strawberryButton_) tulip::reportMissing("child", kStrawberryButton, look().leftPanel);
    for (int i = 0; i < 2; ++i) strawberries_[i] = layoutChild(kStrawberries[i]);
}

// The strawberry button works whether it shows or not, and leaves the item panel as it is.
void GamePlaySceneCakeDressup::touchBeforeCategories(tulip::Vec2 p) {
    if (!strawberryButton_ || !getChildRect(strawberryButton_->parent(), strawberryButton_).containsPoint(p)) return;
    // Tapping again changes nothing: the strawberries are shown here, not toggled.
    for (tulip::Node* strawberry : strawberries_)
        if (strawberry) strawberry->setVisible(true);
}

// Opening category 1, for example, plays the touch sound and then decorate-room/speaking/1.mp3.
void GamePlaySceneCakeDressup::categoryOpened(int category) {
    playEffect(kCategoryTouch);
    playEffect(categoryVoice(category));
}

bool GamePlaySceneCakeDressup::arrowAt(tulip::Node* arrow, tulip::Vec2 p) const {
    return arrow && arrow->isVisible() && getChildRect(itemPanel(), arrow).containsPoint(p);
}

// Up raises the row number and down lowers it: from row 2 they ask for rows 3 and 1. The result is
// true when an arrow took the touch.
bool GamePlaySceneCakeDressup::touchBeforeItems(tulip::Vec2 p) {
    if (arrowAt(up_, p)) {
        showRow(currentRow() + 1);
        return true;
    }
    if (arrowAt(down_, p)) {
        showRow(currentRow() - 1);
        return true;
    }
    return false;
}

void GamePlaySceneCakeDressup::itemTapped(int category, int item) {
    playEffect(kItemSelection);
    putOn(category, item);
}
