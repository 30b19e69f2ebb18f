#include "game/promo/BannerSizeReport.h"

#include <cctype>
#include <climits>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "game/app/SettingsKeys.h"
#include "game/common/loadBanner.h"
#include "game/promo/NativeBridge.h"

int BannerSizeReport::parseHeight(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

void BannerSizeReport::apply(const BridgeValue& height) {
    int pixels = parseHeight(height.text());
    tulip::Store& store = tulip::Store::instance();
    store.setInt(settings::kAdData, pixels);
    store.setBool(settings::kScaleY, true);

    tulip::Director& director = tulip::Director::instance();
    int deviceHeight = static_cast<int>(director.viewScaleY() * director.frameSize().height);
    float banner = static_cast<float>(pixels);
    tulip::log("ad size form java %f", banner);
    tulip::log("device scene height %d", deviceHeight);
    float scale = loadBanner::bannerSceneScale(banner, deviceHeight);
    tulip::log("scale of scene %f", scale);

    NativeBridge::send("hideAd");
    tulip::log("breaked here");
}
