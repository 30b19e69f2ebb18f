/*
 * Runs the loading cover over a scene and decides which screen may show its helping hand.
 * loadInterAd notes the layer and menu, showImage builds the cover and asks the host for an ad,
 * and scheduleByUseCase sets the timers. The cover then comes down through endLoading and
 * removeLoadingScreen, or through onCloseReturn if the host answers first. Layer, menu, cover and
 * bar are held weakly, since this object does not own them. kIsOnLoading in the store is true from
 * showImage until one of the two endings.
 */
#include "game/common/loadAd.h"

#include <algorithm>

#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/platform/host.h"
#include "engine/store/store.h"
#include "game/app/SettingsKeys.h"
#include "game/common/ScreenScene.h"
#include "game/promo/NativeBridge.h"

using tulip::Store;
using tulip::Vec2;

namespace {

const NativeBridge::StringParams kAdBundle = {{"bundleid", "loadADMob"}};
constexpr const char* kAdGroup = "AdSelectors";

}  // namespace

loadAd::loadAd(std::string screenName)
    : Animations(std::move(screenName)), guide_(*this, [this] { return isHelpingHandBlocked(); }) {}

bool loadAd::isHelpingHandBlocked() const {
    if (!showsHelpingHand() || !isSceneTouchEnable() || isLoadingScreenUp()) return true;
    tulip::Node* root = parent() ? parent() : nullptr;
    // With a level and a popup with a live move under one parent, screenExpectingMove returns the
    // popup, so the level's hand stays away. A screen without a parent is judged by the checks
    // above alone.
    return root && screenExpectingMove(*root) != this;
}

tulip::Node* loadAd::beginSetUp(Playfield playfield) {
    tulip::Node* edgeBox = nullptr;
    if (playfield == Playfield::Physics) {
        // setSceneScale reads this flag: without it, no banner is requested there while the scale
        // is still unknown.
        tulip::Store::instance().setBool(settings::kBannerAllowed, true);
        edgeBox = addEdgeBox(this);
        listenToTilt();
    }
    listenToTouches();
    return edgeBox;
}

namespace {

// Visits a node before its children, and a later match replaces an earlier one, so the last match
// in the walk wins. A hidden node is skipped with its whole subtree.
void findScreenExpectingMove(tulip::Node& node, loadAd*& found) {
    if (!node.isVisible()) return;
    if (auto* screen = dynamic_cast<loadAd*>(&node);
        screen && (screen->expectedMove().isLive() || screen->coversScreenBelow()))
        found = screen;
    for (const auto& child : node.children()) findScreenExpectingMove(*child, found);
}

}  // namespace

loadAd* screenExpectingMove(tulip::Node& root) {
    loadAd* found = nullptr;
    findScreenExpectingMove(root, found);
    return found;
}

void loadAd::loadInterAd(tulip::Node* layer, tulip::Menu* menu) {
    // Without an ad provider there is nothing to wait for: the level starts in view.
    if (!layer || !tulip::Host::instance().hasAdProvider()) return;
    coveredLayer_ = layer->sharedFromThis();
    // Dropped first, so that a call without a menu does not later enable one from an earlier
    // cover.
    menu_.reset();
    if (menu) menu_ = std::static_pointer_cast<tulip::Menu>(menu->sharedFromThis());
    showImage();
}

void loadAd::showImage() {
    auto layer = coveredLayer_.lock();
    tulip::Size visible = tulip::Director::instance().visibleSize();
    const float w = visible.width, h = visible.height;

    auto screen = tulip::Sprite::create("Adloading/bg.png");
    screen->setAnchorPoint({0, 0});
    screen->setPosition(0, 0);
    layer->addChild(screen, kLoadingScreenZ);
    loadingScreen_ = screen;
    takeEveryTouch(screen.get());
    if (auto menu = menu_.lock()) menu->setEnabled(false);

    // In a 960 by 640 view the strip and the bar stand at y = 320 - 217.6 = 102.4 and the text at
    // y = 320 + 83.2 = 403.2.
    stripPosition_ = {w / 2, h / 2 - h * 34 / 100};
    textPosition_ = {w / 2, h / 2 + h * 13 / 100};
    Store::instance().setBool(settings::kIsOnLoading, true);
    NativeBridge::send("hideAd");
    // No banner squeeze while the cover is up.
    layer->setScaleY(1);

    auto background = tulip::Sprite::create("Adloading/bg.png");
    background->setPosition(w / 2, h / 2);
    if (w < h) background->setRotation(90);
    screen->addChild(background, 1);

    auto textBackground = tulip::Sprite::create("Adloading/textBg.png");
    textBackground->setPosition(textPosition_);
    screen->addChild(textBackground, 2);
    const double cw = textBackground->contentSize().width, ch = textBackground->contentSize().height;
    // Logo and title become children of the text picture, so these are its own coordinates: at a
    // height of 100 the logo's centre is at 75.7 and the title's at 46.3.
    logoPosition_ = {static_cast<float>(cw / 2), static_cast<float>(ch / 2 + ch * 25.7 / 100)};
    titlePosition_ = {static_cast<float>(cw / 2), static_cast<float>(ch / 2 - ch * 3.7 / 100)};
    auto logo = tulip::Sprite::create("Adloading/pub.png");
    logo->setPosition(logoPosition_);
    textBackground->addChild(logo, 2);
    auto title = tulip::Sprite::create("Adloading/title.png");
    title->setPosition(titlePosition_);
    textBackground->addChild(title, 2);

    auto strip = tulip::Sprite::create("Adloading/strip.png");
    strip->setPosition(stripPosition_);
    screen->addChild(strip, 3);

    auto bar = tulip::ProgressBar::create(tulip::Sprite::create("Adloading/bar.png"));
    bar->setBarChangeRate({1, 0});
    bar->setMidpoint({0, 0.5f});
    bar->setPercentage(0);
    bar->setPosition(stripPosition_);
    screen->addChild(bar, 2);
    progressBar_ = bar;

    auto sparkle = tulip::ParticleSystem::create("Adloading/title.plist");
    sparkle->setPosition(textBackground->position());
    screen->addChild(sparkle, 2);
    sparkle->resetSystem();

    // Each loop returns to its start, so the title does not drift; with periods of 2 s and 4.2 s
    // the combined path repeats after 42 s.
    title->runAction(tulip::repeatForever(tulip::sequence({tulip::moveBy(1, {0, 10}), tulip::moveBy(1, {0, -10})})));
    title->runAction(tulip::repeatForever(tulip::sequence({tulip::moveBy(2.1, {5, 0}), tulip::moveBy(2.1, {-5, 0})})));

    NativeBridge::removeCallbacks(kAdGroup);
    NativeBridge::addCallback(kAdGroup, "returnFromAD", this, &loadAd::returnFromAD);
    NativeBridge::send("requestAdMobInterstitial", kAdBundle);
    scheduleByUseCase();
}

