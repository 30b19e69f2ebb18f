/*
 * Plays real sounds through SDL_mixer on SDL's dummy driver, which needs no hardware but lets time
 * pass as a device would. The tests act through the audio engine and compare what it reports with
 * what the mixer says about its channels and music volume. Endings are awaited by polling, while
 * looping is shown by sleeping past the clip's length. Only one backend can be open at a time, so
 * each test has to release its own before the next is created.
 */
#include "engine/audio/sdl_audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "unit/audio/trace_capture.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/platform/file_utils.h"

namespace tulip {
namespace {

using testing::TraceCapture;

// Real-time playback: waits for a condition with a generous deadline (not a timing check).
bool eventually(const std::function<bool()>& condition) {
    // The steady clock does not jump when the system time is set, so the ten seconds hold. They
    // are spent in full only when a test is about to fail.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look after the deadline, in case the thread slept past it while the condition came
    // true.
    return condition();
}

// Longer than the 0.25 s fixture, so a track that did not loop would be over.
void outlastTheFixture() { std::this_thread::sleep_for(std::chrono::milliseconds(700)); }

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        // The final 0 leaves a driver that is already set in the environment in place.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        FileUtils::instance().setAssetRoot(TULIP_SOURCE_DIR "/tests/unit/audio/fixtures");
        auto backend = createSdlAudioBackend();
        // A fatal failure in SetUp skips the test body, so no test goes on without a mixer.
        ASSERT_NE(backend, nullptr) << "the dummy audio driver should always open";
        audio().setBackend(std::move(backend));
        audio().setBackgroundMusicVolume(1.0f);
    }
    void TearDown() override {
        // Takes the SDL backend away from the engine; while it lived, the next test could not open
        // a mixer.
        audio().setBackend(nullptr);
        setLogToStderr(true);
    }
    AudioEngine& audio() { return AudioEngine::instance(); }
    TraceCapture trace_;
};

