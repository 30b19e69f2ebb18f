// Sound recipes: the command lines (argument vectors, never a shell) that render a spoken line
// (Festival, shaped with sox), an effect (sox synthesis and noise) or a score (abc2midi, then
// FluidSynth with a General MIDI soundfont) into a WAV file. Deterministic flags only, so that the
// same manifest line gives the same bytes. Runs nothing itself: sound_job.h levels, loops and
// encodes what a plan renders.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/manifest.h"

namespace assetgen {

using Command = std::vector<std::string>;

// Each category has its own loudness (tools/assetgen/loudness.h) and encoding.
enum class SoundCategory { Voice, Effect, Music };

struct SoundPlan {
    // Files to write into the scratch folder before the commands run: (path, content).
    std::vector<std::pair<std::string, std::string>> inputs;
    std::vector<Command> commands;  // run in order; the last one writes `rendered`
    std::string rendered;
    SoundCategory category = SoundCategory::Effect;
    // A loop of this many seconds is cut from a longer render; what rings on past its end is
    // folded back onto its start, so the last sample leads into the first.
    double loopSeconds = 0;
    // Noise loops fade the folded part in over this long; tuned loops (0) keep their start as written.
    double loopCrossfade = 0;
};

// `scratch` is an empty folder of the job's own.
SoundPlan speechPlan(const SpeechSpec& spec, const std::string& scratch);
SoundPlan effectPlan(const EffectSpec& spec, const std::string& scratch);
SoundPlan musicPlan(const MusicSpec& spec, const std::string& scratch);

bool isKnownEffect(const std::string& kind);
std::vector<std::string> effectNames();
// Effects that a scene plays in a loop; made to loop seamlessly at any length.
bool isLoopingEffect(const std::string& kind);

}  // namespace assetgen
