/*
 * Turns the text of a manifest into Entry values, one for each accepted line, and gathers a
 * message for each rejected one. parseManifest cuts the text into lines, tokenize cuts a line into
 * fields, and the first field picks one of four parsers that check the rest and set entry.spec.
 * Those parsers return an empty string on success and the reason on failure, and parseManifest
 * puts the file and line number before it. A bad line does not stop the run, so one call reports
 * every bad line.
 */
#include "tools/assetgen/manifest.h"

#include <charconv>
#include <sstream>

#include "tools/assetgen/shapes.h"
#include "tools/assetgen/sound_recipes.h"

namespace assetgen {
namespace {

// Splits on blanks; a token in double quotes may hold blanks, \" and \\.
bool tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        // A carriage return counts as a blank because getline leaves it at the end of a line with
        // a CRLF ending; otherwise it would stick to the last field.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string token;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash takes the next character as it stands, so \n gives a plain n and \"
                // does not close the text. A backslash at the very end of the line stays as it is,
                // and the line then fails as unterminated.
                if (c == '\\' && i < line.size()) c = line[i++];
                token += c;
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') token += line[i++];
        }
        // An empty pair of quotes still gives a token, an empty one, so the parsers count it as a
        // field.
        tokens.push_back(token);
    }
    return true;
}

// Reads exactly two hex digits at from; the caller must make sure that they exist. Comparing end
// refuses 1g, where from_chars stops after one digit without an error.
bool parseHex(const std::string& text, size_t from, uint8_t& value) {
    unsigned v = 0;
    auto [end, ec] = std::from_chars(text.data() + from, text.data() + from + 2, v, 16);
    value = static_cast<uint8_t>(v);
    return ec == std::errc() && end == text.data() + from + 2;
}

// For "none" the alpha of 0 is what drawShape takes as no outline. Six digits mean opaque and
// eight carry the alpha: #ff800040 gives 255, 128, 0, 64. On failure colour may be partly written.
bool parseColour(const std::string& text, Colour& colour) {
    if (text == "none") {
        colour = {};
        return true;
    }
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    colour.a = 255;
    return parseHex(text, 1, colour.r) && parseHex(text, 3, colour.g) && parseHex(text, 5, colour.b) &&
           (text.size() == 7 || parseHex(text, 7, colour.a));
}

// Alpha is kept, so a fill of none gets an invisible accent too. A channel of 0 becomes 127 and
// 255 stays 255.
Colour halfwayToWhite(Colour c) {
    return {static_cast<uint8_t>((c.r + 255) / 2), static_cast<uint8_t>((c.g + 255) / 2),
            static_cast<uint8_t>((c.b + 255) / 2), c.a};
}

// Both numbers must use up their side of the first x: 64x32 passes, 64x32x1 fails because the
// second number stops early. width and height may be changed even when the result is false.
bool parseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto [e1, ec1] = std::from_chars(text.data(), text.data() + x, width);
    auto [e2, ec2] = std::from_chars(text.data() + x + 1, text.data() + text.size(), height);
    return ec1 == std::errc() && ec2 == std::errc() && e1 == text.data() + x && e2 == text.data() + text.size() &&
           width > 0 && height > 0 && width <= 4096 && height <= 4096;
}

