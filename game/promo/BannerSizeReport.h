// BannerSizeReport: the host side's report of the banner height (in device pixels), carried as
// the "bundleid" parameter of a registered call-back. Stores it ("adData", "scaleY"), logs the
// scale the next scene will take for it and tells the host to keep the banner hidden for now.
// Depends on Store, Director, log, loadBanner (the scale rule) and NativeBridge. Does not scale any scene itself.
#pragma once

#include <string>

#include "game/promo/BridgeValue.h"

class BannerSizeReport {
public:
    static constexpr const char* kHeightKey = "bundleid";

    static void apply(const BridgeValue& height);
    // Leading decimal digits (after blanks and a sign), 0 when there are none; saturates
    // instead of overflowing on absurdly long numbers.
    static int parseHeight(const std::string& text);
};
