#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "desktop/gallery.h"
#include "desktop/host_standin.h"
#include "desktop/url_launcher.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/render_queue.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/host.h"
#include "unit/file_size_limit.h"

namespace tulip::desktop {
namespace {

namespace fs = std::filesystem;

// Thirty updates make a second, so 15 frames are half a second and 60 are two.
constexpr float kFrame = 1.0f / 30;

struct HostFixture : ::testing::Test {
    std::vector<std::string> received;
    fs::path folder;

    void SetUp() override {
        setLogToStderr(false);
        Director::instance().reset();
        // The receiver captures this fixture, so TearDown has to unset it before the fixture is
        // destroyed.
        Host::instance().setMessageReceiver([this](const std::string& json) { received.push_back(json); });
        // The process id keeps test processes running side by side apart. Clearing the folder
        // first removes what an earlier process with the same id may have left.
        folder = fs::temp_directory_path() / ("tulip-host-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        Host::instance().setMessageReceiver(nullptr);
        Director::instance().reset();
        fs::remove_all(folder);
        setLogToStderr(true);
    }
    // Updates the scheduler alone with a fixed step, so timers run without a scene or any drawing
    // and do not depend on the clock.
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().scheduler().update(kFrame);
    }
    // The name goes into the JSON text unescaped, so it must hold no quotes or backslashes.
    // Messages without parameters are sent directly by the tests.
    static void send(const std::string& name) {
        Host::instance().sendMessage(R"({"calling_method_name":")" + name +
                                     R"(","calling_method_params":{"bundleid":"loadADMob"}})");
    }
};

TEST_F(HostFixture, BannerRequestIsAnsweredWithItsSizeAfterHalfASecond) {
    HostStandIn host({AdsMode::Test, false, (folder / "Gallery").string()});
    send("loadAdMobBanner");
    // Fourteen frames are about 0.47 s, just short of the delay; the next one reaches half a
    // second.
    frames(14);
    EXPECT_TRUE(received.empty());
    frames(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"90"}})");
    // Two more seconds show that the answer is sent once and not repeated.
    frames(60);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(HostFixture, InterstitialIsDrawnForTwoSecondsThenClosed) {
    HostStandIn host({AdsMode::Test, false, ""});
    // The request alone puts nothing on the screen; only the load message does.
    send("requestAdMobInterstitial");
    EXPECT_FALSE(host.isInterstitialShown());
    send("loadAdMobInterstitial");
    EXPECT_TRUE(host.isInterstitialShown());
    RenderQueue shown;
    host.drawOverlay(shown);
    EXPECT_FALSE(shown.quads().empty());
    // Asking again while it is up does not queue a second close.
    send("loadAdMobInterstitial");
    // 59 frames stop one short of two seconds, and the 60th brings the close. The second load came
    // before any frame, so it neither restarts nor lengthens the wait.
    frames(59);
    EXPECT_TRUE(received.empty());
    frames(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], R"({"calling_method_name":"onCloseReturn"})");
    EXPECT_FALSE(host.isInterstitialShown());
    RenderQueue closed;
    host.drawOverlay(closed);
    EXPECT_TRUE(closed.quads().empty());
    // A close queued by the second load message would turn up within these three seconds.
    frames(90);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(HostFixture, BannerBandIsDrawnOnlyWhileShownWithAKnownSize) {
    HostStandIn host({AdsMode::Test, false, ""});
    // The request to show comes before the banner has a size, so it has to be remembered: the band
    // appears once the size is answered after 15 frames, without a second showAd.
    Host::instance().sendMessage(R"({"calling_method_name":"showAd"})");
    EXPECT_FALSE(host.isBannerShown());
    send("loadAdMobBanner");
    frames(15);
    EXPECT_TRUE(host.isBannerShown());
    Host::instance().sendMessage(R"({"calling_method_name":"hideAd"})");
    EXPECT_FALSE(host.isBannerShown());
}

TEST_F(HostFixture, WithoutTestAdsNothingIsAnswered) {
    HostStandIn host({AdsMode::None, false, ""});
    send("loadAdMobBanner");
    send("loadAdMobInterstitial");
    Host::instance().sendMessage("not json");
    // Four seconds are longer than both the half-second banner delay and the two seconds of an
    // interstitial, so a late answer would be seen. The text that is not JSON must be ignored too.
    frames(120);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(host.isInterstitialShown());
}

TEST_F(HostFixture, AnswersStopWhenTheStandInIsGone) {
    {
        HostStandIn host({AdsMode::Test, false, ""});
        send("loadAdMobBanner");
    }
    frames(30);
    EXPECT_TRUE(received.empty());
}

