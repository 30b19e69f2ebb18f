#include <utility>

#include "engine/audio/audio_engine.h"

namespace tulip {

namespace {

// The engine keeps the ids that play; this only says which of them are over at once.
class SilentAudioBackend : public AudioBackend {
public:
    void playMusic(const std::string& fullPath, bool loop) override { musicPlaying_ = !fullPath.empty() && loop; }
    void setMusicVolume(float) override {}
    bool isMusicPlaying() const override { return musicPlaying_; }
    void playEffect(unsigned id, const std::string&, bool loop, float, float, float) override {
        if (!loop) finished_.insert(id);
    }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    std::set<unsigned> takeFinishedEffects() override { return std::exchange(finished_, {}); }

private:
    bool musicPlaying_ = false;
    std::set<unsigned> finished_;
};

}  // namespace

std::unique_ptr<AudioBackend> createSilentAudioBackend() { return std::make_unique<SilentAudioBackend>(); }

}  // namespace tulip
