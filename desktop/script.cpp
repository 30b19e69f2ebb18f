/*
 * Turns the text of an input script into a list of steps without running any of them. The text is
 * cut into trimmed lines, each remaining line is split into a command word and its arguments, and
 * a lookup table hands it to the lambda that checks it and builds the typed command. Helpers and
 * lambdas report bad input by throwing SyntaxError, which parse catches and turns into a message
 * with the line number. The first error ends the parse and drops the steps gathered so far, so a
 * caller gets either a whole script or an error.
 */
#include "desktop/script.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace tulip::desktop::script {

namespace {

// Applied while parsing, so a wait is already a fixed frame count when the run starts. It does not
// follow the director's animationInterval, which frameLimit in runner.cpp divides by.
constexpr double kFramesPerSecond = 30;

// Thrown inside the parser only; turned into a ParseError naming the line.
struct SyntaxError {
    std::string message;
};

// One script line in two forms: args is split at white space, while rest keeps the spacing inside
// the text for commands that take free text (bridge, capture and string settings).
struct Line {
    std::string command;
    std::vector<std::string> args;
    std::string rest;  // everything after the command word, trimmed
};

std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// For "setting name string a  b" the command is "setting", args holds name, string, a and b, and
// rest is "name string a  b" with its double space.
Line split(const std::string& text) {
    Line line;
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    auto word = [&] {
        size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        return text.substr(start, i - start);
    };
    skipSpace();
    line.command = word();
    line.rest = trim(std::string_view(text).substr(i));
    // Spaces are skipped before each test of i, so white space at the end of the text does not add
    // an empty argument.
    for (skipSpace(); i < text.size(); skipSpace()) line.args.push_back(word());
    return line;
}

// The whole text must be a number: "1.5x" stops strtod at the x and is refused. Empty text needs
// its own test, because there *end is already the terminator. "inf" and "nan", which strtod
// accepts, fail isfinite, and 1e39 fits a double but exceeds FLT_MAX.
double number(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // Points and tilts become floats: a number beyond a float's range would be infinite there.
    // A number too small for a double (strtod's underflow) is a number all the same.
    if (text.empty() || *end != '\0' || !std::isfinite(value) || std::fabs(value) > FLT_MAX)
        throw SyntaxError{"malformed number '" + text + "'"};
    return value;
}

int integer(const std::string& text, int minimum) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good number look bad.
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || errno != 0 || *end != '\0' || value < minimum || value > INT_MAX)
        throw SyntaxError{"malformed number '" + text + "'"};
    return static_cast<int>(value);
}

// Seconds as a whole number of frames.
int frameCount(const std::string& seconds) {
    double value = number(seconds);
    // The range is tested before rounding, so the cast to int below cannot overflow. 0.5 gives 15
    // frames, and 0.01 gives 0.3, which rounds to no frame at all.
    if (value < 0 || value * kFramesPerSecond > INT_MAX) throw SyntaxError{"malformed number '" + seconds + "'"};
    return static_cast<int>(std::lround(value * kFramesPerSecond));
}

// Commands index args without further checks, so this must come before the first access. The form
// text only serves the message; it is not compared with the line.
void expectArgs(const Line& line, size_t minimum, size_t maximum, const char* form) {
    if (line.args.size() < minimum || line.args.size() > maximum)
        throw SyntaxError{std::string("expected '") + form + "'"};
}

// Reads args[first] and args[first + 1] unchecked; the caller has to verify the count beforehand.
Vec2 point(const Line& line, size_t first) {
    return {static_cast<float>(number(line.args[first])), static_cast<float>(number(line.args[first + 1]))};
}

Command touchCommand(const Line& line, TouchPhase phase, const char* form) {
    expectArgs(line, 2, 2, form);
    return TouchAt{phase, point(line, 0)};
}

