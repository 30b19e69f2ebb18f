/*
 * Plays music and effects through SDL_mixer, whose state is global, so the channel table and the
 * in-use flag are global too. An effect reserves a channel in the table, plays there, and is moved
 * to the finished set by the hook when it ends or is halted; takeFinishedEffects then hands that
 * set to the engine. The table is shared with the audio thread and needs its mutex for every
 * access. createSdlAudioBackend opens the mixer and the destructor closes it.
 */
#include "engine/audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"

namespace tulip {

namespace {

constexpr int kChannels = 32;

// Which effect each mixing channel plays (0: free) and the effects that have finished. The
// channel-finished hook runs on the audio thread (or inside Mix_HaltChannel): it only records
// here, under the mutex, and never calls Mix_* while holding it.
struct ChannelTable {
    std::mutex mutex;
    std::array<unsigned, kChannels> ids{};
    std::set<unsigned> finished;
};

ChannelTable channels;
std::atomic<bool> mixerInUse{false};

void onChannelFinished(int channel) {
    if (channel < 0 || channel >= kChannels) return;
    std::lock_guard lock(channels.mutex);
    // Freeing the channel and reporting its effect happen under one lock, so no other thread sees
    // one without the other. A channel already at 0 reports nothing.
    if (unsigned id = std::exchange(channels.ids[channel], 0u)) channels.finished.insert(id);
}

int mixerVolume(float level) {
    // NaN has to be caught first, because clamp would let it through. A level of 0.5 becomes 64 of
    // the mixer's 128.
    float clamped = std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

// pan -1 is all left, 1 all right; 255 is full loudness on a side.
std::pair<Uint8, Uint8> panning(float pan) {
    float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    auto side = [](float level) { return static_cast<Uint8>(std::lround(255.0f * level)); };
    // Panning lowers the far side and never raises the near one: pan 0.5 gives left 128 and right
    // 255, and pan 0 gives 255 on both.
    return {side(p > 0 ? 1.0f - p : 1.0f), side(p < 0 ? 1.0f + p : 1.0f)};
}

class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void playMusic(const std::string& fullPath, bool loop) override;
    void setMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }
    bool isMusicPlaying() const override { return music_ && Mix_PlayingMusic(); }
    void playEffect(unsigned id, const std::string& fullPath, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    // The hook runs for the halted channels, so their ids turn up in the finished set as well.
    void stopAllEffects() override { Mix_HaltChannel(-1); }
    std::set<unsigned> takeFinishedEffects() override;

private:
    Mix_Chunk* chunkFor(const std::string& fullPath);
    static int reserveChannel(unsigned id);
    static void markFinished(unsigned id, int channel);

    Mix_Music* music_ = nullptr;
    // A file that failed to decode stays here as nullptr, so it is reported once.
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

SdlAudioBackend::~SdlAudioBackend() {
    // The hook goes first, so that the halts below record nothing. Music and chunks are freed
    // after playback has stopped, since the mixer reads from them while playing. The in-use flag
    // is cleared last, or a new backend could open the mixer while this one is still closing it.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& entry : chunks_)
        if (entry.second) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerInUse = false;
}

void SdlAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    // The old track is halted before it is freed, and music_ is null from then until a load
    // succeeds, so isMusicPlaying is false after a missing or undecodable file.
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    if (fullPath.empty()) return;
    music_ = Mix_LoadMUS(fullPath.c_str());
    if (!music_) {
        log("audio: cannot decode music %s (%s)", fullPath.c_str(), Mix_GetError());
        return;
    }
    // The volume set before carries over to the new track.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) log("audio: cannot play %s (%s)", fullPath.c_str(), Mix_GetError());
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& fullPath) {
    // Chunks stay loaded until the backend is destroyed, so memory grows with the number of
    // different files, not with the number of plays.
    if (auto it = chunks_.find(fullPath); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) log("audio: cannot decode sound %s (%s)", fullPath.c_str(), Mix_GetError());
    chunks_[fullPath] = chunk;
    return chunk;
}

// The id is entered before playback starts: a very short sound may end at once, and the hook must
// find its id there. Returns -1 when all channels are taken.
int SdlAudioBackend::reserveChannel(unsigned id) {
    std::lock_guard lock(channels.mutex);
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channels.ids[channel] == 0) {
            channels.ids[channel] = id;
            return channel;
        }
    }
    return -1;
}

void SdlAudioBackend::markFinished(unsigned id, int channel) {
    std::lock_guard lock(channels.mutex);
    // The channel is freed only if it still holds this id, as the hook may have released it
    // already. Callers with no channel pass -1.
    if (channel >= 0 && channels.ids[channel] == id) channels.ids[channel] = 0;
    channels.finished.insert(id);
}

void SdlAudioBackend::playEffect(unsigned id, const std::string& fullPath, bool loop, float, float pan, float gain) {
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (!chunk) {
        markFinished(id, -1);
        return;
    }
    int channel = reserveChannel(id);
    if (channel < 0) {
        log("audio: all %d channels are busy; %s is not played", kChannels, fullPath.c_str());
        markFinished(id, -1);
        return;
    }
    // A channel keeps the volume of its previous effect, so it is set for every play, and before
    // the start so that the first samples are right.
    Mix_Volume(channel, mixerVolume(gain));
    auto [left, right] = panning(pan);
    Mix_SetPanning(channel, left, right);
    // For a channel the number counts extra plays, so 0 plays once, where Mix_PlayMusic takes 1.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log("audio: cannot play %s (%s)", fullPath.c_str(), Mix_GetError());
        markFinished(id, channel);
    }
}

void SdlAudioBackend::stopEffect(unsigned id) {
    int channel = -1;
    {
        // The lock ends with this block because Mix_HaltChannel runs the hook, which locks the
        // same mutex; holding it across the call would deadlock. An effect that has already ended
        // is not found, and nothing is halted.
        std::lock_guard lock(channels.mutex);
        for (int c = 0; c < kChannels && channel < 0; ++c)
            if (channels.ids[c] == id) channel = c;
    }
    // Only this thread starts effects, so the channel cannot change hands in between.
    if (channel >= 0) Mix_HaltChannel(channel);
}

std::set<unsigned> SdlAudioBackend::takeFinishedEffects() {
    std::lock_guard lock(channels.mutex);
    // Reading and emptying in one step under the lock means that an effect finishing meanwhile is
    // kept for the next call.
    return std::exchange(channels.finished, {});
}

}  // namespace

std::unique_ptr<AudioBackend> createSdlAudioBackend() {
    // The exchange claims the mixer atomically, so of two simultaneous callers one gets it. Each
    // failure below gives the claim back after undoing what had been opened.
    if (mixerInUse.exchange(true)) {
        log("audio: the mixer is already in use");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); playing silently", SDL_GetError());
        mixerInUse = false;
        return nullptr;
    }
    // Not fatal: the device still opens, and files that need the decoder fail one by one when
    // loaded.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("audio: no MP3 decoder (%s)", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the audio device (%s); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixerInUse = false;
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    {
        // Leftovers from an earlier backend would block channels or report foreign ids, so the
        // table is cleared before the hook is installed.
        std::lock_guard lock(channels.mutex);
        channels.ids.fill(0);
        channels.finished.clear();
    }
    Mix_ChannelFinished(onChannelFinished);
    return std::make_unique<SdlAudioBackend>();
}

}  // namespace tulip
