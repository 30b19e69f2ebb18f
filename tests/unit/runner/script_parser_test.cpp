/*
 * Checks the text format of scripts: parse turns each command line into a step holding a typed
 * Command, or stops with an error that carries a line number and a message. The tests go through
 * valid commands, then the lines that are skipped, then malformed input, and last the look-up of
 * key names. std::get on the parsed command checks its type as well, since it throws when the
 * variant holds another alternative. Times are written in seconds and come out as counts of
 * frames, 30 to the second.
 */
#include <gtest/gtest.h>

#include "desktop/script.h"

namespace tulip::desktop::script {
namespace {

// Parses a script of one line and returns its single command. The line is put into each failure
// message, because many calls share these checks and the location alone would not tell them apart.
Command parseOne(const std::string& line) {
    ParseResult result = parse(line);
    EXPECT_FALSE(result.error) << line << ": " << (result.error ? result.error->message : "");
    EXPECT_TRUE(result.script && result.script->steps.size() == 1) << line;
    return result.script->steps.at(0).command;
}

TEST(ScriptParser, EveryCommandParsesToItsStep) {
    // The lambda takes both spellings, since wait and frames give the same RunFrames step: wait
    // converts seconds, frames gives the count directly.
    auto frames = [](const std::string& line) { return std::get<RunFrames>(parseOne(line)).count; };
    EXPECT_EQ(frames("wait 1"), 30);
    EXPECT_EQ(frames("wait 0"), 0);
    EXPECT_EQ(frames("wait 0.05"), 2);  // 1.5 frames rounds away from zero
    EXPECT_EQ(frames("wait 0.5"), 15);
    EXPECT_EQ(frames("frames 7"), 7);

    using Fields = std::vector<std::pair<std::string, std::string>>;
    // The limit is converted like a wait, so 2.5 seconds are 75 frames. A bare word after the kind
    // is short for the field name.
    WaitFor named = std::get<WaitFor>(parseOne("waitfor 2.5 screen LevelUp"));
    EXPECT_EQ(named.frameLimit, 75);
    EXPECT_EQ(named.kind, "screen");
    EXPECT_EQ(named.fields, (Fields{{"name", "LevelUp"}}));
    // A field is split at its first equals sign: node=a=b gives the key node and the value a=b.
    EXPECT_EQ(std::get<WaitFor>(parseOne("waitfor 1 move kind=next node=a=b")).fields,
              (Fields{{"kind", "next"}, {"node", "a=b"}}));
    EXPECT_TRUE(std::get<WaitFor>(parseOne("waitfor 1 capture")).fields.empty());

    struct TouchCase {
        const char* line;
        TouchPhase phase;
    };
    for (TouchCase c : {TouchCase{"down 1 2", TouchPhase::Began}, TouchCase{"move 1 2", TouchPhase::Moved},
                        TouchCase{"up 1 2", TouchPhase::Ended}, TouchCase{"cancel 1 2", TouchPhase::Cancelled}}) {
        TouchAt touch = std::get<TouchAt>(parseOne(c.line));
        EXPECT_EQ(touch.phase, c.phase) << c.line;
        EXPECT_EQ(touch.point, (Vec2{1, 2})) << c.line;
    }
    // Coordinates may be fractional or negative, so a tap outside the visible area still parses.
    EXPECT_EQ(std::get<Tap>(parseOne("tap 480.5 -3")).point, (Vec2{480.5f, -3}));

    Drag drag = std::get<Drag>(parseOne("drag 1 2 3 4"));
    EXPECT_EQ(drag.from, (Vec2{1, 2}));
    EXPECT_EQ(drag.to, (Vec2{3, 4}));
    // Without the fifth number a drag takes kDefaultDragMoves; with it, that number replaces the
    // default.
    EXPECT_EQ(drag.moves, kDefaultDragMoves);
    EXPECT_EQ(std::get<Drag>(parseOne("drag 1 2 3 4 3")).moves, 3);

    EXPECT_EQ(std::get<TapNode>(parseOne("tapnode root/button")).path, "root/button");
    DragNode dragNode = std::get<DragNode>(parseOne("dragnode egg trolley 4"));
    EXPECT_EQ(dragNode.fromPath, "egg");
    EXPECT_EQ(dragNode.toPath, "trolley");
    EXPECT_EQ(dragNode.moves, 4);

    // back is a command of its own that yields the same KeyPress step as key does.
    EXPECT_EQ(std::get<KeyPress>(parseOne("back")).key, KeyCode::Back);
    EXPECT_EQ(std::get<KeyPress>(parseOne("key backspace")).key, KeyCode::Backspace);
    EXPECT_EQ(std::get<KeyPress>(parseOne("key Q")).key, KeyCode::Q);

    Tilt tilt = std::get<Tilt>(parseOne("tilt 0.1 -0.2 -1"));
    EXPECT_DOUBLE_EQ(tilt.sample.x, 0.1);
    EXPECT_DOUBLE_EQ(tilt.sample.y, -0.2);
    EXPECT_DOUBLE_EQ(tilt.sample.z, -1);

    // The JSON is the rest of the line with the blanks at both ends removed. The blanks inside it
    // stay, so it is not split into words.
    EXPECT_EQ(std::get<BridgeCall>(parseOne(R"(bridge  {"calling_method_name": "a b"} )")).json,
              R"({"calling_method_name": "a b"})");
    EXPECT_TRUE(std::get<AppHook>(parseOne("background")).background);
    EXPECT_FALSE(std::get<AppHook>(parseOne("foreground")).background);

    WriteSetting flag = std::get<WriteSetting>(parseOne("setting soundState bool false"));
    EXPECT_EQ(flag.key, "soundState");
    EXPECT_EQ(std::get<bool>(flag.value), false);
    EXPECT_EQ(std::get<int>(std::get<WriteSetting>(parseOne("setting level int -4")).value), -4);
    // A string setting also takes the rest of the line: the double blank between the words is
    // kept, the one at the end is dropped.
    EXPECT_EQ(std::get<std::string>(std::get<WriteSetting>(parseOne("setting s string  two  words ")).value),
              "two  words");
    // A string may be left out and is then empty, while bool and int need a value.
    EXPECT_EQ(std::get<std::string>(std::get<WriteSetting>(parseOne("setting s string")).value), "");

    // The file name runs to the end of the line, so it may contain blanks. dump takes a single
    // word instead, and refuses a second one.
    EXPECT_EQ(std::get<Capture>(parseOne("capture shots/a b.png")).file, "shots/a b.png");
    EXPECT_EQ(std::get<Dump>(parseOne("dump")).path, "");
    EXPECT_EQ(std::get<Dump>(parseOne("dump a/b")).path, "a/b");
    EXPECT_TRUE(std::holds_alternative<Quit>(parseOne("quit")));
}

TEST(ScriptParser, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
    ParseResult result = parse("# set-up\n\n   \r\nwait 1\r\n  # indented comment\n  tap 1 2  \n");
    ASSERT_TRUE(result.script);
    ASSERT_EQ(result.script->steps.size(), 2u);
    EXPECT_EQ(result.script->steps[0].line, 4);
    EXPECT_EQ(result.script->steps[1].line, 6);
    EXPECT_EQ(result.script->steps[1].text, "tap 1 2");
}

TEST(ScriptParser, ErrorsNameTheLine) {
    struct Case {
        const char* script;
        int line;
        const char* mentions;
    };
    // The last column is a part of the message that must appear, such as the bad word or the usage
    // of the command. Numbers must fill their whole word, so 1s fails, and must be finite and fit
    // the result: 1e300 seconds is too many frames, and 99999999999 is beyond a 32-bit int.
    // Command names are matched with their case, so Wait is unknown.
    const Case cases[] = {
        {"wait 1\nfly 2\n", 2, "unknown command 'fly'"},
        {"wait x", 1, "malformed number 'x'"},
        {"\n\nwait 1s", 3, "malformed number '1s'"},
        {"wait -1", 1, "malformed number"},
        {"wait nan", 1, "malformed number"},
        {"wait 1e300", 1, "malformed number"},
        {"frames 2.5", 1, "malformed number"},
        {"waitfor scene LevelUp", 1, "malformed number 'scene'"},
        {"waitfor 1", 1, "waitfor S EV [NAME]"},
        {"waitfor 1 move =next", 1, "malformed field '=next'"},
        {"waitfor -1 scene", 1, "malformed number"},
        {"frames -1", 1, "malformed number"},
        {"tap 1", 1, "tap X Y"},
        {"tap 1 2 3", 1, "tap X Y"},
        {"down 1 inf", 1, "malformed number"},
        {"drag 1 2 3 4 0", 1, "malformed number"},
        {"drag 1 2 3", 1, "drag X1 Y1 X2 Y2 [N]"},
        {"dragnode a", 1, "dragnode"},
        {"tapnode", 1, "tapnode PATH"},
        {"key", 1, "key NAME"},
        {"key tab", 1, "unknown key 'tab'"},
        {"back 1", 1, "back"},
        {"tilt 1 2", 1, "tilt AX AY AZ"},
        {"bridge", 1, "bridge JSON"},
        {"setting a", 1, "setting KEY"},
        {"setting a real 1", 1, "unknown setting type 'real'"},
        {"setting a bool maybe", 1, "malformed bool 'maybe'"},
        {"setting a int 99999999999", 1, "malformed number"},
        {"setting a int 1 2", 1, "setting KEY"},
        {"capture", 1, "capture FILE"},
        {"dump a b", 1, "dump [PATH]"},
        {"quit now", 1, "quit"},
        {"Wait 1", 1, "unknown command 'Wait'"},
    };
    for (const Case& c : cases) {
        ParseResult result = parse(c.script);
        // An assertion that ends the test, because the checks below read through result.error.
        ASSERT_TRUE(result.error) << c.script;
        EXPECT_FALSE(result.script) << c.script;
        EXPECT_EQ(result.error->line, c.line) << c.script;
        const std::string& message = result.error->message;
        EXPECT_NE(message.find("script line " + std::to_string(c.line) + ":"), std::string::npos) << message;
        EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
    }
}

TEST(ScriptParser, KeyNames) {
    // Names are matched without regard to case, and a single letter names its own key. Anything
    // else, the empty name included, gives Unknown, which the parser reports as an unknown key.
    EXPECT_EQ(keyFromName("escape"), KeyCode::Escape);
    EXPECT_EQ(keyFromName("SPACE"), KeyCode::Space);
    EXPECT_EQ(keyFromName("a"), KeyCode::A);
    EXPECT_EQ(keyFromName("z"), KeyCode::Z);
    EXPECT_EQ(keyFromName("ab"), KeyCode::Unknown);
    EXPECT_EQ(keyFromName("1"), KeyCode::Unknown);
    EXPECT_EQ(keyFromName(""), KeyCode::Unknown);
}

}  // namespace
}  // namespace tulip::desktop::script