WriteSetting settingCommand(const Line& line) {
    // Only a minimum is tested here, since a string value may be missing or have many words. The
    // other types demand exactly three arguments further down.
    if (line.args.size() < 2) throw SyntaxError{"expected 'setting KEY bool|int|string VALUE'"};
    const std::string& key = line.args[0];
    const std::string& type = line.args[1];
    if (type == "string") {
        // The value is the rest of the line, spaces included; it may be empty.
        std::string afterKey = trim(std::string_view(line.rest).substr(key.size()));
        // Since rest is trimmed, it begins with the key, and after cutting the key and trimming
        // again it begins with the type. "name string a  b" becomes "string a  b" and then "a  b":
        // inner spaces survive, outer ones do not.
        return {key, trim(std::string_view(afterKey).substr(type.size()))};
    }
    expectArgs(line, 3, 3, "setting KEY bool|int|string VALUE");
    const std::string& value = line.args[2];
    if (type == "bool") {
        if (value == "true" || value == "1") return {key, true};
        if (value == "false" || value == "0") return {key, false};
        throw SyntaxError{"malformed bool '" + value + "' (true or false)"};
    }
    if (type == "int") {
        char* end = nullptr;
        errno = 0;
        long n = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || errno != 0 || *end != '\0' || n < INT_MIN || n > INT_MAX)
            throw SyntaxError{"malformed number '" + value + "'"};
        // The cast picks the int alternative of the variant, which later decides that the runner
        // stores the value with setInt. Negative values are accepted.
        return {key, static_cast<int>(n)};
    }
    throw SyntaxError{"unknown setting type '" + type + "' (bool, int or string)"};
}

using CommandParser = std::function<Command(const Line&)>;

// The table is built on the first call and shared by later ones. Lookup is exact, so "Wait" is an
// unknown command although key names ignore case.
const std::map<std::string, CommandParser>& parsers() {
    static const std::map<std::string, CommandParser> table = {
        {"wait",
         [](const Line& l) -> Command {
             expectArgs(l, 1, 1, "wait S");
             return RunFrames{frameCount(l.args[0])};
         }},
        {"waitfor",
         [](const Line& l) -> Command {
             expectArgs(l, 2, SIZE_MAX, "waitfor S EV [NAME] [KEY=VALUE ...]");
             WaitFor wait{frameCount(l.args[0]), l.args[1], {}};
             // "waitfor 2 ready menu n=3" gives 60 frames, kind "ready" and the fields name=menu
             // and n=3. The split is at the first '=', so "a=b=c" has the value "b=c", and "a="
             // asks for an empty value.
             for (size_t i = 2; i < l.args.size(); ++i) {
                 const std::string& field = l.args[i];
                 size_t equals = field.find('=');
                 if (equals == std::string::npos) wait.fields.emplace_back("name", field);
                 else if (equals == 0) throw SyntaxError{"malformed field '" + field + "' (KEY=VALUE)"};
                 else wait.fields.emplace_back(field.substr(0, equals), field.substr(equals + 1));
             }
             return wait;
         }},
        {"frames",
         [](const Line& l) -> Command {
             expectArgs(l, 1, 1, "frames N");
             return RunFrames{integer(l.args[0], 0)};
         }},
        {"down", [](const Line& l) { return touchCommand(l, TouchPhase::Began, "down X Y"); }},
        {"move", [](const Line& l) { return touchCommand(l, TouchPhase::Moved, "move X Y"); }},
        {"up", [](const Line& l) { return touchCommand(l, TouchPhase::Ended, "up X Y"); }},
        {"cancel", [](const Line& l) { return touchCommand(l, TouchPhase::Cancelled, "cancel X Y"); }},
        {"tap",
         [](const Line& l) -> Command {
             expectArgs(l, 2, 2, "tap X Y");
             return Tap{point(l, 0)};
         }},
        {"drag",
         [](const Line& l) -> Command {
             expectArgs(l, 4, 5, "drag X1 Y1 X2 Y2 [N]");
             // At least one move is required because the runner reaches the end point in its last
             // move; with none, the touch would jump from down to up.
             int moves = l.args.size() == 5 ? integer(l.args[4], 1) : kDefaultDragMoves;
             return Drag{point(l, 0), point(l, 2), moves};
         }},
        {"tapnode",
         [](const Line& l) -> Command {
             expectArgs(l, 1, 1, "tapnode PATH");
             return TapNode{l.args[0]};
         }},
        {"dragnode",
         [](const Line& l) -> Command {
             expectArgs(l, 2, 3, "dragnode PATH1 PATH2 [N]");
             int moves = l.args.size() == 3 ? integer(l.args[2], 1) : kDefaultDragMoves;
             return DragNode{l.args[0], l.args[1], moves};
         }},
        {"back",
         [](const Line& l) -> Command {
             expectArgs(l, 0, 0, "back");
             return KeyPress{KeyCode::Back};
         }},
        {"key",
         [](const Line& l) -> Command {
             expectArgs(l, 1, 1, "key NAME");
             KeyCode key = keyFromName(l.args[0]);
             // Refused here so that a mistyped key is a syntax error before the run, not a press
             // of KeyCode::Unknown during it.
             if (key == KeyCode::Unknown) throw SyntaxError{"unknown key '" + l.args[0] + "'"};
             return KeyPress{key};
         }},
        {"tilt",
         [](const Line& l) -> Command {
             expectArgs(l, 3, 3, "tilt AX AY AZ");
             // The timestamp is left alone here, as it depends on the frame at which the step
             // runs; the runner fills it in.
             Acceleration sample;
             sample.x = number(l.args[0]);
             sample.y = number(l.args[1]);
             sample.z = number(l.args[2]);
             return Tilt{sample};
         }},
        {"bridge",
         [](const Line& l) -> Command {
             // Uses rest so that spaces inside the JSON survive. The text is not checked as JSON
             // at this point.
             if (l.rest.empty()) throw SyntaxError{"expected 'bridge JSON'"};
             return BridgeCall{l.rest};
         }},
        {"background",
         [](const Line& l) -> Command {
             expectArgs(l, 0, 0, "background");
             return AppHook{true};
         }},
        {"foreground",
         [](const Line& l) -> Command {
             expectArgs(l, 0, 0, "foreground");
             return AppHook{false};
         }},
        {"setting", [](const Line& l) -> Command { return settingCommand(l); }},
        {"capture",
         [](const Line& l) -> Command {
             if (l.rest.empty()) throw SyntaxError{"expected 'capture FILE'"};
             return Capture{l.rest};
         }},
        {"dump",
         [](const Line& l) -> Command {
             expectArgs(l, 0, 1, "dump [PATH]");
             return Dump{l.args.empty() ? "" : l.args[0]};
         }},
        {"quit",
         [](const Line& l) -> Command {
             expectArgs(l, 0, 0, "quit");
             return Quit{};
         }},
    };
    return table;
}

}  // namespace

