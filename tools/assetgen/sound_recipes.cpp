#include "tools/assetgen/sound_recipes.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace assetgen {
namespace {

constexpr const char* kEffectRate = "22050";
constexpr const char* kMusicRate = "44100";
constexpr const char* kSoundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
// The loudness meter needs a whole 0.4 s block: shorter effects end in silence up to this.
constexpr double kShortestEffect = 0.5;
// A noise loop is rendered this much longer and faded back over its start.
constexpr double kLoopOverlap = 0.4;

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// One synthesised part of an effect, starting `at` seconds in.
struct Layer {
    double at;
    std::vector<std::string> chain;  // sox effects after "synth"
};
using Layers = std::vector<Layer>;
using Recipe = Layers (*)(double seconds);

// A struck tone that dies away: frequency (a sweep "F1:F2" too), length, level in dB.
Layer ping(double at, const std::string& frequency, double seconds, double gain, const char* wave = "sine") {
    return {at, {"synth", number(seconds), wave, frequency, "fade", "q", "0.002", number(seconds), number(seconds - 0.002),
                 "gain", number(gain)}};
}

// A burst of filtered noise: centre and width of its band in Hz.
Layer burst(double at, double seconds, double centre, double width, double gain, const char* noise = "whitenoise") {
    return {at, {"synth", number(seconds), noise, "band", number(centre), number(width), "fade", "q", "0.002",
                 number(seconds), number(seconds - 0.002), "gain", number(gain)}};
}

// A steady noise bed for loops, shaped by a filter chain and a slow tremolo.
Layer bed(double seconds, const char* noise, std::vector<std::string> shape) {
    Layer layer{0, {"synth", number(seconds), noise}};
    layer.chain.insert(layer.chain.end(), shape.begin(), shape.end());
    return layer;
}

// Small rising blips at fixed, irregular places: bubbles.
void addBubbles(Layers& layers, double seconds, double gain) {
    static const double kPlaces[] = {0.00, 0.13, 0.21, 0.38, 0.47, 0.55, 0.71, 0.83, 0.90, 1.07, 1.19, 1.26, 1.41, 1.58};
    static const int kPitches[] = {620, 900, 760, 1100, 680, 980, 820, 1250, 700, 1040, 880, 760, 1150, 940};
    for (size_t i = 0; i < std::size(kPlaces); ++i) {
        double place = kPlaces[i] * seconds / 1.7;
        if (place > seconds - 0.08) break;
        int pitch = kPitches[i];
        layers.push_back(ping(place, std::to_string(pitch) + ":" + std::to_string(pitch * 2), 0.07, gain));
    }
}

const std::map<std::string, std::pair<double, Recipe>>& effects() {
    static const std::map<std::string, std::pair<double, Recipe>> table = {
        {"click", {0.06, [](double) { return Layers{ping(0, "2400:1300", 0.05, -6), burst(0, 0.02, 4000, 2000, -10)}; }}},
        {"pop", {0.14, [](double s) { return Layers{ping(0, "320:980", s, -3), burst(0, 0.015, 1500, 800, -12)}; }}},
        {"bubbles", {1.2, [](double s) {
             Layers layers;
             addBubbles(layers, s, -4);
             return layers;
         }}},
        {"splash", {0.9, [](double s) {
             Layers layers{{0, {"synth", number(s), "whitenoise", "highpass", "300", "lowpass", "3500", "fade", "q", "0.01",
                                number(s), number(s * 0.85), "gain", "-4"}}};
             addBubbles(layers, s, -10);
             return layers;
         }}},
        {"sparkle", {0.9, [](double) {
             Layers layers;
             const char* notes[] = {"2093", "2637", "3136", "4186", "3136"};
             for (int i = 0; i < 5; ++i) layers.push_back(ping(i * 0.07, notes[i], 0.45, -8 - i));
             layers.push_back({0, {"synth", "0.5", "whitenoise", "highpass", "7000", "fade", "q", "0.01", "0.5", "0.45",
                                   "gain", "-22"}});
             return layers;
         }}},
        {"whoosh", {0.6, [](double s) {
             return Layers{{0, {"synth", number(s), "pinknoise", "band", "900", "700", "fade", "h", number(s * 0.5),
                                number(s), number(s * 0.5), "gain", "-2"}},
                           {s * 0.2, {"synth", number(s * 0.6), "pinknoise", "band", "2200", "900", "fade", "h",
                                      number(s * 0.3), number(s * 0.6), number(s * 0.3), "gain", "-8"}}};
         }}},
        {"shutter", {0.45, [](double) {
             // Two clicks of the blades over the body of the mechanism, then the winder's whirr.
             return Layers{burst(0, 0.02, 3500, 2500, -8), burst(0.01, 0.16, 1600, 1200, -3, "pinknoise"),
                           burst(0.16, 0.03, 2400, 1600, -8), ping(0.16, "140:80", 0.06, -6),
                           {0.2, {"synth", "0.25", "pinknoise", "band", "2000", "1500", "tremolo", "40", "60", "fade", "q",
                                  "0.02", "0.25", "0.05", "gain", "-3"}}};
         }}},
        {"door", {0.6, [](double) {
             return Layers{{0, {"synth", "0.45", "sawtooth", "170:240", "lowpass", "1400", "tremolo", "22", "70", "fade",
                                "q", "0.06", "0.45", "0.2", "gain", "-14"}},
                           ping(0.42, "95:50", 0.14, -3), burst(0.42, 0.03, 900, 600, -10)};
         }}},
        {"hammer", {0.3, [](double s) {
             Layers layers;
             for (double at = 0; at < s - 0.05; at += 0.35) {
                 layers.push_back(burst(at, 0.03, 2600, 1200, -6));
                 layers.push_back(ping(at, "1870", 0.25, -9));
                 layers.push_back(ping(at, "2960", 0.12, -14));
                 layers.push_back(ping(at, "120:70", 0.06, -6));
             }
             return layers;
         }}},
        {"munch", {0.8, [](double s) {
             Layers layers;
             for (double at = 0; at < s - 0.1; at += 0.27) {
                 layers.push_back(burst(at, 0.09, 1600, 1300, -3, "brownnoise"));
                 layers.push_back(burst(at + 0.02, 0.05, 3200, 1500, -12));
                 layers.push_back(ping(at, "110:70", 0.06, -8));
             }
             return layers;
         }}},
        {"bounce", {0.9, [](double) {
             Layers layers;
             const double places[] = {0, 0.34, 0.58, 0.75};
             for (int i = 0; i < 4; ++i) {
                 layers.push_back(ping(places[i], "170:70", 0.11, -2 - 4 * i));
                 layers.push_back(burst(places[i], 0.02, 1200, 900, -14 - 4 * i));
             }
             return layers;
         }}},
        {"rub", {0.6, [](double s) {
             return Layers{bed(s, "brownnoise", {"highpass", "400", "lowpass", "2500", "tremolo", "5", "70", "gain", "-2"})};
         }}},
        {"brush", {0.8, [](double s) {
             return Layers{bed(s, "whitenoise", {"highpass", "1500", "lowpass", "6500", "tremolo", "3.75", "90", "gain", "-6"})};
         }}},
        {"scrub", {0.8, [](double s) {
             return Layers{bed(s, "pinknoise", {"highpass", "600", "lowpass", "4000", "tremolo", "7.5", "85", "gain", "-3"})};
         }}},
        {"pour", {1.5, [](double s) {
             Layers layers{bed(s, "pinknoise", {"band", "900", "700", "tremolo", "6.25", "30", "gain", "-4"})};
             addBubbles(layers, s, -14);
             return layers;
         }}},
        {"mixer", {2.0, [](double s) {
             return Layers{bed(s, "pinknoise", {"band", "450", "250", "gain", "-10"}),
                           {0, {"synth", number(s), "sawtooth", "110", "lowpass", "700", "tremolo", "17.5", "25", "gain", "-10"}}};
         }}},
        {"shower", {3.0, [](double s) {
             return Layers{bed(s, "pinknoise", {"highpass", "700", "lowpass", "7000", "gain", "-4"}),
                           bed(s, "whitenoise", {"highpass", "3000", "tremolo", "10", "40", "gain", "-16"})};
         }}},
        {"snip", {1.0, [](double s) {
             Layers layers;
             for (double at = 0.1; at < s - 0.1; at += 0.5) {
                 layers.push_back(burst(at, 0.035, 4500, 2500, -4));
                 layers.push_back(ping(at + 0.01, "3900", 0.06, -14));
             }
             return layers;
         }}},
    };
    return table;
}

const char* const kLoopingEffects[] = {"rub", "brush", "scrub", "pour", "mixer", "shower", "snip"};

// sox in repeatable mode (fixed seeds for noise), 16 bit mono.
Command synth(const std::string& wav, const std::vector<std::string>& chain) {
    Command command = {"sox", "-R", "-D", "-n", "-r", kEffectRate, "-b", "16", "-c", "1", wav};
    command.insert(command.end(), chain.begin(), chain.end());
    return command;
}

// The voices: one narrator at Festival's own pace; the princess a little higher.
// Festival's HTS voice with some warmth (low end) and a touch of brightness. No room echo and only
// a small pitch shift: both cost the recogniser (and a child) words.
Command shapeVoice(const std::string& from, const std::string& to, Speaker speaker) {
    bool princess = speaker == Speaker::Princess;
    Command command = {"sox", "-R", "-D", from, "-r", kEffectRate, "-b", "16", "-c", "1", to, "gain", "-6"};
    if (princess) command.insert(command.end(), {"pitch", "120"});
    command.insert(command.end(), {"bass", "+2", "180", "treble", "+2", "4500",
                                   "pad", "0.05", "0.15"});
    return command;
}

}  // namespace

