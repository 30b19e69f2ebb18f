/*
 * Turns the host's height text into stored settings that later scenes scale by. The text is parsed
 * and checked against the device height before the store is touched, so a rejected report leaves
 * both settings as they were. An accepted one is stored, logged and answered with a "hideAd"
 * message.
 */
#include "game/promo/BannerSizeReport.h"

#include <cctype>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "game/app/SettingsKeys.h"
#include "game/common/loadBanner.h"
#include "game/promo/NativeBridge.h"

std::optional<int> BannerSizeReport::parseHeight(const std::string& text) {
    // Nine digits reach at most 999999999, below the 2147483647 of a 32-bit int, so value * 10
    // below cannot overflow.
    constexpr size_t kMaxDigits = 9;  // fits an int
    if (text.empty() || text.size() > kMaxDigits) return std::nullopt;
    int value = 0;
    for (char c : text) {
        // A char may be negative for a non-ASCII byte, and isdigit is undefined for such values
        // without the cast.
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

void BannerSizeReport::apply(const BridgeValue& height) {
    tulip::Director& director = tulip::Director::instance();
    int deviceHeight = static_cast<int>(director.viewScaleY() * director.frameSize().height);
    std::optional<int> parsed = parseHeight(height.text());
    if (!parsed || !loadBanner::isUsableBannerHeight(static_cast<float>(*parsed), deviceHeight)) {
        tulip::log("banner height \"%s\" ignored: not a height from 0 to %d design points", height.text().c_str(),
                   loadBanner::kMaxBannerDesignHeight);
        return;
    }
    int pixels = *parsed;
    tulip::Store& store = tulip::Store::instance();
    store.setInt(settings::kAdData, pixels);
    store.setBool(settings::kScaleY, true);

    float banner = static_cast<float>(pixels);
    tulip::log("ad size form java %f", banner);
    tulip::log("device scene height %d", deviceHeight);
    float scale = loadBanner::bannerSceneScale(banner, deviceHeight);
    tulip::log("scale of scene %f", scale);

    NativeBridge::send("hideAd");
    tulip::log("breaked here");
}
