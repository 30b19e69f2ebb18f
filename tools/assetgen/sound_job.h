// Sound job: runs a sound plan (sound_recipes.h) in its scratch folder, cuts a loop from the render
// when the plan asks for one, levels it to its category's loudness and encodes it as MP3 with lame.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/manifest.h"
#include "tools/assetgen/sound_recipes.h"

namespace assetgen {

// The list of spoken lines, one output path a line, that the game reads to tell voices from
// effects (the music ducks under a voice; the praise waits for quiet).
inline constexpr const char* kVoiceIndex = "sounds/voices.txt";
std::string voiceIndex(const std::vector<Entry>& entries);

bool makeSound(const SoundPlan& plan, const std::string& scratch, const std::string& output, std::string& error);

}  // namespace assetgen
