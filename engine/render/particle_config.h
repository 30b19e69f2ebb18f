// Particle file reading: the settings of one emitter parsed from our JSON particle format
// (docs/particles.md), cached by full path so every system made from one file shares them.
// Depends on file_utils.h, Jansson. Knows nothing of nodes or drawing.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/geometry.h"

namespace tulip {

// A value drawn as mean + variance * r, r uniform in [-1, 1).
struct Spread {
    float mean = 0, variance = 0;
};

struct ParticleConfig {
    std::string texture;  // asset name; empty: solid squares
    int maxParticles = 100;
    float emissionRate = 10;  // per second
    float duration = -1;      // seconds of emission; negative: forever
    Spread life{1, 0};
    Spread angle{90, 0};  // degrees, counter-clockwise from +x
    Spread speed{100, 0};
    Vec2 gravity;
    Vec2 positionVariance;
    Spread startSize{16, 0}, endSize{16, 0};
    Spread startSpin, endSpin;  // degrees, clockwise
    std::array<float, 4> startColor{255, 255, 255, 255}, startColorVariance{};
    std::array<float, 4> endColor{255, 255, 255, 255}, endColorVariance{};
};

// The settings of a particle file by asset name; nothing when the file is missing (reported as
// missing) or malformed (one log line with the reason). Successful reads are cached.
std::shared_ptr<const ParticleConfig> loadParticleConfig(const std::string& name);
void clearParticleConfigCache();

}  // namespace tulip
