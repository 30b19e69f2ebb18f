/*
 * Shows the animated logo while the promotion download runs against a fixed time limit, then
 * changes to the main menu. init builds the nodes, starts the download and puts the countdown on
 * the logo node; when it ends, the HTTP client is shut down and loadNextScene schedules the
 * change. The logo animation, particles and jingle run in a separate sequence that starts once the
 * enter transition is over. Both closing steps check leaving_, so the change is scheduled once.
 */
#include "game/app/Splash.h"

#include "engine/core/action.h"
#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "engine/net/http_client.h"
#include "engine/store/store.h"
#include "game/app/MainMenu.h"
#include "game/app/SettingsKeys.h"
#include "game/common/ScreenScene.h"
#include "game/promo/Promotion.h"

std::shared_ptr<Splash> Splash::create() { return tulip::Node::create<Splash>(); }

std::shared_ptr<tulip::Scene> Splash::createScene() { return sceneWith<Splash>(SceneKind::Plain); }

bool Splash::init() {
    if (!loadAd::init()) return false;
    // Has to come before callForLinks: a reset after it could wipe values the download had already
    // stored.
    resetPromotionSettings();

    auto podium = tulip::ParticleSystem::create("particles/onPodium.plist");
    podium->setPosition(480, 270);
    // Held back here; onEnterTransitionDidFinish restarts the particles together with the jingle.
    podium->stopSystem();
    podium_ = podium.get();
    addChild(podium, 6);

    auto logo = tulip::Layout::createNode("splashLandBrisk.csb");
    logoTimeline_ = tulip::Layout::createTimeline("splashLandBrisk.csb");
    logo->setPosition(480, 320);
    logo->setAnchorPoint({0.5f, 0.5f});
    // A plain pointer is enough, as addChild makes the splash an owner of the node.
    logo_ = logo.get();
    addChild(logo, 0);
    logo->runAction(logoTimeline_);

    Promotion::instance().callForLinks();

    // Counted on a node of the splash, so from the moment the splash is entered.
    logo_->runAction(tulip::sequence({
        tulip::wait(kDownloadSeconds),
        tulip::call([this] { endDownloadTime(); }),
    }));
    return true;
}

void Splash::resetPromotionSettings() {
    tulip::Store& store = tulip::Store::instance();
    store.setString(settings::kRulesMetaResponce, settings::kNoValue);
    store.setString(settings::kRulesExitMetaResponce, settings::kNoValue);
    store.setString(settings::kExitImagePath, settings::kNoValue);
    store.setString(settings::kAdImagePath, settings::kNoValue);
    store.setString(settings::kNewImagePath, settings::kNoValue);
    store.setBool(settings::kLoadingImages, true);
    store.setBool(settings::kDownloadAdImageComplete, false);
    store.setBool(settings::kDownloadExitImageComplete, false);
    store.setBool(settings::kDownloadThumbImageComplete, false);
}

void Splash::endDownloadTime() {
    if (leaving_) return;
    // Requests still under way are abandoned: the promotion settings keep their reset values.
    tulip::HttpClient& client = tulip::HttpClient::instance();
    // Logged before the shutdown, while the abandoned requests can still be counted.
    if (client.pendingCount() > 0) tulip::log("promotion: %zu requests abandoned", client.pendingCount());
    client.shutdown();
    loadNextScene();
}

void Splash::onEnterTransitionDidFinish() {
    runAction(tulip::sequence({
        tulip::call([this] { logoTimeline_->play("timeLineSN", false); }),
        tulip::wait(1.0),
        tulip::call([this] {
            podium_->resetSystem();
            playEffect("allPubSounds/brisk-lumen.mp3", false);
        }),
        tulip::wait(1.66),
    }));
}

void Splash::loadNextScene() {
    if (leaving_) return;
    tulip::log("load next scene crash");
    // Set before the wait starts, so a second call within that second returns above. The menu
    // scene is built only when the wait ends, about 5 + 1 = 6 s after the splash is entered.
    leaving_ = true;
    runAction(tulip::sequence({
        tulip::wait(kMenuDelay),
        tulip::call([] { runScene(MainMenu::createScene()); }),
    }));
}
