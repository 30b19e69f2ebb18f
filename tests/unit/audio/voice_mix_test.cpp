/*
 * Checks how speech and music share the output: the length of an MP3 is worked out from its
 * frames, and the engine lowers the music while a file listed as a voice is playing. A spy backend
 * records the volume that the engine asks for, and the tests move time forward by calling update
 * in steps of a thirtieth of a second. No real time passes and no sound is played, so the volumes
 * can be compared with exact points on the curve.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/audio/audio_engine.h"
#include "engine/audio/mp3_length.h"
#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "unit/audio/trace_capture.h"

namespace tulip {
namespace {

using testing::field;
using testing::TraceCapture;

std::string fixtureBytes() {
    std::ifstream in(TULIP_SOURCE_DIR "/tests/unit/audio/fixtures/tone.mp3", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The fixture is 0.31 s of sound; its frames (with the encoder's lead-in and tail) a little more.
TEST(Mp3Length, CountsTheFramesOfWholeTaggedAndDamagedFiles) {
    const std::string tone = fixtureBytes();
    ASSERT_FALSE(tone.empty());
    // The length is given because the header contains zero bytes that would end a C string. Its
    // last byte, 0x20, announces 32 bytes of tag content, which the zeros behind it supply.
    std::string id3 = std::string("ID3\x04\x00\x00\x00\x00\x00\x20", 10) + std::string(32, '\0');
    // The bounds are inclusive, so 0 and 0 demand exactly zero seconds for input without frames.
    struct Case {
        const char* what;
        std::string bytes;
        double low, high;
    } cases[] = {
        {"the whole file", tone, 0.30, 0.40},
        {"behind an ID3v2 tag", id3 + tone, 0.30, 0.40},
        {"cut in half", tone.substr(0, tone.size() / 2), 0.12, 0.22},
        {"empty", "", 0, 0},
        {"not an MP3", std::string(2000, 'x'), 0, 0},
    };
    for (const auto& c : cases) {
        double seconds = mp3Seconds(c.bytes);
        EXPECT_GE(seconds, c.low) << c.what;
        EXPECT_LE(seconds, c.high) << c.what;
    }
}

// Remembers what the engine asked for last.
class VolumeSpy : public AudioBackend {
public:
    // The spy only borrows the pointer, so the float has to outlive it. The fixture owns that
    // float and removes the backend in TearDown.
    explicit VolumeSpy(float* volume) : volume_(volume) {}
    void playMusic(const std::string&, bool) override {}
    void setMusicVolume(float volume) override { *volume_ = volume; }
    bool isMusicPlaying() const override { return true; }
    void playEffect(unsigned, const std::string&, bool, float, float, float) override {}
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    // No effect is ever reported as finished, so the end of a voice in these tests must come from
    // the engine's own count of the file's length.
    std::set<unsigned> takeFinishedEffects() override { return {}; }

private:
    float* volume_;
};

class VoiceMix : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        FileUtils::instance().setAssetRoot(TULIP_SOURCE_DIR "/tests/unit/audio");
        FileUtils::instance().clearSearchPaths();
        FileUtils::instance().addSearchPath("fixtures");
        audio().setBackend(std::make_unique<VolumeSpy>(&heard_));
        audio().setBackgroundMusicVolume(1.0f);
        audio().setVoiceFiles({"fixtures/tone.mp3"});
    }
    void TearDown() override {
        audio().setVoiceFiles({});
        audio().setBackend(nullptr);
        FileUtils::instance().clearSearchPaths();
        setLogToStderr(true);
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just below a whole number loses
        // none: 0.1 s is 3 frames and 0.5 s is 15.
        for (int frame = 0; frame < static_cast<int>(seconds * 30 + 0.5); ++frame) audio().update(1.0f / 30);
    }
    AudioEngine& audio() { return AudioEngine::instance(); }
    // No volume between 0 and 1 equals -1, so a backend that was never called would stand out.
    float heard_ = -1;
    TraceCapture trace_;
};

// Played by its search-path name, the line is still known as a voice.
TEST_F(VoiceMix, TheMusicEasesToAThirdUnderAVoiceAndBackAfterIt) {
    audio().playEffect("tone.mp3");
    EXPECT_TRUE(audio().isVoicePlaying());
    run(0.1);
    // The way down from 1 to 1/3 takes 0.3 s. After 0.1 s a third of those 2/3 is gone, which
    // leaves about 0.78.
    EXPECT_NEAR(heard_, 1 - 2.0 / 3 / 3, 0.01) << "a third of the way down after 0.1 s";
    run(0.2);
    EXPECT_NEAR(heard_, 1.0 / 3, 1e-4);
    // This brings the total to 0.4 s, just past the end of the line, and the music has begun to
    // rise again.
    run(0.1);
    EXPECT_FALSE(audio().isVoicePlaying()) << "the line lasts its 0.31 s";
    run(0.3);
    EXPECT_FLOAT_EQ(heard_, 1.0f);
    auto eases = trace_.eventsOf("music_volume");
    ASSERT_GT(eases.size(), 2u);
    EXPECT_EQ(field(eases.back(), "duck"), "1.0");
    EXPECT_EQ(field(eases.back(), "volume"), "1.0");
}

TEST_F(VoiceMix, TheMusicSettingWinsAndOtherEffectsDoNotDuck) {
    audio().setBackgroundMusicVolume(0.0f);
    audio().playEffect("tone.mp3");
    run(0.2);
    EXPECT_EQ(heard_, 0.0f);
    audio().setBackgroundMusicVolume(1.0f);
    // No update runs after the setting changes, so the setter itself has to apply the lowered
    // level.
    EXPECT_LT(heard_, 1.0f) << "switched on mid-line, the music is still ducked";
    run(0.5);
    // With an empty list the same file is an ordinary effect, so the music must stay at full
    // volume.
    audio().setVoiceFiles({});
    audio().playEffect("tone.mp3");
    run(0.2);
    EXPECT_FLOAT_EQ(heard_, 1.0f);
    for (json_t* event : trace_.eventsOf("music_volume")) {
        // Only events written by the easing carry "duck"; the plain setting to 0 does not, and it
        // may well report volume 0.
        if (json_object_get(event, "duck")) {
            EXPECT_NE(field(event, "volume"), "0.0") << "no ducking at volume 0";
        }
    }
}

TEST_F(VoiceMix, QuietCountsFromTheEndOfTheLastVoiceAlsoWhenItWasStopped) {
    // With no line played yet in this test, the quiet counts as very long and not as zero.
    EXPECT_GT(audio().quietSeconds(), 1000);
    unsigned line = audio().playEffect("tone.mp3", true);
    run(1.0);
    EXPECT_EQ(audio().quietSeconds(), 0) << "a looping line plays until stopped";
    audio().stopEffect(line);
    // The half second is counted from the stop, not from the point where the clip would have ended
    // by itself.
    run(0.5);
    EXPECT_NEAR(audio().quietSeconds(), 0.5, 0.01);
    audio().playEffect("tone.mp3");
    audio().stopAllEffects();
    EXPECT_FALSE(audio().isVoicePlaying());
    // No time has passed since the stop, so the quiet starts again at exactly zero.
    EXPECT_EQ(audio().quietSeconds(), 0);
}

}  // namespace
}  // namespace tulip