TEST_F(HostFixture, SavePhotoCopiesTheScreenshotIntoTheGallery) {
    // The screenshot is looked for in the writable path, so that has to point at the test's folder
    // before the message is sent.
    FileUtils::instance().setWritablePath(folder.string());
    {
        std::ofstream shot(folder / "GalleryImageName.png", std::ios::binary);
        shot << "picture";
    }
    fs::path gallery = folder / "Gallery";
    HostStandIn host({AdsMode::None, false, gallery.string()});
    Host::instance().sendMessage(R"({"calling_method_name":"savePhoto"})");
    // Two saves in quick succession usually fall in the same second, and each must still end up as
    // a photo of its own.
    Host::instance().sendMessage(R"({"calling_method_name":"savePhoto"})");
    std::vector<fs::path> photos;
    for (auto& entry : fs::directory_iterator(gallery)) photos.push_back(entry.path());
    ASSERT_EQ(photos.size(), 2u);
    for (auto& photo : photos) {
        // rfind with position 0 can match only at the start, so this tests for the prefix.
        EXPECT_EQ(photo.filename().string().rfind("photo-", 0), 0u) << photo;
        std::ifstream in(photo, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(content, "picture");
    }
}

TEST_F(HostFixture, GalleryNamesNeverOverwrite) {
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so month 4 is May.
    when.tm_year = 2024 - 1900;
    when.tm_mon = 4;
    when.tm_mday = 7;
    when.tm_hour = 13;
    when.tm_min = 5;
    when.tm_sec = 9;
    // A negative value lets mktime work out whether summer time applies, so that the local time in
    // the file name comes back as 13:05:09.
    when.tm_isdst = -1;
    std::time_t time = std::mktime(&when);
    std::string first = galleryFileName(folder.string(), time);
    EXPECT_EQ(fs::path(first).filename(), "photo-20240507-130509.png");
    // The name is chosen by looking at which files exist, so each one has to be created before the
    // next call can move on to -2 and -3.
    std::ofstream(first).put('x');
    std::string second = galleryFileName(folder.string(), time);
    EXPECT_EQ(fs::path(second).filename(), "photo-20240507-130509-2.png");
    std::ofstream(second).put('x');
    EXPECT_EQ(fs::path(galleryFileName(folder.string(), time)).filename(), "photo-20240507-130509-3.png");
}

TEST_F(HostFixture, MissingScreenshotSavesNothing) {
    FileUtils::instance().setWritablePath(folder.string());
    EXPECT_FALSE(saveToGallery((folder / "GalleryImageName.png").string(), (folder / "Gallery").string(), 0));
    EXPECT_FALSE(fs::exists(folder / "Gallery" / "photo-19700101-000000.png"));
}

// A copy that does not fit leaves nothing in the gallery: no cut or empty photo.
TEST_F(HostFixture, AGalleryCopyOnAFullDiskLeavesNoBrokenPhoto) {
    fs::path screenshot = folder / "GalleryImageName.png";
    std::ofstream(screenshot, std::ios::binary) << std::string(64 * 1024, 'p');
    fs::path gallery = folder / "Gallery";
    fs::create_directories(gallery);
    {
        // The 64 KiB screenshot cannot fit under a 16 KiB limit, so each copy fails partway
        // through. The limit holds only within this scope, which lets the same copy succeed below.
        testing::FileSizeLimit full(16 * 1024);
        // Each try has a different time and so a different file name; a leftover from any of them
        // would show up in the folder.
        for (int tap = 0; tap < 3; ++tap) EXPECT_FALSE(saveToGallery(screenshot.string(), gallery.string(), tap));
    }
    EXPECT_TRUE(fs::is_empty(gallery));
    EXPECT_TRUE(saveToGallery(screenshot.string(), gallery.string(), 0));
}

TEST(DesktopAddress, StoreLinksBecomeWebPagesAndOthersAreRefused) {
    struct Case {
        const char* url;
        const char* address;  // nullptr: refused
    };
    const Case cases[] = {
        {"https://example.org/privacy", "https://example.org/privacy"},
        {"http://example.org", "http://example.org"},
        {"HTTPS://example.org/Privacy", "HTTPS://example.org/Privacy"},
        {"Http://example.org", "Http://example.org"},
        {"MARKET://details?id=com.example.game", "https://play.google.com/store/apps/details?id=com.example.game"},
        {"market://details?id=com.example.game", "https://play.google.com/store/apps/details?id=com.example.game"},
        {"market://search?q=pub:Maker", "https://play.google.com/store/search?q=pub:Maker"},
        {"file:///etc/passwd", nullptr},
        {"--help", nullptr},
        {"javascript:alert(1)", nullptr},
        {"https://example.org/a b", nullptr},
        {"https://example.org/\n", nullptr},
        {"", nullptr},
        {"/usr/bin/xterm", nullptr},
    };
    for (const Case& c : cases) {
        std::optional<std::string> address = desktopAddressFor(c.url);
        if (c.address) {
            ASSERT_TRUE(address) << c.url;
            EXPECT_EQ(*address, c.address);
        } else {
            EXPECT_FALSE(address) << c.url;
        }
    }
}

}  // namespace
}  // namespace tulip::desktop
