/*
 * Brings a rendered sound to its category's loudness by trial: apply a gain, encode, measure the
 * encoded file, correct the gain and try again. External tools do the audio work, and the
 * measurement is read from the text ffmpeg leaves in the scratch folder. Each attempt overwrites
 * the same scratch files, so two sounds levelled at once need separate folders.
 */
#include "tools/assetgen/loudness.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "tools/assetgen/spawn.h"

namespace assetgen {
namespace {

// Aimed a little inside the band, so that the encoder's rounding never leaves it.
constexpr double kAimTolerance = 0.3;
constexpr double kAimPeak = -1.5;
constexpr int kAttempts = 5;
// What the last attempt may settle for: still inside the band, by a margin.
constexpr double kAcceptTolerance = 0.7;
constexpr double kAcceptPeak = -1.2;

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// The value after the last "NAME:" in ffmpeg's summary.
std::optional<double> lastValue(const std::string& log, const std::string& name) {
    size_t at = log.rfind(name);
    if (at == std::string::npos) return std::nullopt;
    std::istringstream in(log.substr(at + name.size()));
    std::string text;
    in >> text;
    // Silence is reported as "-inf"; a very low finite number keeps the later arithmetic usable.
    if (text == "-inf") return -120.0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return std::nullopt;
    return value;
}

// Without a limit sox applies a plain gain, with -R and -D keeping its result repeatable and free
// of dither. With one, ffmpeg applies gain and limiter together.
Command gainCommand(const std::string& from, const std::string& to, double gain, std::optional<double> limit) {
    if (!limit)
        return {"sox", "-R", "-D", from, "-b", "16", to, "gain", number(gain)};
    // The limiter wants a linear amplitude: -2.5 dB becomes 10^(-0.125), written as 0.750. Its
    // level=0 switches off the automatic make-up gain, which would undo the chosen level.
    std::string filter = "volume=" + number(gain) + "dB,alimiter=limit=" + number(std::pow(10.0, *limit / 20)) +
                         ":level=0:latency=1:attack=3:release=60";
    return {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-i", from, "-af", filter,
            "-fflags", "+bitexact", "-flags:a", "+bitexact", "-c:a", "pcm_s16le", to};
}

}  // namespace

double targetLoudness(SoundCategory category) {
    switch (category) {
        case SoundCategory::Voice: return -16;
        case SoundCategory::Effect: return -18;
        case SoundCategory::Music: return -23;
    }
    return -18;
}

bool measureLoudness(const std::string& file, const std::string& scratch, Loudness& loudness, std::string& error) {
    Command measure = {"ffmpeg", "-nostdin", "-nostats", "-hide_banner", "-i", file, "-af", "ebur128=peak=true",
                       "-f", "null", "-"};
    if (!runCommand(measure, scratch, error)) return false;
    std::ifstream in(scratch + "/stderr.txt");
    std::ostringstream log;
    log << in.rdbuf();
    std::string text = log.str();
    // ffmpeg also logs running readings while it works, so the text is cut down to the final
    // summary before any value is looked up.
    size_t summary = text.rfind("Summary:");
    if (summary == std::string::npos) {
        error = file + ": no loudness summary from ffmpeg";
        return false;
    }
    text = text.substr(summary);
    auto integrated = lastValue(text, "I:");
    auto peak = lastValue(text, "Peak:");
    if (!integrated || !peak) {
        error = file + ": unreadable loudness summary";
        return false;
    }
    loudness = {*integrated, *peak};
    return true;
}

bool levelAndEncode(const std::string& rendered, SoundCategory category, const std::string& scratch,
                    const std::string& output, const Encoder& encode, std::string& error) {
    const double target = targetLoudness(category);
    Loudness measured;
    if (!measureLoudness(rendered, scratch, measured, error)) return false;
    // The meter's floor is about -70, so a reading this low means there was nothing to measure.
    // Levelling it to -18 would ask for some 50 dB of gain.
    if (measured.integrated <= -69) {
        error = rendered + ": silent (no loudness to level)";
        return false;
    }
    double gain = target - measured.integrated;
    std::optional<double> limit;
    // The limiter is used only when the gain would push the peaks too high. A peak of -3 with a
    // gain of 4 would reach 1, so the limit starts at -2.5, leaving 1 dB for what encoding adds.
    if (measured.truePeak + gain > kAimPeak) limit = kAimPeak - 1.0;
    const std::string leveled = scratch + "/leveled.wav";
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Each attempt starts again from the rendered file, so gain and limit are totals and never
        // pile up on an earlier result.
        if (!runCommand(gainCommand(rendered, leveled, gain, limit), scratch, error)) return false;
        if (!encode(leveled, output, error)) return false;
        if (!measureLoudness(output, scratch, measured, error)) return false;
        bool loudnessOk = std::fabs(measured.integrated - target) <= kAimTolerance;
        bool peakOk = measured.truePeak <= kAimPeak;
        if (loudnessOk && peakOk) return true;
        // The remaining error is added to the gain: measured at -19 for a target of -18, it rises
        // by 1.
        gain += target - measured.integrated;
        // The limit drops by the overshoot and 0.3 more. With a limit of -2.5 and a measured peak
        // of -1.0, it becomes -3.3.
        if (!peakOk) limit = (limit ? *limit : kAimPeak - 1.0) - (measured.truePeak - kAimPeak) - 0.3;
        // ffmpeg's limiter takes no limit below 0.0625, about -24.1 dB, and would refuse the
        // command.
        if (limit && *limit < -23.9) limit = -23.9;
    }
    // The corrections at the end of the last round were not rendered, so the measurement still
    // describes the file now at the output path. A reading of -18.6 for -18 passes here though it
    // failed in the loop.
    if (std::fabs(measured.integrated - target) <= kAcceptTolerance && measured.truePeak <= kAcceptPeak) return true;
    error = rendered + ": cannot level to " + number(target) + " LUFS: " + number(measured.integrated) + " LUFS, " +
            number(measured.truePeak) + " dBTP";
    return false;
}

}  // namespace assetgen
