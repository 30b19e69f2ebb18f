// Sound recipes: the command lines (argument vectors, never a shell) that make a spoken line
// with espeak-ng or an effect with sox, and encode it as MP3 with lame. Deterministic flags only,
// so that the same manifest line gives the same bytes. Runs nothing itself.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/manifest.h"

namespace assetgen {

using Command = std::vector<std::string>;

struct SoundPlan {
    // Files to write into the scratch folder before the commands run: (path, content).
    std::vector<std::pair<std::string, std::string>> inputs;
    std::vector<Command> commands;  // run in order; the last one writes `output`
};

// `scratch` is an empty folder of the job's own; `output` is where the MP3 goes.
SoundPlan speechPlan(const SpeechSpec& spec, const std::string& scratch, const std::string& output);
SoundPlan effectPlan(const EffectSpec& spec, const std::string& scratch, const std::string& output);

bool isKnownEffect(const std::string& kind);
std::vector<std::string> effectNames();

}  // namespace assetgen
