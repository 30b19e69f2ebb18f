#include "tools/assetgen/sound_recipes.h"

#include <cstdio>
#include <map>

namespace assetgen {
namespace {

// A friendly voice, a little slower than the default.
const Command kVoice = {"espeak-ng", "-v", "en+f3", "-s", "150", "-p", "60"};

Command encode(const std::string& wav, const std::string& output) {
    return {"lame", "--quiet", "-b", "64", "--resample", "22.05", "-m", "m", wav, output};
}

// sox in repeatable mode (fixed seeds for noise), 22.05 kHz 16 bit mono.
Command synth(const std::string& wav, std::vector<std::string> effect) {
    Command command = {"sox", "-R", "-n", "-r", "22050", "-b", "16", "-c", "1", wav};
    command.insert(command.end(), effect.begin(), effect.end());
    return command;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// Notes one after another, each plucked, chained as sox effect chains (":" starts the next).
std::vector<std::string> melody(const std::vector<std::pair<const char*, double>>& notes) {
    std::vector<std::string> effect;
    for (size_t i = 0; i < notes.size(); ++i) {
        if (i > 0) effect.push_back(":");
        effect.insert(effect.end(), {"synth", number(notes[i].second), "pluck", notes[i].first, "fade", "0",
                                     number(notes[i].second), number(notes[i].second * 0.6), "gain", "-4"});
    }
    return effect;
}

using Recipe = std::vector<std::string> (*)(double seconds);

struct Effect {
    double defaultSeconds;
    Recipe recipe;
};

const std::map<std::string, Effect>& effects() {
    static const std::map<std::string, Effect> table = {
        {"click", {0.06, [](double s) {
             return std::vector<std::string>{"synth", number(s), "sine", "1800", "fade", "q", "0", number(s),
                                             number(s * 0.9), "gain", "-4"};
         }}},
        {"pop", {0.14, [](double s) {
             return std::vector<std::string>{"synth", number(s), "sine", "500:1500", "fade", "q", "0", number(s),
                                             number(s * 0.8), "gain", "-3"};
         }}},
        {"chime", {1.4, [](double s) {
             return std::vector<std::string>{"synth", number(s), "pluck", "C6", "pluck", "E6", "pluck", "G6",
                                             "channels", "3", "delay", "0", "0.12", "0.24", "remix", "-",
                                             "fade", "0", number(s), number(s * 0.5), "norm", "-3"};
         }}},
        {"bell", {0.9, [](double s) {
             return std::vector<std::string>{"synth", number(s), "pluck", "G6", "fade", "0", number(s),
                                             number(s * 0.7), "norm", "-4"};
         }}},
        {"shutter", {0.2, [](double s) {
             std::string half = number(s / 2);
             return std::vector<std::string>{"synth", half, "whitenoise", "band", "3000", "1500", "fade", "q",
                                             "0.002", half, number(s / 2 * 0.8), ":", "synth", half, "whitenoise",
                                             "band", "1800", "900", "fade", "q", "0.002", half, number(s / 2 * 0.8),
                                             "norm", "-2"};
         }}},
        {"water", {3.0, [](double s) {
             return std::vector<std::string>{"synth", number(s), "pinknoise", "highpass", "250", "lowpass", "3000",
                                             "tremolo", "7", "35", "fade", "0.3", number(s), "0.4", "norm", "-6"};
         }}},
        {"rub", {0.6, [](double s) {
             return std::vector<std::string>{"synth", number(s), "brownnoise", "highpass", "500", "tremolo", "9",
                                             "90", "fade", "0.05", number(s), "0.1", "norm", "-6"};
         }}},
        {"whoosh", {0.6, [](double s) {
             return std::vector<std::string>{"synth", number(s), "pinknoise", "band", "1200", "900", "fade", "h",
                                             number(s * 0.45), number(s), number(s * 0.5), "norm", "-4"};
         }}},
        {"jingle", {1.2, [](double s) {
             double n = s / 6;
             return melody({{"C5", n}, {"E5", n}, {"G5", n}, {"C6", n}, {"G5", n}, {"C6", n}});
         }}},
        {"music", {8.0, [](double s) {
             double n = s / 16;
             return melody({{"C5", n}, {"E5", n}, {"G5", n}, {"E5", n}, {"F5", n}, {"A5", n}, {"C6", n}, {"A5", n},
                            {"G5", n}, {"E5", n}, {"D5", n}, {"F5", n}, {"E5", n}, {"D5", n}, {"C5", n}, {"G4", n}});
         }}},
    };
    return table;
}

}  // namespace

SoundPlan speechPlan(const SpeechSpec& spec, const std::string& scratch, const std::string& output) {
    // The words go through a file, so no word can ever be read as an option.
    std::string words = scratch + "/words.txt";
    std::string wav = scratch + "/speech.wav";
    Command speak = kVoice;
    speak.insert(speak.end(), {"-w", wav, "-f", words});
    return {{{words, spec.words + "\n"}}, {speak, encode(wav, output)}};
}

SoundPlan effectPlan(const EffectSpec& spec, const std::string& scratch, const std::string& output) {
    const Effect& effect = effects().at(spec.kind);
    std::string wav = scratch + "/effect.wav";
    double seconds = spec.seconds > 0 ? spec.seconds : effect.defaultSeconds;
    return {{}, {synth(wav, effect.recipe(seconds)), encode(wav, output)}};
}

bool isKnownEffect(const std::string& kind) { return effects().count(kind) != 0; }

std::vector<std::string> effectNames() {
    std::vector<std::string> names;
    for (const auto& [name, effect] : effects()) names.push_back(name);
    return names;
}

}  // namespace assetgen