SoundPlan speechPlan(const SpeechSpec& spec, const std::string& scratch) {
    // The words go through a file, so no word can ever be read as an option.
    std::string words = scratch + "/words.txt";
    std::string spoken = scratch + "/spoken.wav";
    std::string shaped = scratch + "/voice.wav";
    SoundPlan plan;
    plan.inputs = {{words, spec.words + "\n"}};
    plan.commands = {{"text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", words, "-o", spoken},
                     shapeVoice(spoken, shaped, spec.speaker)};
    plan.rendered = shaped;
    plan.category = SoundCategory::Voice;
    return plan;
}

SoundPlan effectPlan(const EffectSpec& spec, const std::string& scratch) {
    const auto& [defaultSeconds, recipe] = effects().at(spec.kind);
    double seconds = spec.seconds > 0 ? spec.seconds : defaultSeconds;
    bool looping = isLoopingEffect(spec.kind);
    double rendered = looping ? seconds + kLoopOverlap : seconds;
    SoundPlan plan;
    Command mix = {"sox", "-R", "-D", "-m"};
    Layers layers = recipe(rendered);
    for (size_t i = 0; i < layers.size(); ++i) {
        std::string part = scratch + "/part" + std::to_string(i) + ".wav";
        std::vector<std::string> chain = layers[i].chain;
        // Each part lasts the whole effect, so that sox mixes them at their places.
        chain.insert(chain.end(), {"pad", number(layers[i].at), "0"});
        plan.commands.push_back(synth(part, chain));
        mix.insert(mix.end(), {"-v", "1", part});
    }
    plan.rendered = scratch + "/effect.wav";
    if (layers.size() == 1) mix.erase(mix.begin() + 3);
    mix.push_back(plan.rendered);
    // The parts end where they die away; the effect lasts its given length (and the meter's block).
    std::string length = number(looping ? rendered : std::max(seconds, kShortestEffect));
    mix.insert(mix.end(), {"pad", "0", length, "trim", "0", length});
    plan.commands.push_back(mix);
    if (looping) {
        plan.loopSeconds = seconds;
        plan.loopCrossfade = kLoopOverlap;
    }
    return plan;
}

