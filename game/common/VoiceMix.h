// The voice mix: tells the audio engine which sounds are spoken lines (the asset set's list
// "sounds/voices.txt") and steps it every frame, so that the music ducks under a voice and the
// praise can wait for quiet. Depends on the engine's audio engine, file utils and director.
#pragma once

inline constexpr const char* kVoiceListFile = "sounds/voices.txt";

void startVoiceMix();