bool endsWith(const std::string& text, const std::string& end) {
    // The length is compared first because the subtraction would wrap round for a text shorter
    // than its ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Fills entry.spec from the tokens after the kind and path; returns a reason on failure.
std::string parsePicture(const std::vector<std::string>& t, Entry& entry) {
    // t still holds the kind and the path, so the fields start at t[2]. The drawing form has 3 or
    // 4 tokens and the shape form 6 or 7, so the count keeps them apart.
    if ((t.size() == 3 || t.size() == 4) && endsWith(t.back(), ".svg")) {
        if (!endsWith(entry.output, ".png")) return "a picture's path ends in .png";
        const std::string& source = t.back();
        if (!isSafeOutputPath(source)) return "\"" + source + "\" is not a relative path inside the art folder";
        DrawingSpec drawing{source};
        if (t.size() == 4 && !parseSize(t[2], drawing.width, drawing.height))
            return "bad size \"" + t[2] + "\" (WxH, 1..4096)";
        entry.spec = drawing;
        return "";
    }
    if (t.size() < 6 || t.size() > 7)
        return "picture PATH WxH SHAPE FILL[/ACCENT] OUTLINE [\"LABEL\"] or picture PATH [WxH] DRAWING.svg";
    if (!endsWith(entry.output, ".png")) return "a picture's path ends in .png";
    PictureSpec spec;
    if (!parseSize(t[2], spec.width, spec.height)) return "bad size \"" + t[2] + "\" (WxH, 1..4096)";
    if (!isKnownShape(t[3])) return "unknown shape \"" + t[3] + "\"";
    spec.shape = t[3];
    // Without a slash, find gives npos and substr takes the whole field as the fill.
    size_t slash = t[4].find('/');
    if (!parseColour(t[4].substr(0, slash), spec.fill)) return "bad fill colour \"" + t[4] + "\"";
    // The default accent; a colour after the slash overwrites it.
    spec.accent = halfwayToWhite(spec.fill);
    if (slash != std::string::npos && !parseColour(t[4].substr(slash + 1), spec.accent))
        return "bad accent colour \"" + t[4] + "\"";
    if (!parseColour(t[5], spec.outline)) return "bad outline colour \"" + t[5] + "\"";
    if (t.size() == 7) spec.label = t[6];
    entry.spec = spec;
    return "";
}

std::string parseSpeech(const std::vector<std::string>& t, Entry& entry) {
    // The words must be quoted to arrive as one token. Unquoted, the second word would land in
    // t[3] and be refused as a speaker.
    if (t.size() < 3 || t.size() > 4 || t[2].empty()) return "speech PATH \"WORDS\" [princess]";
    if (!endsWith(entry.output, ".mp3")) return "a sound's path ends in .mp3";
    if (t.size() == 4 && t[3] != "princess") return "unknown speaker \"" + t[3] + "\" (princess)";
    entry.spec = SpeechSpec{t[2], t.size() == 4 ? Speaker::Princess : Speaker::Narrator};
    return "";
}

std::string parseMusic(const std::vector<std::string>& t, Entry& entry) {
    if (t.size() < 3 || t.size() > 5) return "music PATH SCORE.abc [loop SECONDS]";
    if (!endsWith(entry.output, ".mp3")) return "a sound's path ends in .mp3";
    if (!endsWith(t[2], ".abc") || !isSafeOutputPath(t[2])) return "bad score \"" + t[2] + "\" (NAME.abc)";
    MusicSpec spec{t[2], "", 0};
    if (t.size() > 3) {
        char* end = nullptr;
        if (t.size() == 5) spec.loopSeconds = std::strtod(t[4].c_str(), &end);
        // The token count is tested before t[4] is read, as a lone "loop" gives only four.
        // Negating the range test also refuses nan, which strtod accepts and which fails every
        // comparison.
        if (t[3] != "loop" || t.size() != 5 || end != t[4].c_str() + t[4].size() ||
            !(spec.loopSeconds >= 1 && spec.loopSeconds <= 600))
            return "a loop is \"loop SECONDS\" (1..600, ending on a bar line)";
    }
    entry.spec = spec;
    return "";
}

std::string parseEffect(const std::vector<std::string>& t, Entry& entry) {
    if (t.size() < 3 || t.size() > 4) return "effect PATH KIND [SECONDS]";
    if (!endsWith(entry.output, ".mp3")) return "a sound's path ends in .mp3";
    if (!isKnownEffect(t[2])) return "unknown effect \"" + t[2] + "\"";
    EffectSpec spec{t[2], 0};
    if (t.size() == 4) {
        char* end = nullptr;
        spec.seconds = std::strtod(t[3].c_str(), &end);
        // Zero is refused because 0 in the spec stands for the effect's own length.
        if (end != t[3].c_str() + t[3].size() || !(spec.seconds > 0 && spec.seconds <= 60))
            return "bad length \"" + t[3] + "\" (seconds, up to 60)";
    }
    entry.spec = spec;
    return "";
}

}  // namespace

bool isSafeOutputPath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    std::stringstream steps(path);
    std::string step;
    // A doubled slash shows up as an empty step. A trailing one does not, since getline gives no
    // empty last step, hence the separate test of the last character.
    while (std::getline(steps, step, '/'))
        if (step.empty() || step == "." || step == ".." || step[0] == '.') return false;
    return path.back() != '/';
}

bool parseManifest(const std::string& file, const std::string& text, std::vector<Entry>& entries,
                   std::vector<std::string>& errors) {
    std::stringstream lines(text);
    std::string line;
    // The caller may pass in messages from earlier files, so success means that none were added
    // here.
    size_t errorsBefore = errors.size();
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string where = file + ":" + std::to_string(number);
        std::vector<std::string> tokens;
        std::string error;
        if (!tokenize(line, tokens, error)) {
            errors.push_back(where + ": " + error);
            continue;
        }
        // Only a # at the start of the first field makes a comment; later ones, as in colours, are
        // data.
        if (tokens.empty() || tokens[0][0] == '#') continue;
        if (tokens.size() < 2) {
            errors.push_back(where + ": a line is KIND PATH ...");
            continue;
        }
        Entry entry;
        entry.output = tokens[1];
        entry.where = where;
        // The separator keeps the fields "ab", "c" apart from "a", "bc". Respacing a line leaves
        // its key unchanged.
        for (const auto& token : tokens) entry.key += token + '\x1f';
        if (!isSafeOutputPath(entry.output)) {
            errors.push_back(where + ": \"" + entry.output + "\" is not a relative path inside the asset folder");
            continue;
        }
        const std::string& kind = tokens[0];
        if (kind == "picture") error = parsePicture(tokens, entry);
        else if (kind == "speech") error = parseSpeech(tokens, entry);
        else if (kind == "effect") error = parseEffect(tokens, entry);
        else if (kind == "music") error = parseMusic(tokens, entry);
        else error = "unknown kind \"" + kind + "\" (picture, speech, effect, music)";
        if (!error.empty()) errors.push_back(where + ": " + error);
        else entries.push_back(std::move(entry));
    }
    return errors.size() == errorsBefore;
}

}  // namespace assetgen
