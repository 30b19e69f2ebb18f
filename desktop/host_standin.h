// Stand-in for the phone app's host side on the desktop. It receives the game's bridge
// messages and answers as the app would: with ads in test mode a banner request is answered by
// a banner-size report after 0.5 s and a shown interstitial is closed after 2 s (an "ad" panel
// covers the screen and takes every touch meanwhile); without test ads the host has no ad
// provider; "savePhoto" copies the screenshot into the data folder's
// gallery. Open-URL writes the address to the log and, when allowed, opens it in the browser.
// Every timed answer runs on frame time (a scheduler hook), so headless runs repeat exactly.
#pragma once

#include <string>
#include <vector>

#include "desktop/options.h"

namespace tulip {
class RenderQueue;
}

namespace tulip::desktop {

struct HostConfig {
    AdsMode ads = AdsMode::None;
    bool openUrls = false;
    std::string galleryDir;  // "<data dir>/Gallery"
    bool quitOffered = true;
};

class HostStandIn {
public:
    // Installs the bridge sender, the URL opener and the frame hook; the destructor removes them.
    explicit HostStandIn(HostConfig config);
    ~HostStandIn();
    HostStandIn(const HostStandIn&) = delete;
    HostStandIn& operator=(const HostStandIn&) = delete;

    // The ad panel while an interstitial is shown, the banner band while a banner is shown.
    void drawOverlay(RenderQueue& queue) const;
    bool isInterstitialShown() const { return interstitialShown_; }
    bool isBannerShown() const { return bannerShown_ && bannerPixels_ > 0; }

    static constexpr double kBannerReplySeconds = 0.5;
    static constexpr double kInterstitialSeconds = 2.0;
    static constexpr int kBannerPixels = 90;

private:
    struct Reply {
        double due;
        std::string json;
        void (*before)(HostStandIn&);
    };
    void onGameMessage(const std::string& json);
    void onOpenUrl(const std::string& url);
    void advance(float dt);
    void showInterstitial(bool shown);
    void replyLater(double delay, std::string json, void (*before)(HostStandIn&) = nullptr);

    HostConfig config_;
    double clock_ = 0;
    std::vector<Reply> replies_;
    bool interstitialShown_ = false;
    bool bannerShown_ = false;
    int bannerPixels_ = 0;
};

}  // namespace tulip::desktop
