/*
 * Tracks which effects and spoken lines are under way and derives the music's loudness from them,
 * leaving the sound to a replaceable backend. playEffect hands out an id and, for a voice file, a
 * countdown in voices_; update() runs the countdowns down and moves duck_ towards its target. The
 * backend gets musicVolume_ times duck_, so a change to either must go through applyMusicVolume.
 * Without regular calls to update(), spoken lines never reach their end and the ducking stands
 * still.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <limits>

#include "engine/audio/mp3_length.h"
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
    // Nothing started on the old backend is known to the new one. nextId_ is kept, so ids handed
    // out earlier are not given out again at once.
    music_.clear();
    playing_.clear();
    voices_.clear();
    quiet_ = kNothingSpoken;
    duck_ = 1.0f;
    applyMusicVolume();
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    trace::Event("music").str("file", file).boolean("loop", loop).emit();
    std::string path = FileUtils::instance().fullPathFor(file);
    if (path.empty()) reportMissing("file", file, "music");
    music_ = path.empty() ? std::string() : file;
    // Called even with an empty path, which is how a missing file stops the track before it.
    backend_->playMusic(path, loop);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Written so that NaN ends up silent.
    musicVolume_ = volume > 1.0f ? 1.0f : (volume >= 0.0f ? volume : 0.0f);
    trace::Event("music_volume").num("volume", musicVolume_).emit();
    applyMusicVolume();
}

// The setting wins: at volume 0 the ducking changes nothing.
void AudioEngine::applyMusicVolume() { backend_->setMusicVolume(musicVolume_ * duck_); }

bool AudioEngine::isBackgroundMusicPlaying() const { return !music_.empty() && backend_->isMusicPlaying(); }

unsigned AudioEngine::takeId() {
    // After the largest unsigned value the counter wraps to 0, which is skipped because 0 is never
    // a valid id.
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
    if (voicePaths_.count(path)) {
        auto bytes = FileUtils::instance().readFile(path);
        // An unreadable file or one without MP3 frames gives 0 seconds; it still plays, but as an
        // ordinary effect that doesn't duck the music.
        double seconds = bytes ? mp3Seconds(*bytes) : 0.0;
        // A looping line lasts until it is stopped.
        if (seconds > 0) voices_[id] = loop ? std::numeric_limits<double>::infinity() : seconds;
    }
    backend_->playEffect(id, path, loop, pitch, pan, gain);
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    trace::Event("sound_stop").integer("id", id).emit();
    backend_->stopEffect(id);
    playing_.erase(id);
    endVoice(id);
}

void AudioEngine::stopAllEffects() {
    trace::Event("sound_stop_all").emit();
    backend_->stopAllEffects();
    playing_.clear();
    // Reset only if a line was cut off; otherwise stopping plain effects would make it seem that
    // someone had just spoken.
    if (!voices_.empty()) quiet_ = 0;
    voices_.clear();
}

void AudioEngine::endVoice(unsigned id) {
    if (voices_.erase(id) && voices_.empty()) quiet_ = 0;
}

// Kept as full paths: a scene may name a line through a search path ("decorate-room/...").
void AudioEngine::setVoiceFiles(const std::set<std::string>& files) {
    voicePaths_.clear();
    for (const auto& file : files)
        if (std::string path = FileUtils::instance().fullPathFor(file); !path.empty()) voicePaths_.insert(path);
}

void AudioEngine::update(float dt) {
    // Counted before the lines are ended, so the frame in which the last one runs out leaves
    // quiet_ at 0. An infinite countdown stays infinite after the subtraction below.
    if (voices_.empty()) quiet_ += dt;
    for (auto it = voices_.begin(); it != voices_.end();) {
        it->second -= dt;
        if (it->second > 0) {
            ++it;
            continue;
        }
        it = voices_.erase(it);
        if (voices_.empty()) quiet_ = 0;
    }
    float target = voices_.empty() ? 1.0f : kDuckedLevel;
    // With dt 0.1 the step is about 0.222, so the factor goes 1, 0.778, 0.556, 0.333. The min and
    // max stop it exactly on the target, which lets the equality test below end the updates once
    // it has settled.
    float step = (1.0f - kDuckedLevel) / kDuckSeconds * dt;
    float duck = duck_ < target ? std::min(target, duck_ + step) : std::max(target, duck_ - step);
    if (duck == duck_) return;
    duck_ = duck;
    applyMusicVolume();
    if (musicVolume_ > 0) trace::Event("music_volume").num("volume", musicVolume_ * duck_).num("duck", duck_).emit();
}

void AudioEngine::dropFinishedEffects() {
    for (unsigned id : backend_->takeFinishedEffects()) playing_.erase(id);
}

const std::set<unsigned>& AudioEngine::playingEffects() {
    dropFinishedEffects();
    return playing_;
}

}  // namespace tulip