// Case is ignored. The named keys are tried first, then a single letter; other names, the empty
// one included, give Unknown.
KeyCode keyFromName(std::string_view name) {
    static const std::map<std::string, KeyCode, std::less<>> named = {
        {"back", KeyCode::Back},   {"backspace", KeyCode::Backspace}, {"escape", KeyCode::Escape},
        {"space", KeyCode::Space}, {"enter", KeyCode::Enter},         {"left", KeyCode::Left},
        {"right", KeyCode::Right}, {"up", KeyCode::Up},               {"down", KeyCode::Down},
        {"f1", KeyCode::F1},
    };
    std::string lower;
    for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (auto found = named.find(lower); found != named.end()) return found->second;
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (lower[0] - 'a'));
    return KeyCode::Unknown;
}

ParseResult parse(std::string_view text) {
    Script script;
    int lineNumber = 0;
    size_t start = 0;
    // The test is <= because start may equal the size, after a final newline or for empty text.
    // That pass sees an empty line, then start moves past the size and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string raw = trim(text.substr(start, end - start));
        start = end + 1;
        // Counted before blank lines and comments are skipped, so that messages give the line's
        // position in the script as written.
        ++lineNumber;
        // A '#' marks a comment only as the first character of the trimmed line. In "tap 1 2 # x"
        // it counts as an argument, and the line is refused.
        if (raw.empty() || raw[0] == '#') continue;
        Line line = split(raw);
        auto found = parsers().find(line.command);
        if (found == parsers().end())
            return {std::nullopt,
                    ParseError{lineNumber, "script line " + std::to_string(lineNumber) + ": unknown command '" +
                                               line.command + "'"}};
        try {
            script.steps.push_back({lineNumber, raw, found->second(line)});
        } catch (const SyntaxError& e) {
            return {std::nullopt,
                    ParseError{lineNumber, "script line " + std::to_string(lineNumber) + ": " + e.message +
                                               " in '" + raw + "'"}};
        }
    }
    return {std::move(script), std::nullopt};
}

}  // namespace tulip::desktop::script
