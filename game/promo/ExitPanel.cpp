/*
 * Loads one of two exit layouts under an owner node, slides it in and out by its timeline, and
 * maps touches to buttons and buttons to store addresses. Whichever variant is built first stays:
 * later build calls return at once. A missing child is reported and left null, which the touch
 * test counts as not hit, so an incomplete layout loses single buttons and not the whole panel.
 * The node pointers are plain, so they hold only while the owner keeps the loaded tree.
 */
#include "game/promo/ExitPanel.h"

#include <cstdlib>

#include "engine/layout/layout.h"
#include "engine/platform/host.h"
#include "engine/render/texture.h"
#include "engine/store/store.h"
#include "game/app/SettingsKeys.h"
#include "game/promo/Promotion.h"

namespace {

constexpr tulip::Vec2 kCentre{480, 320};
constexpr float kPanelGlobalZ = 20;
constexpr int kRows = 2;

bool contains(const tulip::Node* node, tulip::Vec2 point) {
    return node && node->isVisible() && node->boundingBox().containsPoint(point);
}

}  // namespace

std::optional<ExitPanel::Offer> ExitPanel::storedOffer(bool exitImageReady) {
    if (!exitImageReady) return std::nullopt;
    tulip::Store& store = tulip::Store::instance();
    std::optional<ExitPromotion> exit =
        promotion_text::parseExit(store.getString(settings::kRulesExitMetaResponce, ""));
    if (!exit) return std::nullopt;
    // The file itself is checked again here, so a picture deleted or damaged since its download
    // gives no offer.
    std::string path = Promotion::storedPicturePath(settings::kExitImagePath);
    if (path.empty()) return std::nullopt;
    return Offer{*exit, path};
}

void ExitPanel::load(tulip::Node* owner, const char* file) {
    std::shared_ptr<tulip::Node> root = tulip::Layout::createNode(file);
    timeline_ = tulip::Layout::createTimeline(file);
    root->setPosition(kCentre);
    root->setAnchorPoint({0.5f, 0.5f});
    root->setGlobalZOrder(kPanelGlobalZ);
    owner->addChild(root, 0);
    root->runAction(timeline_);
    // The panel rests on frame 0 until playIn starts the "exitIn" animation.
    timeline_->gotoFrameAndPause(0);
    root_ = root.get();
    text_ = child(root_, "text", file);
    yes_ = child(text_, "yes", file);
    no_ = child(text_, "no", file);
    // Where the host offers no quitting, the button is hidden and its pointer cleared, so buttonAt
    // cannot return Yes.
    if (yes_ && !tulip::Host::instance().isQuitOffered()) {
        yes_->setVisible(false);
        yes_ = nullptr;
    }
}

tulip::Node* ExitPanel::child(tulip::Node* parent, const char* name, const char* file) {
    tulip::Node* found = parent ? parent->getChildByName(name) : nullptr;
    if (!found) tulip::reportMissing("child", name, file);
    return found;
}

void ExitPanel::buildPlain(tulip::Node* owner) {
    if (isBuilt()) return;
    load(owner, kPlainFile);
}

void ExitPanel::buildPromotion(tulip::Node* owner, const Offer& offer) {
    if (isBuilt()) return;
    load(owner, kPromotionFile);
    rate_ = child(text_, "rateus", kPromotionFile);
    tiles_[0] = dynamic_cast<tulip::Sprite*>(child(text_, "exitAd_0", kPromotionFile));
    tiles_[1] = dynamic_cast<tulip::Sprite*>(child(text_, "exitAd_1", kPromotionFile));
    // hasTiles() looks at the first pointer alone, so both must be set or both null. Without tiles
    // the panel still works with its other buttons.
    if (!tiles_[0] || !tiles_[1]) {
        tiles_[0] = tiles_[1] = nullptr;
        return;
    }
    exit_ = offer.exit;
    for (tulip::Sprite* tile : tiles_) tile->setTexture(offer.sheetPath);
    drawRow();
}

void ExitPanel::drawRow() {
    // lrand48 is never negative, so the remainder is a valid row, 0 or 1.
    row_ = static_cast<int>(lrand48() % kRows);
    showRow();
}

void ExitPanel::showRow() {
    if (!hasTiles()) return;
    // Column 1 of row 1 cuts the square that starts at (200, 200) and is 200 wide and high.
    const float side = kTileSide;
    for (int column = 0; column < 2; ++column)
        tiles_[column]->setTextureRect({side * static_cast<float>(column), side * static_cast<float>(row_), side, side});
}

void ExitPanel::playIn() {
    closing_ = false;
    if (timeline_) timeline_->play("exitIn", false);
}

void ExitPanel::playOut() {
    closing_ = true;
    if (timeline_) timeline_->play("exitOut", false);
}

ExitPanel::Button ExitPanel::buttonAt(tulip::Vec2 world) const {
    if (!text_ || closing_) return Button::None;
    // The buttons are children of text_, so their bounding boxes are in its space and the touch
    // must be converted to it first.
    tulip::Vec2 p = text_->convertToNodeSpace(world);
    if (contains(no_, p)) return Button::No;
    if (contains(rate_, p)) return Button::RateUs;
    if (hasTiles() && contains(tiles_[0], p)) return Button::Tile0;
    if (hasTiles() && contains(tiles_[1], p)) return Button::Tile1;
    if (contains(yes_, p)) return Button::Yes;
    return Button::None;
}

std::string ExitPanel::storePageOf(Button button) const {
    switch (button) {
        case Button::RateUs:
            return std::string(kStorePage) + kOwnGameId;
        case Button::Tile0:
            // The id has to follow the row now on show: with row 1 drawn, the left tile opens
            // ids[2] and the right one ids[3].
            return hasTiles() ? kStorePage + exit_.ids[row_ == 0 ? 0 : 2] : "";
        case Button::Tile1:
            return hasTiles() ? kStorePage + exit_.ids[row_ == 0 ? 1 : 3] : "";
        default:
            return "";
    }
}
