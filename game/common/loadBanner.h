// loadBanner: the first of the screen bases (on the engine's layer). Asks the host side for a
// banner and squeezes a scene vertically so that a banner of known height leaves it uncovered.
// Depends on the engine's layer and store, and the message bridge (NativeBridge).
#pragma once

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "game/promo/BridgeValue.h"

class loadBanner : public tulip::Layer {
public:
    // Every screen class passes its own class name; the engine traces screens by it.
    explicit loadBanner(std::string screenName);

    // Scales the layer now when a banner height is known, else asks for a banner for it.
    void loadBannerAd(tulip::Node* layer);
    // Requests a banner for the remembered layer.
    void setScale();
    // Squeezes the layer for a known banner height (or asks for one when banners are allowed).
    void setSceneScale(tulip::Node* layer);
    // The host answers a banner request here; its size report is handled by the bridge itself.
    void returnFromBanner(tulip::Node* node, const BridgeValue& params);

    // The tallest banner a scene makes room for, in design points: a quarter of the design height.
    static constexpr int kMaxBannerDesignHeight = 160;
    // A banner of bannerPixels fits between 0 and kMaxBannerDesignHeight design points on a screen
    // of screenPixels device pixels.
    static bool isUsableBannerHeight(float bannerPixels, int screenPixels);
    // The vertical scale that leaves room for a banner of bannerPixels on a screen of
    // screenPixels device pixels (1 when either is unusable).
    static float bannerSceneScale(float bannerPixels, int screenPixels);

private:
    std::weak_ptr<tulip::Node> bannerLayer_;
};
