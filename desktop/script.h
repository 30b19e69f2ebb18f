// Input scripts of the headless runner: one command per line (blank lines and "#" comments are
// skipped), parsed completely before the run so that a syntax error never stops a run halfway.
// Points are design coordinates. Knows nothing of the director; script_runner.h executes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/geometry.h"

namespace tulip::desktop::script {

// "wait S" (round(S x 30) frames) and "frames N".
struct RunFrames { int count; };
// "waitfor S EV [NAME] [KEY=VALUE ...]": frames until a trace event of kind EV is emitted whose
// fields hold these values (a bare NAME is name=NAME), at most round(S x 30) of them.
struct WaitFor {
    int frameLimit;
    std::string kind;
    std::vector<std::pair<std::string, std::string>> fields;
};
struct TouchAt { TouchPhase phase; Vec2 point; };
struct Tap { Vec2 point; };
struct Drag { Vec2 from, to; int moves; };
struct TapNode { std::string path; };
struct DragNode { std::string fromPath, toPath; int moves; };
// "back" and "key NAME": pressed and released.
struct KeyPress { KeyCode key; };
struct Tilt { Acceleration sample; };
struct BridgeCall { std::string json; };
struct AppHook { bool background; };
struct WriteSetting {
    std::string key;
    std::variant<bool, int, std::string> value;
};
struct Capture { std::string file; };
// Empty path: the running scene.
struct Dump { std::string path; };
struct Quit {};

using Command = std::variant<RunFrames, WaitFor, TouchAt, Tap, Drag, TapNode, DragNode, KeyPress, Tilt, BridgeCall,
                             AppHook, WriteSetting, Capture, Dump, Quit>;

struct Step {
    int line;
    std::string text;  // the line as written, for messages
    Command command;
};

struct Script {
    std::vector<Step> steps;
};

struct ParseError {
    int line;
    std::string message;  // "script line N: ..."
};

struct ParseResult {
    std::optional<Script> script;
    std::optional<ParseError> error;
};

constexpr int kDefaultDragMoves = 10;

ParseResult parse(std::string_view text);

// Key names as scripts write them: back, backspace, escape, space, enter, left, right, up,
// down, f1, and single letters. Unknown: KeyCode::Unknown.
KeyCode keyFromName(std::string_view name);

}  // namespace tulip::desktop::script
