// Manifest: the asset lines of the manifest files, parsed and checked (syntax in docs/assets.md).
// One line is one output: a picture drawn from a shape or rendered from a drawing, a spoken line,
// a sound effect or a score.
// Knows nothing of drawing or of the tools that make sounds.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace assetgen {

struct Colour {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct PictureSpec {
    int width = 0, height = 0;
    std::string shape;
    Colour fill, accent, outline;
    std::string label;
};

// A picture rendered from a drawing of the art folder that has another path of its own, at the
// drawing's own size or scaled to fit another (a thumbnail of the same drawing).
struct DrawingSpec {
    std::string source;  // relative to the art folder
    int width = 0, height = 0;  // design units; 0: the drawing's own size
};

enum class Speaker { Narrator, Princess };

struct SpeechSpec {
    std::string words;
    Speaker speaker = Speaker::Narrator;
};

struct MusicSpec {
    std::string scoreFile;  // an ABC file of the music folder
    std::string score;      // its text, filled in by the caller that reads the folder
    double loopSeconds = 0; // 0: played once
};

struct EffectSpec {
    std::string kind;
    double seconds = 0;  // 0: the effect's own length
};

struct Entry {
    std::string output;  // relative to the output folder
    std::string where;   // "file:line", for messages
    std::string key;     // the line's fields, for the cache: an unchanged key means an unchanged output
    std::variant<PictureSpec, DrawingSpec, SpeechSpec, EffectSpec, MusicSpec> spec;
};

// Appends the entries of one manifest file; false (with messages "file:line: reason") on any bad line.
bool parseManifest(const std::string& file, const std::string& text, std::vector<Entry>& entries,
                   std::vector<std::string>& errors);

// A relative path inside the output folder: no absolute path, no "..", no empty step.
bool isSafeOutputPath(const std::string& path);

}  // namespace assetgen
