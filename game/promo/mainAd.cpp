/*
 * Lays the promotion picture, a cycling app thumbnail, the privacy policy panel and an exit panel
 * over the scene, and routes touches and Back among them. init loads the layout, then starts two
 * independent paths: the configuration decides between picture and policy, and the exit data
 * decides which exit panel is built. In both, the server's answer only gates the use of what was
 * stored earlier. Panels move by timeline clips or through ExitPanel, while policyShown_,
 * exitOpen_ and the picture's opacity record what is up. Closing steps hand the touches back
 * through releaseTouches after a short wait.
 */
#include "game/promo/mainAd.h"

#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "engine/store/store.h"
#include "game/app/SettingsKeys.h"
#include "game/common/GrownUpGate.h"
#include "game/promo/NativeBridge.h"
#include "game/promo/Promotion.h"
#include "game/promo/exitMenu.h"

using tulip::Store;
using tulip::Vec2;

namespace {

constexpr Vec2 kCentre{480, 320};
constexpr float kRootGlobalZ = 20;
constexpr Vec2 kLinkPosition{13, 220};
constexpr Vec2 kBadgePosition{75.9f, 85.76f};
constexpr double kComeInDelay = 0.1;
constexpr double kTouchOnDelay = 1.0;
constexpr double kReleaseSeconds = 0.5;
constexpr double kLinkReleaseSeconds = 0.2;
constexpr int kTiles = 4;

// boundingBox is in the parent's coordinates, so the point must first be converted to the space of
// the node's parent: picture_ for its cross, root_ for picture_ itself. A missing or hidden node
// contains nothing.
bool contains(const tulip::Node* node, Vec2 point) {
    return node && node->isVisible() && node->boundingBox().containsPoint(point);
}

bool isShown(const tulip::Node* node) { return node && node->isVisible(); }

void setShown(tulip::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

void openStorePage(const std::string& id) {
    if (id.empty()) return;
    GrownUpGate::openUrl(std::string(ExitPanel::kStorePage) + id);
}

}  // namespace

mainAd::mainAd(tulip::Menu* menu, tulip::Node* layer) : loadAd("mainAd"), layer_(layer) {
    if (menu) menu_ = menu->sharedFromThis();
}

std::shared_ptr<mainAd> mainAd::createmainAd(tulip::Menu* menu, tulip::Node* layer) { return create(menu, layer); }

std::shared_ptr<mainAd> mainAd::create(tulip::Menu* menu, tulip::Node* layer) {
    return tulip::Node::create<mainAd>(menu, layer);
}

std::string mainAd::privacyPolicyAddress() {
    std::string address = Store::instance().getString(kPrivacyPolicyKey, kDefaultPrivacyPolicy);
    return promotion_text::isWebAddress(address) ? address : kDefaultPrivacyPolicy;
}

tulip::Node* mainAd::child(tulip::Node* parent, const char* name) {
    // A missing node is reported and comes back as null, and so do its children, since a null
    // parent is accepted. The members filled from here can therefore be null and need a test
    // before they are dereferenced.
    tulip::Node* found = parent ? parent->getChildByName(name) : nullptr;
    if (!found) tulip::reportMissing("child", name, kFile);
    return found;
}

bool mainAd::init() {
    if (!loadAd::init()) return false;
    Store& store = Store::instance();
    onMainMenu_ = store.getBool(settings::kIsOnMain, false);
    exitImageReady_ = store.getBool(settings::kDownloadExitImageComplete, false);
    pictureReady_ = store.getBool(settings::kDownloadAdImageComplete, false);
    thumbnailReady_ = store.getBool(settings::kDownloadThumbImageComplete, false);

    listenToTouches();
    store.setBool(settings::kIsAdShowing, false);

    std::shared_ptr<tulip::Node> root = tulip::Layout::createNode(kFile);
    timeline_ = tulip::Layout::createTimeline(kFile);
    root->setPosition(kCentre);
    root->setAnchorPoint({0.5f, 0.5f});
    root->setGlobalZOrder(kRootGlobalZ);
    addChild(root, 0);
    root->runAction(timeline_);
    timeline_->gotoFrameAndPause(0);
    root_ = root.get();
    picture_ = dynamic_cast<tulip::Sprite*>(child(root_, "ad"));
    pictureClose_ = child(picture_, "cross");
    thumbnail_ = dynamic_cast<tulip::Sprite*>(child(root_, "newImg"));
    thumbnailBadge_ = child(thumbnail_, "newAppImages");
    privacyButton_ = child(root_, "privacyBtn");
    policy_ = child(root_, "modal");
    policyClose_ = child(policy_, "cross");
    policyLink_ = child(policy_, "link");
    policyOk_ = child(policy_, "btnOk");
    if (policyLink_) {
        policyLink_->setPosition(kLinkPosition);
        policyLink_->setAnchorPoint({0, 0});
    }
    // A picture that is not ready is both hidden and made fully transparent: visibility keeps
    // contains() from matching it, and opacity is what pictureIsUp() reads.
    for (auto [node, ready] : {std::pair<tulip::Node*, bool>{picture_, pictureReady_}, {thumbnail_, thumbnailReady_}}) {
        if (!node || ready) continue;
        node->setVisible(false);
        node->setOpacity(0);
    }

    after(kTouchOnDelay, [] { enableSceneTouch(); });

    std::weak_ptr<mainAd> self = std::static_pointer_cast<mainAd>(sharedFromThis());
    if (store.getString(settings::kRulesMetaResponce, settings::kNoValue) == settings::kNoValue) {
        loadDefault();
    } else {
        Promotion::request(Promotion::kConfigPath, self, [self](const tulip::HttpResponse& response) {
            if (auto overlay = self.lock()) overlay->onHttpRequestCompleted(response);
        });
    }
    if (!exitImageReady_) {
        loadDefault2();
    } else {
        Promotion::request(Promotion::kExitTextPath, self, [self](const tulip::HttpResponse& response) {
            if (auto overlay = self.lock()) overlay->onHttpRequestCompleted2(response);
        });
    }
    return true;
}

void mainAd::after(double seconds, std::function<void()> step) {
    runAction(tulip::sequence({tulip::wait(seconds), tulip::call(std::move(step))}));
}

// Falls back to the policy panel when there is no usable configuration. The privacy button has to
// go because handleOverlayTouch ignores taps on the panel for as long as that button shows.
void mainAd::loadDefault() {
    setShown(privacyButton_, false);
    enableSceneTouch();
    setScaleY(1);
    Store::instance().setBool(settings::kIsAdShowing, true);
    notePolicyUp();
    after(kComeInDelay, [this] { timeline_->play("policyInComing", false); });
}

void mainAd::onHttpRequestCompleted(const tulip::HttpResponse& response) {
    if (!response.succeeded || response.status != 200) {
        loadDefault();
        return;
    }
    Store& store = Store::instance();
    // The stored text is parsed, not the response body; it may have been forgotten since init
    // looked, hence the second test for an absent value.
    std::string text = store.getString(settings::kRulesMetaResponce, settings::kNoValue);
    if (text.empty() || text == settings::kNoValue) {
        if (thumbnail_) thumbnail_->setOpacity(0);
        loadDefault();
        return;
    }
    PromotionConfig config = Promotion::applyConfig(text);
    switch1_ = config.switch1;
    switch2_ = config.switch2;
    apps_ = config.apps;
    pictureStoreId_ = config.pictureStoreId;

    // Needs both the completion flag read in init and a usable stored path; a download that
    // completes after init is not picked up here.
    std::string sheet = thumbnailReady_ ? Promotion::storedPicturePath(settings::kNewImagePath) : "";
    if (!sheet.empty() && thumbnail_) {
        thumbnail_->setTexture(sheet);
        showTile(0);
        thumbnail_->setVisible(true);
        thumbnail_->setOpacity(255);
        if (thumbnailBadge_) {
            thumbnailBadge_->setPosition(kBadgePosition);
            thumbnailBadge_->setVisible(true);
            thumbnailBadge_->setOpacity(255);
        }
        animateNewApps();
    }

    // With switch1 on and switch2 off the button shows; with switch1 off it hides. Both on leaves
    // the button and the flag as they were, and startPicture does nothing then.
    if (!(switch1_ && switch2_)) {
        setShown(privacyButton_, switch1_);
        store.setBool(settings::kIsAdShowing, true);
    }

    std::string picture = pictureReady_ ? Promotion::storedPicturePath(settings::kAdImagePath) : "";
    if (!picture.empty() && picture_) {
        picture_->setTexture(picture);
        enableSceneTouch();
        after(kComeInDelay, [this] { startPicture(); });
    }
}

// Scheduled only after a usable picture was set. Both switches on: nothing comes in. Only switch2
// on: the policy panel comes in instead of the picture. With switch2 off, the picture comes in.
void mainAd::startPicture() {
    if (switch1_ && switch2_) return;
    if (!switch1_ && switch2_) {
        timeline_->play("policyInComing", false);
        notePolicyUp();
        return;
    }
    timeline_->play("adIncoming", false);
}

// thumbnail_ must exist; the callers get here only past its null test. Tiles are numbered row by
// row: index 3 gives column 3 % 2 = 1 and row 3 / 2 = 1, so the rectangle starts at (side, side).
void mainAd::showTile(int index) {
    tileIndex_ = index;
    const float side = kTileSize;
    thumbnail_->setTextureRect({side * static_cast<float>(index % 2), side * static_cast<float>(index / 2), side, side});
}

void mainAd::animateNewApps() {
    runAction(tulip::repeatForever(tulip::sequence({
        tulip::wait(kTileSeconds),
        tulip::call([this] { showTile((tileIndex_ + 1) % kTiles); }),
    })));
}

void mainAd::addKeyListener() {
    tulip::KeyboardListener keys;
    keys.onKeyReleased = [this](tulip::KeyCode key) { onKeyReleased(key); };
    tulip::Director::instance().eventDispatcher().addKeyboardListener(std::move(keys), this);
}

void mainAd::loadDefault2() {
    if (panel_.isBuilt()) return;
    addKeyListener();
    panel_.buildPlain(this);
    noConfigYet_ = false;
    exitOpen_ = false;
}

void mainAd::onHttpRequestCompleted2(const tulip::HttpResponse& response) {
    if (panel_.isBuilt()) return;
    std::optional<ExitPanel::Offer> offer;
    if (response.succeeded && response.status == 200) offer = ExitPanel::storedOffer(exitImageReady_);
    if (!offer) {
        loadDefault2();
        return;
    }
    addKeyListener();
    panel_.buildPromotion(this, *offer);
    exitOpen_ = false;
}

// --- shared steps

void mainAd::lockTouches() { disableSceneTouch(); }

void mainAd::releaseTouches(double seconds, std::function<void()> then) {
    // The follow-up is wrapped so that the menu is enabled whether or not the caller passed a step
    // of its own, which runs first. A cancel holds back only the touch unlock, not these steps.
    touchRelease_.after(this, seconds, [this, then = std::move(then)] {
        if (then) then();
        setMenuEnabled(true);
    });
}

void mainAd::setMenuEnabled(bool enabled) {
    auto menu = std::static_pointer_cast<tulip::Menu>(menu_.lock());
    if (menu) menu->setEnabled(enabled);
}

// Hides the button only for switch1 off with switch2 on; the other three combinations show it.
void mainAd::applyPrivacyRule() { setShown(privacyButton_, !(!switch1_ && switch2_)); }

// Uses the picture's current opacity rather than a flag, so nothing has to be recorded when
// adIncoming or adOutGoing is played.
bool mainAd::pictureIsUp() const { return picture_ && picture_->opacity() >= kOpaqueEnough; }

void mainAd::closePicture(bool openStore) {
    lockTouches();
    timeline_->play("adOutGoing", false);
    releaseTouches(kReleaseSeconds, [this, openStore] {
        exitOpen_ = false;
        if (openStore) openStorePage(pictureStoreId_);
        Store::instance().setBool(settings::kIsAdShowing, false);
    });
}

// Goes with each play of policyInComing; closePolicy undoes both steps. Without it closePolicy
// would skip the outgoing clip and the panel would stay.
void mainAd::notePolicyUp() {
    policyShown_ = true;
    expectMove(ExpectedMove::tap(policyOk_));
}

// The panel's way out plays only when it is up: played otherwise it would sweep across the menu.
void mainAd::closePolicy() {
    if (policyShown_) timeline_->play("policyOutGoing", false);
    policyShown_ = false;
    clearExpectedMove();
}

bool mainAd::coversScreenBelow() const { return pictureIsUp() || policyShown_ || exitOpen_; }

void mainAd::openExitPanel() {
    // Stops a pending unlock from an earlier close. Locking the touches and disabling the menu is
    // left to the caller, onKeyReleased.
    touchRelease_.cancel();
    panel_.playIn();
    exitOpen_ = true;
    NativeBridge::send("hideAd");
    if (layer_) layer_->setScaleY(1);
}

void mainAd::closeExitPanel() {
    exitOpen_ = false;
    bool loading = Store::instance().getBool(settings::kIsOnLoading, false);
    if (onMainMenu_ || loading) {
        NativeBridge::send("hideAd");
        if (layer_) layer_->setScaleY(1);
    }
    releaseTouches(kReleaseSeconds);
    panel_.playOut();
}

// --- input

bool mainAd::onTouchBegan(tulip::Touch& touch) {
    Vec2 world = touch.getLocation();
    if (!handleOverlayTouch(world)) handleExitTouch(world);
    return false;
}

bool mainAd::handleOverlayTouch(Vec2 world) {
    if (!root_) return false;
    if (pictureIsUp()) {
        // The cross is a child of the picture, so it is tested first; otherwise a tap on it could
        // count as a tap on the picture and open the store page.
        if (contains(pictureClose_, picture_->convertToNodeSpace(world))) {
            closePicture(false);
            return true;
        }
        if (contains(picture_, root_->convertToNodeSpace(world))) {
            closePicture(true);
            return true;
        }
    }
    // While the exit panel is open the tap is left to handleExitTouch, so the thumbnail, the
    // privacy button and the policy panel do not react.
    if (exitOpen_) return false;
    Vec2 p = root_->convertToNodeSpace(world);
    if (contains(thumbnail_, p) && !policyShown_) {
        lockTouches();
        openStorePage(apps_[static_cast<size_t>(tileIndex_)]);
        releaseTouches(kReleaseSeconds);
        return true;
    }
    if (contains(privacyButton_, p)) {
        lockTouches();
        setShown(privacyButton_, false);
        setShown(policyLink_, true);
        timeline_->play("policyInComing", false);
        Store::instance().setBool(settings::kIsAdShowing, true);
        notePolicyUp();
        releaseTouches(kReleaseSeconds);
        return true;
    }
    // The button is hidden while the policy panel is up, so a visible one means the tap is not for
    // the panel.
    if (isShown(privacyButton_) || !policy_) return false;
    Vec2 m = policy_->convertToNodeSpace(world);
    if (contains(policyClose_, m) || contains(policyOk_, m)) {
        lockTouches();
        applyPrivacyRule();
        setShown(policyLink_, false);
        closePolicy();
        releaseTouches(kReleaseSeconds, [] { Store::instance().setBool(settings::kIsAdShowing, false); });
        return true;
    }
    if (contains(policyLink_, m)) {
        setShown(policyLink_, false);
        lockTouches();
        GrownUpGate::openUrl(privacyPolicyAddress());
        releaseTouches(kLinkReleaseSeconds);
        closePolicy();
        applyPrivacyRule();
        return true;
    }
    return false;
}

void mainAd::handleExitTouch(Vec2 world) {
    ExitPanel::Button button = panel_.buttonAt(world);
    switch (button) {
        case ExitPanel::Button::None:
            return;
        case ExitPanel::Button::Yes:
            tulip::Director::instance().end(0);
            return;
        case ExitPanel::Button::No:
        case ExitPanel::Button::RateUs:
        case ExitPanel::Button::Tile0:
        case ExitPanel::Button::Tile1: {
            std::string page = panel_.storePageOf(button);
            exitOpen_ = false;
            NativeBridge::send("hideAd");
            if (layer_) layer_->setScaleY(1);
            releaseTouches(kReleaseSeconds);
            panel_.playOut();
            if (!page.empty()) GrownUpGate::openUrl(page);
            return;
        }
    }
}

void mainAd::onKeyReleased(tulip::KeyCode key) {
    if (!isBackKey(key)) return;
    if (pictureIsUp() && (pictureReady_ || thumbnailReady_)) {
        lockTouches();
        timeline_->play("adOutGoing", false);
        releaseTouches(kReleaseSeconds, [this] {
            exitOpen_ = false;
            Store::instance().setBool(settings::kIsAdShowing, false);
        });
        return;
    }
    auto closePolicyPanel = [this] {
        lockTouches();
        applyPrivacyRule();
        closePolicy();
        setShown(policyLink_, false);
        releaseTouches(kReleaseSeconds, [] { Store::instance().setBool(settings::kIsAdShowing, false); });
    };
    // The first Back with no picture ready and no privacy button showing goes to the policy panel
    // and does not open the exit panel. policyClosedOnce_ sends later presses past this branch.
    if (!isShown(privacyButton_) && !pictureReady_ && !thumbnailReady_ && !policyClosedOnce_) {
        policyClosedOnce_ = true;
        closePolicyPanel();
        return;
    }
    if (isShown(privacyButton_) || pictureReady_ || thumbnailReady_ || !noConfigYet_) {
        if (exitOpen_) {
            closeExitPanel();
            return;
        }
        if (panel_.hasTiles()) panel_.drawRow();
        // Saved before closePolicy clears policyShown_. Back with the policy up closes just that;
        // with it away the exit panel opens, and touches and menu stay off until that panel
        // closes.
        bool policyWasShown = policyShown_;
        if (!policyWasShown) openExitPanel();
        applyPrivacyRule();
        closePolicy();
        lockTouches();
        setMenuEnabled(false);
        // Only the policy panel went: nothing is left open that would give the touches back.
        if (policyWasShown)
            releaseTouches(kReleaseSeconds, [] { Store::instance().setBool(settings::kIsAdShowing, false); });
        return;
    }
    // Reached only when an earlier Back already took the policy branch, no picture is ready, the
    // button is hidden and noConfigYet_ is still set. Clearing it lets the next such press reach
    // the exit panel branch above.
    noConfigYet_ = false;
    closePolicyPanel();
}
