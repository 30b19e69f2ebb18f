// Audio engine: one background music track (looping, with a volume; at volume 0 it keeps
// playing) and sound effects with unsigned ids (loop, pitch, pan, gain; stop one, stop all).
// Names resolve through the asset search paths. Every operation is traced (music, music_volume,
// sound, sound_stop, sound_stop_all). The sound itself comes from a backend: the silent one keeps
// ids and state; the SDL_mixer one plays (audio/sdl_audio.h). Main thread only.
// Depends on file_utils.h, trace.h.
#pragma once

#include <memory>
#include <set>
#include <string>

namespace tulip {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // fullPath is empty when the file was not found: play nothing.
    virtual void playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void playEffect(unsigned id, const std::string& fullPath, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    // Effects that finished by themselves since the last call.
    virtual std::set<unsigned> takeFinishedEffects() = 0;
};

// Plays nothing; keeps what would be playing.
std::unique_ptr<AudioBackend> createSilentAudioBackend();

class AudioEngine {
public:
    static AudioEngine& instance();
    void setBackend(std::unique_ptr<AudioBackend> backend);

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void setBackgroundMusicVolume(float volume);
    float backgroundMusicVolume() const { return musicVolume_; }
    bool isBackgroundMusicPlaying() const { return !music_.empty(); }
    const std::string& backgroundMusic() const { return music_; }

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    // Ids of effects still playing (looping ones until stopped).
    const std::set<unsigned>& playingEffects();

private:
    AudioEngine();
    std::unique_ptr<AudioBackend> backend_;
    std::string music_;
    float musicVolume_ = 1.0f;
    unsigned nextId_ = 1;
    std::set<unsigned> playing_;
};

}  // namespace tulip