void loadAd::takeEveryTouch(tulip::Node* screen) {
    // Drawn above the scene it covers, the screen is asked first and keeps each touch from it.
    tulip::TouchListener cover;
    cover.swallowTouches = true;
    cover.onTouchBegan = [](tulip::Touch&) { return true; };
    tulip::Director::instance().eventDispatcher().addTouchListener(std::move(cover), screen);
}

void loadAd::scheduleByUseCase() {
    Store& store = Store::instance();
    int useCase = store.getInt(settings::kUseCase, 2);
    // The times come from the promotion server; a negative one counts as none.
    int load = std::max(0, store.getInt(settings::kLoad, 5));
    int show = std::max(0, store.getInt(settings::kShow, 1));
    // The stored times are not used here: the ad is asked for after 0.2 s and the cover goes 0.2 s
    // later, without waiting for the host's answer.
    if (useCase == 3) {
        runAction(tulip::sequence({
            tulip::wait(0.2), tulip::call([this] { askForInterstitial(); }),
            tulip::wait(0.2), tulip::call([this] { endLoading(); removeLoadingScreen(); }),
        }));
        return;
    }
    // Any value but 3 takes the timed path: a screen that nothing closes would stay up for good.
    if (useCase != 1 && useCase != 2) tulip::log("loading screen: use case %d is taken as 2", useCase);
    if (auto bar = progressBar_.lock()) {
        // The bar lives on the covered layer, which may outlast this screen.
        std::weak_ptr<tulip::Node> self = weak_from_this();
        // The weak pointer is tested when the step runs, not when the sequence is built, so a step
        // due after this screen has gone is skipped.
        auto whileAlive = [this, self](void (loadAd::*step)()) {
            return tulip::call([this, self, step] {
                if (self.lock()) (this->*step)();
            });
        };
        // With the default load of 5 the scene is scaled after 1 + 5 = 6 s, still under the cover,
        // which goes at about 6.2 s, so the squeeze happens out of sight.
        bar->runAction(tulip::sequence({
            tulip::wait(1), tulip::progressTo(load, 100),
            whileAlive(&loadAd::endLoading),
            tulip::wait(0.2), whileAlive(&loadAd::removeLoadingScreen),
        }));
    }
    // The default show of 1 asks for the ad at 2 s, while a bar with the default load is still
    // filling.
    runAction(tulip::sequence({tulip::wait(show + 1), tulip::call([this] { askForInterstitial(); })}));
}

// Clearing the group also drops returnFromAD, leaving onCloseReturn as the callback this screen
// has in it.
void loadAd::askForInterstitial() {
    NativeBridge::removeCallbacks(kAdGroup);
    NativeBridge::addCallback(kAdGroup, "onCloseReturn", this, &loadAd::onCloseReturn);
    NativeBridge::send("loadAdMobInterstitial", kAdBundle);
}

void loadAd::endLoading() {
    Store::instance().setBool(settings::kIsOnLoading, false);
    NativeBridge::send("showAd");
    // A layer that has gone gives null here, which setSceneScale accepts: nothing is scaled.
    setSceneScale(coveredLayer_.lock().get());
}

void loadAd::removeLoadingScreen() {
    // Once the screen has gone, a late call leaves the menu to whoever owns it now.
    auto screen = loadingScreen_.lock();
    if (!screen) return;
    screen->removeFromParent();
    if (auto menu = menu_.lock()) menu->setEnabled(true);
}

// When the host answers before the timer, the bar's pending steps are stopped first, so endLoading
// does not run after this.
void loadAd::onCloseReturn(tulip::Node*, const BridgeValue&) {
    tulip::log("i am called onCloseReturn");
    // The screen may have closed itself already; then only the scaling and the flag apply.
    if (auto bar = progressBar_.lock()) bar->stopAllActions();
    setSceneScale(coveredLayer_.lock().get());
    Store::instance().setBool(settings::kIsOnLoading, false);
    removeLoadingScreen();
}

void loadAd::returnFromAD(tulip::Node*, const BridgeValue&) { tulip::log("i am called returnFromAD"); }
