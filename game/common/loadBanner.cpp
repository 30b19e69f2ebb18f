/*
 * Makes room for the host's banner by squeezing a scene's layer vertically. While kScaleY is not
 * set in the store, a banner is requested and a callback registered for the reply; once it is set,
 * setSceneScale works out the scale from the banner height in kAdData. Both loadBannerAd and the
 * end of loadAd's cover lead there.
 */
#include "game/common/loadBanner.h"

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "game/app/SettingsKeys.h"
#include "game/promo/NativeBridge.h"

using tulip::Director;
using tulip::Store;

loadBanner::loadBanner(std::string screenName) { setScreenName(std::move(screenName)); }

bool loadBanner::isUsableBannerHeight(float bannerPixels, int screenPixels) {
    // A view without a height would divide by zero; a banner beyond the limit would squeeze the
    // scene to nothing or turn it over.
    if (screenPixels <= 0 || !(bannerPixels >= 0)) return false;
    float designHeight = Director::instance().designSize().height;
    // Both sides are multiplied by the screen height to avoid a division: with a design height of
    // 640, a banner of 108 out of 1080 pixels counts as 64 design points.
    return bannerPixels * designHeight <= kMaxBannerDesignHeight * static_cast<float>(screenPixels);
}

// A usable banner of 108 out of 1080 pixels gives 1 - 0.1 = 0.9; an unusable height gives 1, the
// unsqueezed scene.
float loadBanner::bannerSceneScale(float bannerPixels, int screenPixels) {
    if (!isUsableBannerHeight(bannerPixels, screenPixels)) return 1.0f;
    return 1.0f - bannerPixels / static_cast<float>(screenPixels);
}

void loadBanner::loadBannerAd(tulip::Node* layer) {
    if (!Store::instance().getBool(settings::kScaleY, false)) {
        if (layer) bannerLayer_ = layer->sharedFromThis();
        setScale();
    } else {
        setSceneScale(layer);
    }
}

void loadBanner::setScale() {
    NativeBridge::send("loadAdMobBanner", NativeBridge::StringParams{{"bundleid", "loadADMob"}});
    NativeBridge::removeCallbacks("bannerSel");
    // Registered even without a layer: the host's banner-size report arrives through this name.
    NativeBridge::addCallback("bannerSel", "returnFromBanner", bannerLayer_.lock().get(),
                              [](tulip::Node* target, const BridgeValue& params) {
                                  // A missing layer, or one that is no loadBanner, fails the cast
                                  // and the report is dropped.
                                  if (auto* banner = dynamic_cast<loadBanner*>(target))
                                      banner->returnFromBanner(target, params);
                              });
}

void loadBanner::setSceneScale(tulip::Node* layer) {
    Store& store = Store::instance();
    bool scaleKnown = store.getBool(settings::kScaleY, false);
    bool bannerAllowed = store.getBool(settings::kBannerAllowed, false);
    // Without a known scale the layer is left as it is, and at most a banner is requested.
    if (!scaleKnown) {
        if (bannerAllowed) {
            if (layer) bannerLayer_ = layer->sharedFromThis();
            setScale();
        }
        return;
    }
    NativeBridge::send("showAd");
    Director& director = Director::instance();
    int screenPixels = static_cast<int>(director.viewScaleY() * director.frameSize().height);
    float banner = static_cast<float>(store.getInt(settings::kAdData, 0));
    tulip::log("ad size form java %f", banner);
    tulip::log("device scene height %d", screenPixels);
    float scale = bannerSceneScale(banner, screenPixels);
    tulip::log("scale of scene %f", scale);
    if (!layer) return;
    // Anchored at its lower left corner, the layer keeps its bottom edge: 640 points at 0.9 become
    // 576, which leaves the top 64 free.
    layer->setAnchorPoint({0, 0});
    layer->setScaleY(scale);
}

// Takes nothing from the report; setSceneScale reads the height from the store.
void loadBanner::returnFromBanner(tulip::Node*, const BridgeValue&) {}
