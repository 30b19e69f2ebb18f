#include "desktop/host_standin.h"

#include <jansson.h>

#include <ctime>

#include "desktop/ad_panel.h"
#include "desktop/gallery.h"
#include "desktop/url_launcher.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/host.h"

namespace tulip::desktop {

namespace {

constexpr const char* kHookKey = "desktop.host";
constexpr const char* kScreenshotName = "GalleryImageName.png";
// The clock is a sum of frame steps, and rounding may leave it just short of a due time. With the
// slack, a reply due at 0.5 goes out at 0.4999995 instead of one frame later.
constexpr double kDueSlack = 1e-6;

// Text that is not JSON, or has no string under the key, gives an empty name, which matches no
// message. The name points into the parsed tree, so it is copied before the tree is released.
std::string messageName(const std::string& json) {
    json_error_t error;
    json_t* root = json_loads(json.c_str(), 0, &error);
    if (!root) return "";
    const char* name = json_string_value(json_object_get(root, "calling_method_name"));
    std::string result = name ? name : "";
    json_decref(root);
    return result;
}

std::string bannerReport(int pixels) {
    return R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":")" +
           std::to_string(pixels) + R"("}})";
}

}  // namespace

// The callbacks hold this object's address, so it must not move and has to unregister them before
// it goes.
HostStandIn::HostStandIn(HostConfig config) : config_(std::move(config)) {
    Host::instance().setMessageSender([this](const std::string& json) { onGameMessage(json); });
    Host::instance().setUrlOpener([this](const std::string& url) { onOpenUrl(url); });
    Director::instance().scheduler().addUpdateHook(kHookKey, [this](float dt) { advance(dt); });
    Host::instance().setAdProvider(config_.ads == AdsMode::Test);
    Host::instance().setQuitOffered(config_.quitOffered);
}

HostStandIn::~HostStandIn() {
    Host::instance().setMessageSender(nullptr);
    Host::instance().setUrlOpener(nullptr);
    Director::instance().scheduler().removeUpdateHook(kHookKey);
    Host::instance().setAdProvider(true);
    Host::instance().setQuitOffered(true);
    // Lifts the touch cover too, in case the run ends while a panel is up.
    showInterstitial(false);
}

void HostStandIn::onGameMessage(const std::string& json) {
    std::string name = messageName(json);
    if (name == "savePhoto") {
        saveToGallery(FileUtils::instance().writablePath() + kScreenshotName, config_.galleryDir, std::time(nullptr));
        return;
    }
    // Followed in every ad mode, but the band also needs a height, which only the test-mode reply
    // sets.
    if (name == "showAd") bannerShown_ = true;
    if (name == "hideAd") bannerShown_ = false;
    if (config_.ads != AdsMode::Test) return;
    if (name == "loadAdMobBanner") {
        replyLater(kBannerReplySeconds, bannerReport(kBannerPixels),
                   [](HostStandIn& host) { host.bannerPixels_ = kBannerPixels; });
    } else if (name == "loadAdMobInterstitial" && !interstitialShown_) {
        showInterstitial(true);
        replyLater(kInterstitialSeconds, R"({"calling_method_name":"onCloseReturn"})",
                   [](HostStandIn& host) { host.showInterstitial(false); });
    }
}

void HostStandIn::showInterstitial(bool shown) {
    interstitialShown_ = shown;
    // As on the phone, the ad's panel takes every touch while it is up.
    Director::instance().eventDispatcher().setCovered(shown);
}

void HostStandIn::onOpenUrl(const std::string& url) {
    std::optional<std::string> address = desktopAddressFor(url);
    if (!address) {
        log("open url: refused %s", url.c_str());
        return;
    }
    log("open url: %s", address->c_str());
    if (config_.openUrls && !launchBrowser(*address)) log("open url: xdg-open could not be started");
}

// A request at clock 1.0 with a delay of 2 falls due at 3.0.
void HostStandIn::replyLater(double delay, std::string json, void (*before)(HostStandIn&)) {
    replies_.push_back({clock_ + delay, std::move(json), before});
}

void HostStandIn::advance(float dt) {
    clock_ += dt;
    // Due replies are taken out of the list before any is delivered, because the game may answer a
    // message with a new request, which adds to the list. Replies due in the same frame go out in
    // the order they were asked for.
    std::vector<Reply> due;
    std::erase_if(replies_, [&](Reply& reply) {
        if (reply.due > clock_ + kDueSlack) return false;
        due.push_back(std::move(reply));
        return true;
    });
    for (Reply& reply : due) {
        if (reply.before) reply.before(*this);
        Host::instance().receiveMessage(reply.json);
    }
}

void HostStandIn::drawOverlay(RenderQueue& queue) const {
    if (interstitialShown_) drawAdPanel(queue, Director::instance().designSize());
    if (isBannerShown()) {
        // The banner's height is in window pixels and the overlay draws in design units: 90 pixels
        // at a scale of 1.5 make a band of 60.
        float bandHeight = bannerPixels_ / Director::instance().viewScaleY();
        drawBannerBand(queue, Director::instance().designSize(), bandHeight);
    }
}

}  // namespace tulip::desktop
