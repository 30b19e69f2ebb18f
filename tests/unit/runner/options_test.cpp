/*
 * Checks how command-line arguments become an Options value and where the data folder lies by
 * default. parseOptions returns a result holding either options or an error text, so the tests
 * assert on r.options before they read through it, and print r.error when that fails. Valid input
 * is compared field by field, refused input must leave options empty and give a reason. The data
 * folder test changes the process environment and puts it back at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/options.h"

namespace tulip::desktop {
namespace {

TEST(Options, AllOptionsParse) {
    // Flags such as --headless and --open-urls stand directly before another option here, so they
    // must not swallow the next argument as a value.
    OptionsResult r = parseOptions({"--headless", "--script", "s.txt", "--trace", "-", "--seconds", "2.5",
                                    "--data-dir", "/d", "--assets", "/a", "--promo-server", "http://h/p",
                                    "--window", "480x320", "--start", "GamePlayCake", "--ads", "test",
                                    "--open-urls", "--layout", "scenes/rigsPreview.csb", "--fullscreen", "--no-quit"});
    ASSERT_TRUE(r.options) << r.error;
    const Options& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.tracePath, "-");
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.promoServer, "http://h/p");
    EXPECT_EQ(o.windowWidth, 480);
    EXPECT_EQ(o.windowHeight, 320);
    EXPECT_EQ(o.startScreen, "GamePlayCake");
    EXPECT_EQ(o.ads, AdsMode::Test);
    EXPECT_TRUE(o.openUrls);
    EXPECT_EQ(o.layoutFile, "scenes/rigsPreview.csb");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.noQuit);
}

TEST(Options, Defaults) {
    OptionsResult r = parseOptions({});
    ASSERT_TRUE(r.options);
    EXPECT_FALSE(r.options->headless);
    // seconds is an optional: without --seconds it stays empty, which differs from a limit of 0.
    EXPECT_FALSE(r.options->seconds);
    EXPECT_EQ(r.options->windowWidth, 960);
    EXPECT_EQ(r.options->windowHeight, 640);
    EXPECT_EQ(r.options->ads, AdsMode::None);
    EXPECT_FALSE(r.options->openUrls);
    EXPECT_FALSE(r.options->fullscreen);
    EXPECT_FALSE(r.options->noQuit);
    EXPECT_TRUE(r.options->tracePath.empty());
}

TEST(Options, InlineValues) {
    OptionsResult r = parseOptions({"--seconds=3", "--window=100x50"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->seconds, 3.0);
    EXPECT_EQ(r.options->windowWidth, 100);
}

TEST(Options, BadInputIsRefusedWithAReason) {
    // Each list has one fault: an unknown option, a bare word, a missing or empty value, or a
    // value out of form or range. 0x640 is refused for its zero width, not read as hexadecimal.
    const std::vector<std::vector<std::string>> cases = {
        {"--fly"},           {"headless"},         {"--trace"},         {"--seconds", "x"},
        {"--seconds", "-1"}, {"--seconds", "inf"}, {"--window", "960"}, {"--window", "0x640"},
        {"--window", "x"},   {"--window", "1x2x3"}, {"--window", "-5x5"}, {"--ads", "real"},
        {"--script", ""},    {"--start="},
    };
    for (const auto& args : cases) {
        OptionsResult r = parseOptions(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
}

TEST(Options, DefaultDataDirFollowsXdg) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The text is copied because setenv and unsetenv may invalidate the pointer getenv returned.
    std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(defaultDataDir(), "/tmp/xdg/tulip");
    unsetenv("XDG_DATA_HOME");
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(defaultDataDir(), std::string(home) + "/.local/share/tulip");
    }
    if (saved) setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
}

}  // namespace
}  // namespace tulip::desktop
