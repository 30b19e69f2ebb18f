#include "engine/audio/audio_engine.h"

#include "engine/core/trace.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"

namespace tulip {

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : backend_(createSilentAudioBackend()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : createSilentAudioBackend();
    backend_->setMusicVolume(musicVolume_);
    music_.clear();
    playing_.clear();
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    trace::Event("music").str("file", file).boolean("loop", loop).emit();
    std::string path = FileUtils::instance().fullPathFor(file);
    if (path.empty()) reportMissing("file", file, "music");
    music_ = path.empty() ? std::string() : file;
    backend_->playMusic(path, loop);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Written so that NaN ends up silent.
    musicVolume_ = volume > 1.0f ? 1.0f : (volume >= 0.0f ? volume : 0.0f);
    trace::Event("music_volume").num("volume", musicVolume_).emit();
    backend_->setMusicVolume(musicVolume_);
}

bool AudioEngine::isBackgroundMusicPlaying() const { return !music_.empty() && backend_->isMusicPlaying(); }

unsigned AudioEngine::takeId() {
    if (nextId_ == 0) nextId_ = 1;
    return nextId_++;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    unsigned id = takeId();
    trace::Event("sound").str("file", file).boolean("loop", loop).integer("id", id).emit();
    std::string path = FileUtils::instance().fullPathFor(file);
    if (path.empty()) {
        reportMissing("file", file, "sound");
        return id;
    }
    dropFinishedEffects();
    playing_.insert(id);
    backend_->playEffect(id, path, loop, pitch, pan, gain);
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    trace::Event("sound_stop").integer("id", id).emit();
    backend_->stopEffect(id);
    playing_.erase(id);
}

void AudioEngine::stopAllEffects() {
    trace::Event("sound_stop_all").emit();
    backend_->stopAllEffects();
    playing_.clear();
}

void AudioEngine::dropFinishedEffects() {
    for (unsigned id : backend_->takeFinishedEffects()) playing_.erase(id);
}

const std::set<unsigned>& AudioEngine::playingEffects() {
    dropFinishedEffects();
    return playing_;
}

}  // namespace tulip
