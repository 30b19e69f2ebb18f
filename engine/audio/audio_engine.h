// Audio engine: one background music track (looping, with a volume; at volume 0 it keeps
// playing) and sound effects with unsigned ids (loop, pitch, pan, gain; stop one, stop all).
// Names resolve through the asset search paths. Every operation is traced (music, music_volume,
// sound, sound_stop, sound_stop_all). The sound itself comes from a backend: the silent one keeps
// ids and state; the SDL_mixer one plays (audio/sdl_audio.h). Main thread only.
// Spoken lines (the files named by setVoiceFiles) last their MP3 length in frame time, whatever the
// backend; while one plays the music ducks to a third and comes back after it, each way over 0.3 s.
// Depends on file_utils.h, trace.h, log.h. Does not decide whether sound is on: the game does.
#pragma once

#include <map>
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

    // The effects that are spoken lines, by asset name (resolved through the search paths now).
    void setVoiceFiles(const std::set<std::string>& files);
    // Advances frame time: ends spoken lines at their length and eases the music's ducking.
    void update(float dt);
    bool isVoicePlaying() const { return !voices_.empty(); }
    // Seconds since the last spoken line ended: 0 while one plays, very large before the first.
    double quietSeconds() const { return voices_.empty() ? quiet_ : 0.0; }
    // The factor the ducking puts on the music's volume (1 when no voice is near).
    float musicDucking() const { return duck_; }

    static constexpr float kDuckedLevel = 1.0f / 3.0f;
    static constexpr float kDuckSeconds = 0.3f;

private:
    AudioEngine();
    unsigned takeId();
    // Also keeps the set small when nobody asks for it.
    void dropFinishedEffects();
    void endVoice(unsigned id);
    void applyMusicVolume();

    std::unique_ptr<AudioBackend> backend_;
    std::string music_;
    float musicVolume_ = 1.0f;
    unsigned nextId_ = 1;
    std::set<unsigned> playing_;
    std::set<std::string> voicePaths_;
    std::map<unsigned, double> voices_;  // spoken lines playing -> seconds left
    // Seconds since the last spoken line; as good as forever before the first.
    static constexpr double kNothingSpoken = 1e9;
    double quiet_ = kNothingSpoken;
    float duck_ = 1.0f;
};

}  // namespace tulip
