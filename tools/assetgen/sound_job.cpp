/*
 * Turns a sound plan into one MP3. makeSound writes the plan's inputs, runs its commands in order,
 * folds the render into a loop when the plan asks for one, and passes the WAV to levelAndEncode
 * with a callback that runs lame. The steps hand each other files in the scratch folder, so their
 * order matters, and a step that reports failure ends the job with its reason in error. voiceIndex
 * stands apart and needs only the manifest entries.
 */
#include "tools/assetgen/sound_job.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "tools/assetgen/loudness.h"
#include "tools/assetgen/spawn.h"

namespace assetgen {
namespace {

// Voices and effects at 22.05 kHz mono; music at 44.1 kHz in stereo.
Command encoder(SoundCategory category, const std::string& wav, const std::string& output) {
    if (category == SoundCategory::Music)
        return {"lame", "--quiet", "--noreplaygain", "-b", "112", "-m", "j", wav, output};
    return {"lame", "--quiet", "--noreplaygain", "-b", "64", "--resample", "22.05", "-m", "m", wav, output};
}

bool sampleRateOf(const std::string& wav, const std::string& scratch, long& rate, std::string& error) {
    std::string file = scratch + "/rate.txt";
    // sox prints the rate on its standard output, so that goes to a file to be parsed.
    if (!runCommand({"sox", "--i", "-r", wav}, scratch, error, file)) return false;
    std::ifstream in(file);
    if (in >> rate && rate > 0) return true;
    error = wav + ": no sample rate";
    return false;
}

// The first `seconds` of the render, with what sounds past the cut (a ringing note, the rest of
// the noise) mixed back onto the start: the loop's end leads straight into its start.
bool foldIntoLoop(const SoundPlan& plan, const std::string& scratch, std::string& looped, std::string& error) {
    long rate = 0;
    if (!sampleRateOf(plan.rendered, scratch, rate, error)) return false;
    // Counted in whole samples, so both cuts meet at the same one: 1.5 s at 44100 Hz gives
    // "66150s".
    std::string length = std::to_string(std::lround(plan.loopSeconds * rate)) + "s";
    std::string head = scratch + "/head.wav", tail = scratch + "/tail.wav";
    looped = scratch + "/looped.wav";
    Command cutHead = {"sox", "-D", plan.rendered, head, "trim", "0", length};
    Command cutTail = {"sox", "-D", plan.rendered, tail, "trim", length};
    if (plan.loopCrossfade > 0) {
        std::string fade = std::to_string(plan.loopCrossfade);
        cutHead.insert(cutHead.end(), {"fade", "q", fade});
        // The tail fades out over its first `fade` seconds while the head fades in. With a 0.6 s
        // loop and a 0.4 s crossfade, what sounded from 0.6 to 1.0 s gives way to the loop's own
        // start.
        cutTail.insert(cutTail.end(), {fade, "fade", "q", "0", fade, fade});
    }
    // Explicit volumes of 1 stop sox from scaling each input down by the number of inputs.
    Command mix = {"sox", "-D", "-m", "-v", "1", head, "-v", "1", tail, looped, "trim", "0", length};
    return runCommand(cutHead, scratch, error) && runCommand(cutTail, scratch, error) &&
           runCommand(mix, scratch, error);
}

}  // namespace

bool makeSound(const SoundPlan& plan, const std::string& scratch, const std::string& output, std::string& error) {
    for (const auto& [file, content] : plan.inputs) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out) {
            error = "cannot write " + file;
            return false;
        }
    }
    for (const auto& command : plan.commands)
        if (!runCommand(command, scratch, error)) return false;
    std::string rendered = plan.rendered;
    if (plan.loopSeconds > 0 && !foldIntoLoop(plan, scratch, rendered, error)) return false;
    auto encode = [&](const std::string& wav, const std::string& mp3, std::string& message) {
        return runCommand(encoder(plan.category, wav, mp3), scratch, message);
    };
    return levelAndEncode(rendered, plan.category, scratch, output, encode, error);
}

std::string voiceIndex(const std::vector<Entry>& entries) {
    std::vector<std::string> voices;
    for (const auto& entry : entries)
        if (std::holds_alternative<SpeechSpec>(entry.spec)) voices.push_back(entry.output);
    // Sorting makes the text independent of the order of the manifest.
    std::sort(voices.begin(), voices.end());
    std::string text;
    for (const auto& voice : voices) text += voice + "\n";
    return text;
}

}  // namespace assetgen
