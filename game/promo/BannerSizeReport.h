// BannerSizeReport: the host side's report of the banner height (in device pixels), carried as
// the "bundleid" parameter of a registered call-back. Stores it ("adData", "scaleY"), logs the
// scale the next scene will take for it and tells the host to keep the banner hidden for now.
// A height that is not a plain decimal, or outside what a scene can make room for, is ignored
// with one log line: the scenes keep the last good height.
// Depends on Store, Director, log, loadBanner (the scale rule) and NativeBridge. Does not scale any scene itself.
#pragma once

#include <optional>
#include <string>

#include "game/promo/BridgeValue.h"

class BannerSizeReport {
public:
    static constexpr const char* kHeightKey = "bundleid";

    static void apply(const BridgeValue& height);
    // A plain decimal (digits only, at most nine of them); nothing for any other text.
    static std::optional<int> parseHeight(const std::string& text);
};
