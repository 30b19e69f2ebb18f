// The interstitial loading screen: what it tells the host and when it closes, by use case, and
// a close call from the host that comes before or after the screen's own timer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/platform/host.h"
#include "engine/store/store.h"
#include "game/common/loadAd.h"
#include "game/promo/NativeBridge.h"
#include "unit/game/game_fixture.h"

namespace {

// The frame is the director's running count at the moment of sending, so it means something only
// relative to an opening; sentAfter() does that subtraction.
struct Sent {
    uint64_t frame;
    std::string name;
};

// Takes the host's place: every message the screen sends is parsed and kept with its frame, so a
// test can open the screen, step frames and compare the exact times.
class LoadingScreenTest : public gametest::GameFixture {
protected:
    // The base set-up comes first because the screen is added to its scene. The callback registry
    // is shared between tests, so entries left by an earlier one would show up in registered().
    void SetUp() override {
        GameFixture::SetUp();
        NativeBridge::callbacks().clear();
        tulip::Host::instance().setMessageSender([this](const std::string& json) {
            json_t* message = json_loads(json.c_str(), 0, nullptr);
            sent.push_back({tulip::Director::instance().frameCount(),
                            json_string_value(json_object_get(message, "calling_method_name"))});
            // The name has been copied into a std::string by now; json_decref frees the text it
            // was read from.
            json_decref(message);
        });
        screen = tulip::Node::create<loadAd>("GamePlayShoping");
        scene->addChild(screen);
    }
    // The sender captures this fixture, so it is removed before the base class tears the scene
    // down and before the fixture itself goes away.
    void TearDown() override {
        tulip::Host::instance().setMessageSender(nullptr);
        NativeBridge::callbacks().clear();
        GameFixture::TearDown();
    }
    // Opens the screen and returns the frame in which it opened.
    uint64_t open() {
        screen->loadInterAd(screen.get(), nullptr);
        return tulip::Director::instance().frameCount();
    }
    // Frames after opening at which the named message went out.
    std::vector<uint64_t> sentAfter(uint64_t opened, const std::string& name) const {
        // The subtraction is unsigned: a message sent before the opening would wrap to a huge
        // number. A test that opens the screen more than once therefore clears sent first.
        std::vector<uint64_t> frames;
        for (const Sent& s : sent)
            if (s.name == name) frames.push_back(s.frame - opened);
        return frames;
    }
    bool onLoading() const { return tulip::Store::instance().getBool("isOnLoading", false); }
    std::vector<std::string> registered() const {
        std::vector<std::string> names;
        for (const auto& entry : NativeBridge::callbacks().entries())
            if (entry.group == "AdSelectors") names.push_back(entry.name);
        return names;
    }

    std::shared_ptr<loadAd> screen;
    std::vector<Sent> sent;
};

// One frame after the call, then 30 per second.
constexpr uint64_t after(double seconds) { return 1 + static_cast<uint64_t>(seconds * 30 + 0.5); }

// The same screen is opened three times, so each later pass also shows that it can open again
// after closing. In frames, after(2) is 61, after(6) is 181 and after(6.2) is 187.
TEST_F(LoadingScreenTest, TimedUseCasesAskAfterTwoSecondsAndCloseAfterSixPointTwo) {
    for (int useCase : {1, 2, 7}) {
        sent.clear();
        tulip::Store::instance().setInt("useCase", useCase);
        uint64_t opened = open();
        EXPECT_TRUE(onLoading());
        // No frame has been stepped since open(), so offset 0 means the message went out inside
        // the call itself.
        EXPECT_EQ(sentAfter(opened, "hideAd"), std::vector<uint64_t>{0});
        EXPECT_EQ(sentAfter(opened, "requestAdMobInterstitial"), std::vector<uint64_t>{0});
        EXPECT_EQ(registered(), std::vector<std::string>{"returnFromAD"});
        // Runs to frame 189, two beyond the closing time. By then onCloseReturn has taken the
        // place of returnFromAD in the registry.
        frames(after(6.2) + 2);
        EXPECT_EQ(sentAfter(opened, "loadAdMobInterstitial"), std::vector<uint64_t>{after(2)}) << useCase;
        EXPECT_EQ(registered(), std::vector<std::string>{"onCloseReturn"});
        EXPECT_EQ(sentAfter(opened, "showAd"), std::vector<uint64_t>{after(6)}) << useCase;
        EXPECT_FALSE(onLoading());
        EXPECT_FALSE(screen->isLoadingScreenUp()) << useCase;
    }
}

TEST_F(LoadingScreenTest, UseCaseThreeClosesAfterFourTenths) {
    tulip::Store::instance().setInt("useCase", 3);
    uint64_t opened = open();
    // Exactly 13 frames with none to spare: the screen must be down in the same frame in which
    // showAd goes out.
    frames(after(0.4));
    EXPECT_EQ(sentAfter(opened, "loadAdMobInterstitial"), std::vector<uint64_t>{after(0.2)});
    EXPECT_EQ(sentAfter(opened, "showAd"), std::vector<uint64_t>{after(0.4)});
    EXPECT_FALSE(screen->isLoadingScreenUp());
    EXPECT_FALSE(onLoading());
}

TEST_F(LoadingScreenTest, AnEarlyCloseFromTheHostCancelsTheTimer) {
    uint64_t opened = open();
    // The close comes at frame 91. The further 151 frames reach 242, well past the 181 at which
    // the timed use cases send showAd, so a timer still running would be seen.
    frames(after(3));
    screen->onCloseReturn(screen.get(), {});
    EXPECT_FALSE(screen->isLoadingScreenUp());
    EXPECT_FALSE(onLoading());
    frames(after(5));
    EXPECT_TRUE(sentAfter(opened, "showAd").empty());
    EXPECT_EQ(logLines().back(), "i am called onCloseReturn");
}

TEST_F(LoadingScreenTest, ALateCloseOnlyScalesTheSceneAndClearsTheFlag) {
    uint64_t opened = open();
    frames(after(6.2) + 1);
    ASSERT_FALSE(screen->isLoadingScreenUp());
    // The flag is set again by hand, because the timer's close has already cleared it and the
    // check below would otherwise prove nothing about the late call.
    tulip::Store::instance().setBool("isOnLoading", true);
    tulip::Store::instance().setBool("scaleY", true);
    tulip::Store::instance().setInt("adData", 64);
    screen->onCloseReturn(screen.get(), {});
    EXPECT_FALSE(onLoading());
    EXPECT_FLOAT_EQ(screen->scaleY(), 0.9f);  // a 64-pixel banner on a 640-pixel screen
    EXPECT_EQ(sentAfter(opened, "showAd").size(), 2u);
}

// The scale of 0.8 stands for a scene already squeezed for a banner; opening must put it back to
// exactly 1 at once, without a frame being stepped.
TEST_F(LoadingScreenTest, TheCoverUndoesTheBannerSqueezeWhileItIsUp) {
    screen->setScaleY(0.8f);
    open();
    EXPECT_EQ(screen->scaleY(), 1.0f);
}

}  // namespace
