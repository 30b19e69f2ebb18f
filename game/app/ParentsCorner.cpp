/*
 * Builds the grown-ups' panel and runs its switches. Each button is a row pairing a sprite with
 * the function to call, held in one of two lists: the normal rows and the confirmation's answers.
 * showRows makes one list visible and hides the other, and since hidden sprites cannot be hit,
 * that visibility alone decides what a tap can do. Settings are saved at the moment of the press,
 * and only the close button takes the panel down.
 */
#include "game/app/ParentsCorner.h"

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/host.h"
#include "engine/store/store.h"
#include "game/app/SettingsKeys.h"
#include "game/common/Animations.h"
#include "game/common/ModalPanel.h"
#include "game/common/ParentSettings.h"
#include "game/common/PrincessLook.h"
#include "game/promo/mainAd.h"

using tulip::Vec2;

namespace {

constexpr Vec2 kCentre{480, 320};
constexpr Vec2 kCloseButton{750, 575};
constexpr float kFirstRowY = 470;
constexpr float kRowSpacing = 75;
constexpr Vec2 kConfirm{480, 360};
constexpr Vec2 kConfirmYes{355, 240};
constexpr Vec2 kConfirmNo{605, 240};

// The progress a first launch starts from.
constexpr int kFirstCoins = 20;
constexpr int kFirstLevel = 0;

const char* musicPicture(bool on) { return on ? "parents/musicOn.png" : "parents/musicOff.png"; }
const char* voicesPicture(bool on) { return on ? "parents/voicesOn.png" : "parents/voicesOff.png"; }

// The point is taken into the parent's space, where the bounding box lives. A hidden sprite, or
// one without a parent, is never hit.
bool hits(const tulip::Node* node, Vec2 world) {
    if (!node || !node->isVisible() || !node->parent()) return false;
    return node->boundingBox().containsPoint(node->parent()->convertToNodeSpace(world));
}

// Every level's progress and every choice the child made go back to a first launch's.
void clearProgress() {
    tulip::Store& store = tulip::Store::instance();
    store.setInt(settings::kTotalCoins, kFirstCoins);
    store.setInt(settings::kCurrentLevel, kFirstLevel);
    store.setBool(settings::kSelectionHandAppear, true);
    // The parents' music and voice switches are not touched here, nor are the photos.
    PrincessLook::forget();
}

}  // namespace

std::shared_ptr<ParentsCorner> ParentsCorner::open(Hooks hooks) {
    tulip::Scene* scene = tulip::Director::instance().runningScene();
    // With no running scene there is nothing to lay the panel over, and the caller gets null.
    if (!scene) return nullptr;
    auto corner = tulip::Node::create<ParentsCorner>(std::move(hooks));
    if (corner) scene->addChild(corner, kZOrder);
    return corner;
}

ParentsCorner::ParentsCorner(Hooks hooks) : hooks_(std::move(hooks)) {
    setScreenName("ParentsCorner");
    setName("parentsCorner");
}

std::shared_ptr<tulip::Sprite> ParentsCorner::addSprite(const std::string& picture, const std::string& name, Vec2 at) {
    auto sprite = tulip::Sprite::create(picture);
    sprite->setName(name);
    sprite->setPosition(at);
    // The backdrop is given the same global order.
    sprite->setGlobalZOrder(kGlobalZ);
    addChild(sprite, 1);
    return sprite;
}

void ParentsCorner::addRow(const std::string& picture, const std::string& name, float y, std::function<void()> press) {
    rows_.push_back({addSprite(picture, name, {kCentre.x, y}), std::move(press)});
}

