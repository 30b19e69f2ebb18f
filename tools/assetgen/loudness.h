// Loudness: EBU R128 measurement with ffmpeg's ebur128 filter, and the levelling of a rendered
// sound to its category's band (voices -16 LUFS, effects -18, music -23; true peak at most
// -1 dBTP). The encoded file is what is measured, so the encoder's own changes are corrected.
#pragma once

#include <functional>
#include <string>

#include "tools/assetgen/sound_recipes.h"

namespace assetgen {

struct Loudness {
    double integrated = -70;  // LUFS
    double truePeak = -120;   // dBTP
};

double targetLoudness(SoundCategory category);
inline constexpr double kLoudnessTolerance = 1.0;  // LU, either way
inline constexpr double kPeakCeiling = -1.0;       // dBTP

// Measures any file ffmpeg reads (WAV or MP3).
bool measureLoudness(const std::string& file, const std::string& scratch, Loudness& loudness, std::string& error);

// Writes `output` from `rendered`: a gain (and, when the peaks would pass the ceiling, a limiter)
// before `encode(wav, output)`, corrected until the encoded file is within its band.
using Encoder = std::function<bool(const std::string& wav, const std::string& output, std::string& error)>;
bool levelAndEncode(const std::string& rendered, SoundCategory category, const std::string& scratch,
                    const std::string& output, const Encoder& encode, std::string& error);

}  // namespace assetgen
