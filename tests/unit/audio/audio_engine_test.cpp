/*
 * Drives the shared audio engine with no backend set and checks it from two sides: the state it
 * reports and the events it writes to the trace. Without a device nothing takes time, so one-shot
 * sounds are over at once and looping ones stay until stopped, which lets the tests run without
 * waiting. The engine is a single instance used by all tests, so the fixture resets its backend
 * and music volume before each one.
 */
#include "engine/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "unit/audio/trace_capture.h"
#include "engine/core/log.h"
#include "engine/platform/file_utils.h"

namespace tulip {
namespace {

using testing::field;
using testing::TraceCapture;

// The trace is a member, so it is open before SetUp runs and closes after TearDown. Calls made by
// the fixture itself are therefore recorded too.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        FileUtils::instance().setAssetRoot(TULIP_SOURCE_DIR "/tests/unit/audio");
        FileUtils::instance().clearSearchPaths();
        // With this search path "tone.mp3" is found as fixtures/tone.mp3 below the asset root.
        FileUtils::instance().addSearchPath("fixtures");
        audio().setBackend(nullptr);
        // This writes a music_volume event, which tests that count those events have to include.
        audio().setBackgroundMusicVolume(1.0f);
    }
    void TearDown() override {
        audio().setBackend(nullptr);
        FileUtils::instance().clearSearchPaths();
        setLogToStderr(true);
    }
    AudioEngine& audio() { return AudioEngine::instance(); }
    TraceCapture trace_;
};

TEST_F(AudioEngineTest, EffectIdsAreFreshAndIncreasingEvenForMissingFiles) {
    // A braced list is evaluated from left to right, so the ids stand in the order of the calls.
    // The missing file in second place must use up an id like the others.
    std::vector<unsigned> ids = {
        audio().playEffect("tone.mp3"),
        audio().playEffect("no-such-sound.mp3"),
        audio().playEffect("tone.mp3", true),
        audio().playEffect("tone.mp3"),
    };
    EXPECT_NE(ids[0], 0u);
    // Together with the first id not being 0, a strict increase means that none of them is 0.
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_GT(ids[i], ids[i - 1]);
}

TEST_F(AudioEngineTest, EveryEffectStartIsTracedWithFileLoopAndId) {
    unsigned once = audio().playEffect("tone.mp3");
    unsigned looping = audio().playEffect("tone.mp3", true);
    auto sounds = trace_.eventsOf("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(field(sounds[0], "file"), "tone.mp3");
    EXPECT_EQ(field(sounds[0], "loop"), "false");
    EXPECT_EQ(field(sounds[0], "id"), std::to_string(once));
    EXPECT_EQ(field(sounds[1], "loop"), "true");
    EXPECT_EQ(field(sounds[1], "id"), std::to_string(looping));
}

// The silent backend ends a one-shot effect at once; a looping one plays until it is stopped.
TEST_F(AudioEngineTest, OneShotEffectsFinishLoopingOnesPlayUntilStopped) {
    unsigned voice = audio().playEffect("tone.mp3");
    unsigned tool = audio().playEffect("tone.mp3", true);
    unsigned praise = audio().playEffect("tone.mp3", true);
    // The one-shot effect is gone although no update ran in between.
    EXPECT_EQ(audio().playingEffects(), (std::set<unsigned>{tool, praise}));
    EXPECT_FALSE(audio().playingEffects().contains(voice));

    audio().stopEffect(tool);
    EXPECT_EQ(audio().playingEffects(), std::set<unsigned>{praise});
    // Only the explicit stop leaves an event; the one-shot effect that ended by itself does not.
    auto stops = trace_.eventsOf("sound_stop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(field(stops[0], "id"), std::to_string(tool));
}

TEST_F(AudioEngineTest, StopAllEndsEveryEffectAndIsTracedOnce) {
    audio().playEffect("tone.mp3", true);
    audio().playEffect("tone.mp3", true);
    audio().stopAllEffects();
    EXPECT_TRUE(audio().playingEffects().empty());
    EXPECT_EQ(trace_.eventsOf("sound_stop_all").size(), 1u);
    // Stopping everything is one event of its own kind and is not repeated for each effect.
    EXPECT_TRUE(trace_.eventsOf("sound_stop").empty());
}

TEST_F(AudioEngineTest, AMissingEffectPlaysNothingAndIsReportedOnce) {
    // Asked to loop, the effect would stay in the playing set if it had started, so its absence
    // cannot be mistaken for a quick finish.
    unsigned id = audio().playEffect("sounds/gone.mp3", true);
    EXPECT_FALSE(audio().playingEffects().contains(id));
    auto missing = trace_.eventsOf("missing");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(field(missing[0], "kind"), "file");
    EXPECT_EQ(field(missing[0], "name"), "sounds/gone.mp3");
    EXPECT_EQ(trace_.eventsOf("log").size(), 1u);
    // The request is still traced as a sound, next to the report that its file is missing.
    EXPECT_EQ(trace_.eventsOf("sound").size(), 1u);
}

TEST_F(AudioEngineTest, MusicAtVolumeZeroKeepsPlaying) {
    audio().playBackgroundMusic("tone.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().setBackgroundMusicVolume(0.0f);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().backgroundMusic(), "tone.mp3");
    audio().setBackgroundMusicVolume(1.0f);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    auto music = trace_.eventsOf("music");
    // A single music event shows that neither volume change started the track again.
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(field(music[0], "file"), "tone.mp3");
    EXPECT_EQ(field(music[0], "loop"), "true");
    auto volumes = trace_.eventsOf("music_volume");
    ASSERT_EQ(volumes.size(), 3u);  // the fixture's reset, then 0, then 1
    EXPECT_EQ(json_number_value(json_object_get(volumes[1], "volume")), 0.0);
    EXPECT_EQ(json_number_value(json_object_get(volumes[2], "volume")), 1.0);
}

TEST_F(AudioEngineTest, MusicVolumeIsClampedToTheUnitRange) {
    struct Case {
        float requested;
        float kept;
    };
    // NaN needs its own case because every comparison with it is false, so a range check made of
    // comparisons alone could let it through. It has to end up as silence.
    const Case cases[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        audio().setBackgroundMusicVolume(c.requested);
        EXPECT_EQ(audio().backgroundMusicVolume(), c.kept) << c.requested;
    }
}

TEST_F(AudioEngineTest, AMissingTrackStopsTheOldOneAndIsReported) {
    audio().playBackgroundMusic("tone.mp3");
    // The failed request still replaces the old track: the tone stops, the current name becomes
    // empty, and both requests are in the trace.
    audio().playBackgroundMusic("sounds/gone.mp3");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().backgroundMusic(), "");
    EXPECT_EQ(trace_.eventsOf("music").size(), 2u);
    auto missing = trace_.eventsOf("missing");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(field(missing[0], "name"), "sounds/gone.mp3");
}

TEST_F(AudioEngineTest, AOneShotTrackIsOverInSilence) {
    audio().playBackgroundMusic("tone.mp3", false);
    // A looping track would report that it is playing here; one that plays once has nothing to
    // wait for without a device.
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(field(trace_.eventsOf("music")[0], "loop"), "false");
}

}  // namespace
}  // namespace tulip