SoundPlan musicPlan(const MusicSpec& spec, const std::string& scratch) {
    std::string score = scratch + "/score.abc";
    std::string midi = scratch + "/score.mid";
    std::string played = scratch + "/played.wav";
    SoundPlan plan;
    plan.inputs = {{score, spec.score}};
    plan.commands = {
        {"abc2midi", score, "1", "-o", midi, "-silent"},
        {"fluidsynth", "-n", "-i", "-q", "-g", "0.6", "-r", kMusicRate, "-o", "synth.reverb.active=1",
         "-o", "synth.chorus.active=0", "-F", played, kSoundfont, midi},
    };
    plan.rendered = played;
    if (spec.loopSeconds == 0) {
        // A jingle ends where its last note has rung out, not after the synthesiser's long tail.
        plan.rendered = scratch + "/jingle.wav";
        plan.commands.push_back({"sox", "-D", played, plan.rendered, "reverse", "silence", "1", "0.01", "-50d",
                                 "reverse"});
    }
    plan.category = SoundCategory::Music;
    plan.loopSeconds = spec.loopSeconds;
    return plan;
}

bool isKnownEffect(const std::string& kind) { return effects().count(kind) != 0; }

std::vector<std::string> effectNames() {
    std::vector<std::string> names;
    for (const auto& [name, effect] : effects()) names.push_back(name);
    return names;
}

bool isLoopingEffect(const std::string& kind) {
    for (const char* looping : kLoopingEffects)
        if (kind == looping) return true;
    return false;
}

}  // namespace assetgen
