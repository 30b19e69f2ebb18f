/*
 * Decides which exit panel to build and then runs it as a two-state toggle. init starts the
 * promotion requests and either builds the plain panel at once or waits for the answer to the exit
 * request. The key listener is added only when a panel is built, so Back has no effect here before
 * that. Opening locks the scene's touches and disables the menu; closing reverses both, the
 * touches after a delay. open_ tells Back which way to go, and notReady_ holds off touches until a
 * panel exists.
 */
#include "game/promo/exitMenu.h"

#include "engine/core/director.h"
#include "engine/store/store.h"
#include "game/app/SettingsKeys.h"
#include "game/common/GrownUpGate.h"
#include "game/promo/NativeBridge.h"
#include "game/promo/Promotion.h"

bool isBackKey(tulip::KeyCode key) {
    return key == tulip::KeyCode::Back || key == tulip::KeyCode::Escape || key == tulip::KeyCode::Backspace;
}

// The menu is held weakly and may go first; layer_ is a plain pointer and has to outlive this
// node.
exitMenu::exitMenu(tulip::Menu* menu, tulip::Node* layer) : loadAd("exitMenu"), layer_(layer) {
    if (menu) menu_ = menu->sharedFromThis();
}

std::shared_ptr<exitMenu> exitMenu::createExitMenu(tulip::Menu* menu, tulip::Node* layer) { return create(menu, layer); }

std::shared_ptr<exitMenu> exitMenu::create(tulip::Menu* menu, tulip::Node* layer) {
    return tulip::Node::create<exitMenu>(menu, layer);
}

bool exitMenu::init() {
    if (!loadAd::init()) return false;
    tulip::Store& store = tulip::Store::instance();
    onMainMenu_ = store.getBool(settings::kIsOnMain, false);
    loading_ = store.getBool(settings::kIsOnLoading, false);
    exitImageReady_ = store.getBool(settings::kDownloadExitImageComplete, false);

    listenToTouches();

    Promotion::instance().callForLinks();

    NativeBridge::send("showAd");
    setSceneScale(layer_);
    // Has to follow showAd and setSceneScale: on the main menu or while loading it undoes both.
    keepBannerHiddenIfNeeded();

    notReady_ = true;
    if (!exitImageReady_) {
        loadDefault();
        return true;
    }
    std::weak_ptr<exitMenu> self = std::static_pointer_cast<exitMenu>(sharedFromThis());
    Promotion::request(Promotion::kExitTextPath, self, [self](const tulip::HttpResponse& response) {
        if (auto menu = self.lock()) menu->onHttpRequestCompleted(response);
    });
    return true;
}

void exitMenu::keepBannerHiddenIfNeeded() {
    if (!onMainMenu_ && !loading_) return;
    NativeBridge::send("hideAd");
    if (layer_) layer_->setScaleY(1);
}

void exitMenu::addKeyListener() {
    tulip::KeyboardListener keys;
    keys.onKeyReleased = [this](tulip::KeyCode key) { onKeyReleased(key); };
    tulip::Director::instance().eventDispatcher().addKeyboardListener(std::move(keys), this);
}

void exitMenu::loadDefault() {
    // Keeps a second call from registering another key listener and building over the existing
    // panel.
    if (panel_.isBuilt()) return;
    open_ = false;
    notReady_ = false;
    addKeyListener();
    panel_.buildPlain(this);
}

void exitMenu::onHttpRequestCompleted(const tulip::HttpResponse& response) {
    if (panel_.isBuilt()) return;
    std::optional<ExitPanel::Offer> offer;
    // The answer only gates the offer: its body is not read, and the data comes from what
    // storedOffer finds.
    if (response.succeeded && response.status == 200) offer = ExitPanel::storedOffer(exitImageReady_);
    if (!offer) {
        loadDefault();
        return;
    }
    notReady_ = false;
    open_ = false;
    addKeyListener();
    panel_.buildPromotion(this, *offer);
}

void exitMenu::onKeyReleased(tulip::KeyCode key) {
    if (!isBackKey(key) || !panel_.isBuilt()) return;
    if (open_) closePanel();
    else openPanel();
}

void exitMenu::openPanel() {
    if (panel_.hasTiles()) panel_.drawRow();
    open_ = true;
    // A release still waiting from a close less than 0.5 s ago would otherwise unlock the scene
    // under the newly opened panel.
    touchRelease_.cancel();
    NativeBridge::send("hideAd");
    if (layer_) layer_->setScaleY(1);
    disableSceneTouch();
    panel_.playIn();
    setMenuEnabled(false);
}

void exitMenu::closePanel() {
    open_ = false;
    // Read again because loading may have ended since init; keepBannerHiddenIfNeeded below depends
    // on it.
    loading_ = tulip::Store::instance().getBool(settings::kIsOnLoading, false);
    NativeBridge::send("showAd");
    setSceneScale(layer_);
    keepBannerHiddenIfNeeded();
    touchRelease_.after(this, kTouchReleaseSeconds);
    panel_.playOut();
    setMenuEnabled(true);
}

void exitMenu::setMenuEnabled(bool enabled) {
    // lock() gives null when there was no menu or it is gone; the cast relies on the constructor
    // accepting only a tulip::Menu.
    auto menu = std::static_pointer_cast<tulip::Menu>(menu_.lock());
    if (menu) menu->setEnabled(enabled);
}

bool exitMenu::onTouchBegan(tulip::Touch& touch) {
    if (notReady_) return false;
    ExitPanel::Button button = panel_.buttonAt(touch.getLocation());
    switch (button) {
        case ExitPanel::Button::None:
            break;
        case ExitPanel::Button::No:
            closePanel();
            break;
        case ExitPanel::Button::RateUs:
            closePanel();
            GrownUpGate::openUrl(panel_.storePageOf(button));
            break;
        case ExitPanel::Button::Tile0:
        case ExitPanel::Button::Tile1:
            GrownUpGate::openUrl(panel_.storePageOf(button));
            closePanel();
            break;
        case ExitPanel::Button::Yes:
            tulip::Director::instance().end(0);
            break;
    }
    return false;
}