bool ParentsCorner::init() {
    addBackdrop(this, kPanelBackdropOpacity, kGlobalZ);
    addSprite("parents/panel.png", "cornerPanel", kCentre);

    // The rows step down by 75: music at 470, voices 395, photos 320, privacy 245 and start over
    // 170.
    float y = kFirstRowY;
    addRow(musicPicture(parents::musicAllowed()), "cornerMusic", y, [this] { toggleMusic(); });
    // Must directly follow its addRow, as it takes the row added last; toggleMusic needs the
    // sprite to swap its picture.
    music_ = rows_.back().sprite;
    addRow(voicesPicture(parents::voicesAllowed()), "cornerVoices", y -= kRowSpacing, [this] { toggleVoices(); });
    voices_ = rows_.back().sprite;
    addRow("parents/photos.png", "cornerPhotos", y -= kRowSpacing, [this] {
        // The hook is optional, and the panel stays in place under whatever it opens.
        if (hooks_.deletePhotos) hooks_.deletePhotos();
    });
    addRow("parents/privacy.png", "cornerPrivacy", y -= kRowSpacing,
           [] { tulip::Host::instance().openUrl(mainAd::privacyPolicyAddress()); });
    addRow("parents/startOver.png", "cornerStartOver", y -= kRowSpacing, [this] { askToStartOver(); });
    // Close is one of the normal rows, so it is hidden too while the confirmation is up: the
    // question has to be answered first.
    rows_.push_back({addSprite("grownups/close.png", "cornerClose", kCloseButton), [this] { close(); }});

    confirm_ = addSprite("parents/confirm.png", "cornerConfirm", kConfirm);
    confirmRows_.push_back({addSprite("parents/confirmYes.png", "cornerConfirmYes", kConfirmYes),
                            [this] { answerStartOver(true); }});
    confirmRows_.push_back({addSprite("parents/confirmNo.png", "cornerConfirmNo", kConfirmNo),
                            [this] { answerStartOver(false); }});
    // Starts with the confirmation hidden.
    showRows(true);

    takeEveryTouch(this, [this](tulip::Vec2 began, tulip::Vec2 ended) { onTapped(began, ended); });
    return true;
}

void ParentsCorner::showRows(bool shown) {
    for (Row& row : rows_) row.sprite->setVisible(shown);
    confirm_->setVisible(!shown);
    for (Row& row : confirmRows_) row.sprite->setVisible(!shown);
}

// Flips the saved value, not a copy kept here, so the picture and the setting agree. The hook
// comes last, when the new choice is already stored.
void ParentsCorner::toggleMusic() {
    bool allowed = !parents::musicAllowed();
    parents::allowMusic(allowed);
    Animations::changeTexture(music_.get(), musicPicture(allowed));
    if (hooks_.musicChanged) hooks_.musicChanged(allowed);
}

void ParentsCorner::toggleVoices() {
    bool allowed = !parents::voicesAllowed();
    parents::allowVoices(allowed);
    Animations::changeTexture(voices_.get(), voicesPicture(allowed));
}

// Clears nothing yet; it only swaps the rows for the question.
void ParentsCorner::askToStartOver() { showRows(false); }

void ParentsCorner::answerStartOver(bool yes) {
    if (yes) {
        clearProgress();
        tulip::log("parents' corner: started over");
    }
    // Either answer leads back to the rows; only yes clears anything first.
    showRows(true);
}

void ParentsCorner::onTapped(Vec2 began, Vec2 ended) {
    if (closed_) return;
    for (const auto* rows : {&rows_, &confirmRows_})
        for (const Row& row : *rows)
            if (hits(row.sprite.get(), began) && hits(row.sprite.get(), ended)) {
                // A copy: closing the corner frees its rows while the press runs.
                std::function<void()> press = row.press;
                press();
                // Ends the search, because the press may have changed which rows show or closed
                // the panel; looping on could let the same tap hit an answer that has just
                // appeared.
                return;
            }
}

void ParentsCorner::close() {
    // Set first, so a tap still delivered after closing does nothing.
    closed_ = true;
    tulip::Director::instance().eventDispatcher().removeListenersForNode(this);
    // Called from the corner's own touch handler: it lives until the handler returns.
    auto self = sharedFromThis();
    removeFromParent();
}
