// Audio engine: one background music track (looping, with a volume; at volume 0 it keeps
// playing) and sound effects with unsigned ids (loop, pitch, pan, gain; stop one, stop all).
// Names resolve through the asset search paths. Every operation is traced (music, music_volume,
// sound, sound_stop, sound_stop_all). The sound itself comes from a backend: the silent one keeps
// ids and state; the SDL_mixer one plays (audio/sdl_audio.h). Main thread only.
// Depends on file_utils.h, trace.h, log.h. Does not decide whether sound is on: the game does.
#pragma once

#include <memory>
#include <set>
#include <string>

namespace tulip {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // fullPath is empty when the file was not found: stop the current track, play nothing.
    virtual void playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void setMusicVolume(float volume) = 0;
    // True while a track is playing, also at volume 0; false once a one-shot track has ended.
    virtual bool isMusicPlaying() const = 0;
    // fullPath names an existing file. An effect that cannot be played is reported finished.
    virtual void playEffect(unsigned id, const std::string& fullPath, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    // Effects that finished by themselves (or could not start) since the last call.
    virtual std::set<unsigned> takeFinishedEffects() = 0;
};

// Plays nothing; keeps what would be playing. Sounds take no time: a one-shot effect (or
// one-shot track) is over at once; looping ones play until stopped.
std::unique_ptr<AudioBackend> createSilentAudioBackend();

class AudioEngine {
public:
    static AudioEngine& instance();
    // nullptr means the silent backend. What the old backend played is forgotten; the music
    // volume carries over. Give it the silent one before SDL shuts down.
    void setBackend(std::unique_ptr<AudioBackend> backend);

    void playBackgroundMusic(const std::string& file, bool loop = true);
    // Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);
    float backgroundMusicVolume() const { return musicVolume_; }
    bool isBackgroundMusicPlaying() const;
    // The name of the track last started (empty when it was missing).
    const std::string& backgroundMusic() const { return music_; }

    // Returns a fresh id (never 0), also for a missing file, which plays nothing.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    // Ids of effects still playing (looping ones until stopped).
    const std::set<unsigned>& playingEffects();

private:
    AudioEngine();
    unsigned takeId();
    // Also keeps the set small when nobody asks for it.
    void dropFinishedEffects();

    std::unique_ptr<AudioBackend> backend_;
    std::string music_;
    float musicVolume_ = 1.0f;
    unsigned nextId_ = 1;
    std::set<unsigned> playing_;
};

}  // namespace tulip