TEST_F(SdlAudioTest, LoopingMusicKeepsPlayingAlsoAtVolumeZero) {
    audio().playBackgroundMusic("tone.mp3");
    outlastTheFixture();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().setBackgroundMusicVolume(0.0f);
    // Passing -1 asks for the volume without changing it, so this shows what really reached the
    // mixer.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    outlastTheFixture();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().setBackgroundMusicVolume(1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, TheVolumeSetBeforeATrackHoldsForIt) {
    // The volume is set while no track is loaded, and starting one must not bring back full
    // volume.
    audio().setBackgroundMusicVolume(0.0f);
    audio().playBackgroundMusic("tone.mp3");
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(SdlAudioTest, AOneShotTrackEnds) {
    audio().playBackgroundMusic("tone.mp3", false);
    EXPECT_TRUE(eventually([&] { return !audio().isBackgroundMusicPlaying(); }));
}

// A voice line, a looping tool sound and the praise voice sound together; the one-shots drop out.
TEST_F(SdlAudioTest, EffectsOverlapAndFinishedOnesDropOut) {
    unsigned voice = audio().playEffect("tone.mp3");
    unsigned tool = audio().playEffect("tone.mp3", true, 1.0f, -0.5f, 0.5f);
    unsigned praise = audio().playEffect("tone.mp3", false, 1.0f, 1.0f);
    // Passing -1 counts all busy channels. This is asked right after the starts, while the short
    // clips are still sounding.
    EXPECT_EQ(Mix_Playing(-1), 3);
    EXPECT_TRUE(eventually([&] { return audio().playingEffects() == std::set<unsigned>{tool}; }));
    EXPECT_FALSE(audio().playingEffects().contains(voice));
    EXPECT_FALSE(audio().playingEffects().contains(praise));
    EXPECT_EQ(Mix_Playing(-1), 1);

    audio().stopEffect(tool);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(audio().playingEffects().empty());
}

TEST_F(SdlAudioTest, StoppingOneEffectLeavesTheOthers) {
    // Both effects loop, so neither can end by itself, and any change in the set comes from the
    // stop calls.
    unsigned first = audio().playEffect("tone.mp3", true);
    unsigned second = audio().playEffect("tone.mp3", true);
    audio().stopEffect(first);
    EXPECT_EQ(audio().playingEffects(), std::set<unsigned>{second});
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio().stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(audio().playingEffects().empty());
}

// A stopped effect's channel is free again, and a later effect there keeps its own id.
TEST_F(SdlAudioTest, AReusedChannelReportsOnlyItsNewEffect) {
    unsigned old = audio().playEffect("tone.mp3", true);
    audio().stopEffect(old);
    unsigned fresh = audio().playEffect("tone.mp3", true);
    // Leaves time for a late notice about the old effect to arrive. It must not remove the new
    // effect, which may be using the same channel.
    outlastTheFixture();
    EXPECT_EQ(audio().playingEffects(), std::set<unsigned>{fresh});
}

TEST_F(SdlAudioTest, EffectsBeyondTheChannelsAreNotPlayedButStillGetIds) {
    std::set<unsigned> ids;
    // Looping effects never free their channel, so the first 32 starts fill the mixer and the 33rd
    // finds no room.
    for (int i = 0; i < 33; ++i) ids.insert(audio().playEffect("tone.mp3", true));
    EXPECT_EQ(ids.size(), 33u);
    EXPECT_EQ(audio().playingEffects().size(), 32u);
    // Ids increase and the set is sorted, so its last element is the effect started last, the one
    // that was turned away.
    EXPECT_FALSE(audio().playingEffects().contains(*ids.rbegin()));
}

TEST_F(SdlAudioTest, AnUndecodableFileIsReportedFinishedAndLoggedOnce) {
    std::string path = (trace_.folder() / "broken.mp3").string();
    // The file exists, so looking it up succeeds and only decoding can fail. It lies in the
    // trace's folder and is removed with it.
    std::ofstream(path) << "this is not a sound";
    unsigned first = audio().playEffect(path, true);
    unsigned second = audio().playEffect(path, true);
    EXPECT_FALSE(audio().playingEffects().contains(first));
    EXPECT_FALSE(audio().playingEffects().contains(second));
    // Two attempts at the same broken file give one log entry, so a sound repeated during play
    // does not flood the log.
    EXPECT_EQ(trace_.eventsOf("log").size(), 1u);
}

TEST(SdlAudioFallbackTest, NoDeviceMeansNoBackendAndTheEngineGoesOnSilently) {
    setLogToStderr(false);
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because changing the variable may invalidate the pointer from getenv. After that, the
    // pointer only tells whether the variable was set at all.
    std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    auto backend = createSdlAudioBackend();
    // The old value is restored before anything is checked, so a failure cannot leave later tests
    // with a driver that does not exist.
    if (previous) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(backend, nullptr);

    // The null result can be handed straight to the engine, which then keeps its books as it does
    // in silence: looping music and effects count as playing.
    AudioEngine::instance().setBackend(std::move(backend));
    FileUtils::instance().setAssetRoot(TULIP_SOURCE_DIR "/tests/unit/audio/fixtures");
    AudioEngine::instance().playBackgroundMusic("tone.mp3");
    EXPECT_TRUE(AudioEngine::instance().isBackgroundMusicPlaying());
    unsigned id = AudioEngine::instance().playEffect("tone.mp3", true);
    EXPECT_TRUE(AudioEngine::instance().playingEffects().contains(id));
    AudioEngine::instance().setBackend(nullptr);
    setLogToStderr(true);
}

TEST(SdlAudioFallbackTest, OnlyOneMixerAtATime) {
    setLogToStderr(false);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto first = createSdlAudioBackend();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(createSdlAudioBackend(), nullptr);
    // Destroying the first backend must close the mixer completely, or the next line could not
    // open another.
    first.reset();
    EXPECT_NE(createSdlAudioBackend(), nullptr);
    setLogToStderr(true);
}

}  // namespace
}  // namespace tulip
