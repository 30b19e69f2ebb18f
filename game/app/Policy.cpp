/*
 * Runs the first scene of a launch: it fills the store with starting values, stays for a set delay
 * and hands over to the splash screen.
 */
#include "game/app/Policy.h"

#include "engine/core/action.h"
#include "engine/store/store.h"
#include "game/app/SettingsKeys.h"
#include "game/app/Splash.h"
#include "game/common/ScreenScene.h"

std::shared_ptr<Policy> Policy::create() { return tulip::Node::create<Policy>(); }

std::shared_ptr<tulip::Scene> Policy::createScene() { return sceneWith<Policy>(SceneKind::Plain); }

// Overwrites whatever the store held under these keys. It is static so that AppDelegate::startWith
// can use it without building this scene.
void Policy::writeLaunchValues() {
    tulip::Store& store = tulip::Store::instance();
    store.setBool(settings::kScaleY, false);
    store.setInt(settings::kAdData, 0);
    store.setInt(settings::kTotalCoins, 20);
    store.setInt(settings::kCurrentLevel, 0);
    store.setBool(settings::kSoundState, true);
    store.setBool(settings::kEffectState, true);
    store.setBool(settings::kTouchState, true);
    // Stays off until MainMenu::onEnter turns it on.
    store.setBool(settings::kBannerAllowed, false);
    store.setBool(settings::kSelectionHandAppear, true);
    store.setInt(settings::kUseCase, 2);
    store.setInt(settings::kLoad, 5);
    store.setInt(settings::kShow, 1);
}

bool Policy::init() {
    if (!loadAd::init()) return false;
    // Written during init, so the values are in place before the splash scene is created.
    writeLaunchValues();
    return true;
}

// The delay is counted from the end of the transition, not from the scene's creation.
void Policy::onEnterTransitionDidFinish() {
    runAction(tulip::sequence({
        tulip::wait(kSplashDelay),
        tulip::call([] { runScene(Splash::createScene()); }),
    }));
}
