// SDL audio: the audio backend that plays through SDL2_mixer. Music (MP3) with Mix_PlayMusic and
// Mix_VolumeMusic; effects on 32 mixing channels, so voices, looping tool sounds and praise
// overlap; decoded effects cached by path; pan via Mix_SetPanning, gain via the channel volume.
// SDL_mixer has no per-channel pitch, so pitch is ignored. The mixer is process-wide: one
// backend at a time. Depends on SDL2, SDL2_mixer, log.h.
#pragma once

#include <memory>

#include "engine/audio/audio_engine.h"

namespace tulip {

// nullptr (and one log line) when no audio device can be opened: the caller keeps silence.
std::unique_ptr<AudioBackend> createSdlAudioBackend();

}  // namespace tulip
