/*
 * Feeds banner height reports into the bridge and checks what becomes of them. A report arrives as
 * JSON through NativeBridge::receive and needs an entry registered under its name, but is applied
 * by the bridge itself, not by the entry's call-back. A good height is kept in the Store under
 * "adData", answered with a hideAd message and logged; one that is out of range or not a plain
 * decimal leaves the Store and the host untouched. The last test calls the height parser directly,
 * without the fixture.
 */
#include <gtest/gtest.h>

#include <optional>

#include "bridge_fixture.h"
#include "game/promo/BannerSizeReport.h"

namespace bridgetest {
namespace {

using BannerReport = BridgeFixture;

// The height travels as text under the key "bundleid", here 90.
constexpr const char* kBannerReport =
    R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"90"}})";

// The logged scale is the share of the height left beside the banner: (640 - 90) / 640 = 0.859375.
// The two frames would give a queued call-back time to run, so the empty call list shows that none
// was queued.
TEST_F(BannerReport, StoresTheHeightHidesTheBannerAndCallsNoOperation) {
    auto listener = addListener();
    NativeBridge::addCallback("bannerSel", "returnFromBanner", listener.get(), &Listener::onMessage);
    NativeBridge::receive(kBannerReport);
    frames(2);
    tulip::Store& store = tulip::Store::instance();
    EXPECT_EQ(store.getInt("adData", -1), 90);
    EXPECT_TRUE(store.getBool("scaleY", false));
    EXPECT_EQ(sent, std::vector<std::string>{R"({"calling_method_name":"hideAd"})"});
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_EQ(listener->numberOfRunningActions(), 0u);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"ad size form java 90.000000", "device scene height 640",
                                                    "scale of scene 0.859375", "breaked here"}));
}

// ExactFit scales each axis on its own, so the width of 2400 has no part in this number.
TEST_F(BannerReport, TheDeviceHeightIsTheViewScaleTimesTheWindowHeight) {
    tulip::Director::instance().setFrameSize({2400, 1080});
    auto listener = addListener();
    NativeBridge::addCallback("bannerSel", "returnFromBanner", listener.get(), &Listener::onMessage);
    NativeBridge::receive(kBannerReport);
    auto lines = logLines();
    ASSERT_EQ(lines.size(), 4u);
    // 1080 / 640 x 1080 pixels, truncated.
    EXPECT_EQ(lines[1], "device scene height 1822");
}

// The report is applied for whichever registered name carries it, even when the target is gone.
TEST_F(BannerReport, AppliesWithoutALiveTarget) {
    {
        // The inner scope drops the test's own reference; with the node also off the scene, only
        // the registry entry is left when the report arrives.
        auto listener = addListener();
        NativeBridge::addCallback("bannerSel", "returnFromBanner", listener.get(), &Listener::onMessage);
        listener->removeFromParent();
    }
    NativeBridge::receive(kBannerReport);
    EXPECT_EQ(tulip::Store::instance().getInt("adData", -1), 90);
}

// The name alone does not trigger the report: without a registered entry nothing is stored or
// sent.
TEST_F(BannerReport, IsIgnoredWhenNoEntryHasTheName) {
    NativeBridge::receive(kBannerReport);
    EXPECT_FALSE(tulip::Store::instance().has("adData"));
    EXPECT_FALSE(tulip::Store::instance().has("scaleY"));
    EXPECT_TRUE(sent.empty());
}

// The number 150 is read as the text "150" and accepted, since it is below the limit of 160. An
// object has no text to read a height from, so the 150 stored before stays.
TEST_F(BannerReport, AHeightThatIsNotAStringIsReadFromItsText) {
    auto listener = addListener();
    NativeBridge::addCallback("bannerSel", "returnFromBanner", listener.get(), &Listener::onMessage);
    NativeBridge::receive(R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":150}})");
    EXPECT_EQ(tulip::Store::instance().getInt("adData", -1), 150);
    NativeBridge::receive(R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":{"h":1}}})");
    EXPECT_EQ(tulip::Store::instance().getInt("adData", -1), 150);
}

// A height a scene cannot make room for would squeeze it to nothing, turn it over or blow it
// up: it is ignored with one log line, and the last good height stays.
TEST_F(BannerReport, AHeightOutsideTheBannerRangeOrNotAPlainDecimalIsIgnored) {
    auto listener = addListener();
    NativeBridge::addCallback("bannerSel", "returnFromBanner", listener.get(), &Listener::onMessage);
    NativeBridge::receive(kBannerReport);
    // With a scene height of 640, a banner of 640 would give scale 0 and one of 1280 would give
    // -1. 161 is the first value past the limit, and the last entry is too long for an int.
    const char* bad[] = {"640", "1280", "-2147483648", "161", "-1", "90px", " 90", "+90", "9e1", "1.5", "", "abc",
                         "99999999999999999999"};
    for (const char* height : bad) {
        SCOPED_TRACE(height);
        // The good report above has already sent hideAd and written its lines, so sent is emptied
        // and the log is compared by growth.
        sent.clear();
        size_t linesBefore = logLines().size();
        NativeBridge::receive(std::string(R"({"calling_method_name":"returnFromBanner","calling_method_params":)") +
                              R"({"bundleid":")" + height + R"("}})");
        EXPECT_EQ(tulip::Store::instance().getInt("adData", -1), 90);
        EXPECT_TRUE(sent.empty());
        auto lines = logLines();
        ASSERT_EQ(lines.size(), linesBefore + 1);
        EXPECT_EQ(lines.back(),
                  std::string("banner height \"") + height + "\" ignored: not a height from 0 to 160 design points");
    }
}

// The limit of 160 design points grows with the device: 2560 / 640 = 4 device units per point, so
// 640 is the highest report accepted and 641 is refused.
TEST_F(BannerReport, TheRangeIsInDesignPointsWhateverTheDeviceHeight) {
    tulip::Director::instance().setFrameSize({960, 1280});  // a device scene height of 2 x 1280 pixels
    auto listener = addListener();
    NativeBridge::addCallback("bannerSel", "returnFromBanner", listener.get(), &Listener::onMessage);
    NativeBridge::receive(R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"640"}})");
    EXPECT_EQ(tulip::Store::instance().getInt("adData", -1), 640);
    NativeBridge::receive(R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"641"}})");
    EXPECT_EQ(tulip::Store::instance().getInt("adData", -1), 640);
}

// Parsing checks only the form, not the banner range: 999999999 passes here. Leading zeros are
// allowed, while signs, spaces, fractions and trailing letters are not. Ten digits are refused
// even where the value would fit an int.
TEST(BannerHeight, PlainDecimalsOnly) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"90", 90},          {"0", 0},           {"007", 7},          {"999999999", 999999999},
        {"1000000000", {}},  {"90px", {}},       {"  12", {}},        {"+7", {}},
        {"-5", {}},          {"", {}},           {"loadADMob", {}},   {"1.9", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BannerSizeReport::parseHeight(c.text), c.expected);
    }
}

}  // namespace
}  // namespace bridgetest
