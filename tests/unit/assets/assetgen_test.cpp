// The asset generator as a build step: bad lines, bad source files and bad drawings fail with
// their place, outputs stay inside the output folder, pictures have two pixels per design unit,
// a second run remakes nothing and the bytes repeat.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves this variable for the program to declare. Handing it to posix_spawn gives the
// generator the same environment as the test, so tools it looks up through PATH are found in the
// same way.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// What one run of the generator left behind. A status of -1 means that it could not be started or
// did not exit normally, so a crash matches neither the 0 nor the 1 that the tests expect.
struct Outcome {
    int status = -1;
    std::string output;  // standard output and error together
};

// Gives each test its own folder with a manifest and the source folders beside it. Because write,
// read and pngSize take paths relative to that folder, a test can change one input, call generate
// again and compare what the two runs made.
class AssetGenerator : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/tulip-assetgen-test-XXXXXX";
        folder_ = mkdtemp(pattern);
        // Only files/ is there from the start. The art/ and music/ folders appear when a test
        // writes into them, so several tests also run the generator with those folders absent.
        fs::create_directories(folder_ / "files");
    }
    void TearDown() override { fs::remove_all(folder_); }

    void write(const fs::path& relative, const std::string& text) {
        // Parent folders are made on demand, so a test can write nested paths such as
        // art/shop/egg.svg directly. An existing file is replaced, which is how the tests change
        // an input between runs.
        fs::create_directories((folder_ / relative).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a generator run can start.
        std::ofstream(folder_ / relative) << text;
    }

    // Reads in binary so that pictures and sounds compare byte for byte. A missing file gives an
    // empty string, and two of those would compare equal, so the tests assert that a run succeeded
    // before they compare its outputs.
    std::string read(const fs::path& relative) {
        std::ifstream in(folder_ / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // assetgen over the folder's manifest.txt, files/ and art/ into out/.
    Outcome generate(const std::string& out = "out") {
        std::vector<std::string> args = {TULIP_ASSETGEN, "--out", (folder_ / out).string(), "--files",
                                         (folder_ / "files").string(), "--art", (folder_ / "art").string(),
                                         "--music", (folder_ / "music").string(),
                                         (folder_ / "manifest.txt").string()};
        // These pointers lead into the strings of args, so args must not grow or change once the
        // loop has run. The list ends with the null pointer that posix_spawn needs to find its
        // end.
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::string log = (folder_ / "log.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Truncating the log means that the output of a second run in the same test holds nothing
        // from the first, so counts such as "0 made" cannot match old text.
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // This has to follow the opening of descriptor 1, which it copies. Both descriptors then
        // share one file position, so errors and normal output are appended in turn instead of
        // overwriting each other.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        Outcome run;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            // Waits for the child to end, so the log is complete when it is read below and no
            // process is left over.
            waitpid(pid, &status, 0);
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        run.output = read("log.txt");
        return run;
    }

    // A PNG's pixel size from its header; (0, 0) when it is not a PNG.
    std::pair<int, int> pngSize(const fs::path& relative) {
        std::string bytes = read(relative);
        // A PNG starts with an 8 byte signature, then a 4 byte chunk length, the 4 byte name IHDR,
        // and the width and height with 4 bytes each. That places the width at byte 16 and the
        // height at byte 20, and makes 24 the least size that holds both.
        if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
        auto word = [&](size_t at) {
            int value = 0;
            // The numbers are stored with the highest byte first: 0, 0, 1, 44 gives 1 * 256 + 44 =
            // 300. The cast keeps bytes above 127 from counting as negative where char is signed.
            for (size_t i = at; i < at + 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[i]);
            return value;
        };
        return {word(16), word(20)};
    }

    fs::path folder_;
};

// A drawing of 50 x 30 design units, hence 100 x 60 pixels. Tests edit copies of it by searching
// for its fill colour, its quoted width and its closing tag, so those texts must stay findable
// here.
const char* kDrawing =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"30\" viewBox=\"0 0 50 30\">\n"
    "  <g id=\"egg\"><ellipse cx=\"25\" cy=\"15\" rx=\"20\" ry=\"12\" fill=\"#fff8e1\"/></g>\n"
    "</svg>\n";

// One line for each kind of output, with pictures in two forms. The tests rely on the number of
// lines for their "made" counts, and on #ffee00 for a change that touches a single line.
const char* kGoodManifest =
    "# a comment\n"
    "picture a/star.png 40x40 star #ffee00 #aa8800 \"Hi\"\n"
    "picture cake.png 64x64 cake #ffd0e0/#ff4080 #803040\n"
    "effect sounds/click.mp3 click\n"
    "speech sounds/hello.mp3 \"Hello there!\"\n"
    "music sounds/tune.mp3 tune.abc loop 2\n";

const char* kTune = "X:1\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nC E G c|\n";

// Six outputs: the manifest's five and the list of its spoken lines.
TEST_F(AssetGenerator, RemakesNothingTheSecondTimeAndRepeatsItsBytes) {
    write("manifest.txt", kGoodManifest);
    write("music/tune.abc", kTune);
    const std::string layout = R"({"format": "tulip-layout", "version": 1, "root": {"type": "Node"}})";
    write("files/scenes/one.csb", layout);
    Outcome first = generate();
    ASSERT_EQ(first.status, 0) << first.output;
    // The seventh output is the layout copied from files/, which is added to the six of the
    // manifest.
    EXPECT_NE(first.output.find("7 made, 0 up to date"), std::string::npos) << first.output;
    for (const char* made : {"out/a/star.png", "out/cake.png", "out/sounds/click.mp3", "out/sounds/hello.mp3",
                             "out/sounds/tune.mp3"})
        EXPECT_GT(fs::file_size(folder_ / made), 100u) << made;
    EXPECT_EQ(read("out/scenes/one.csb"), layout);

    // Nothing changed since the first run, so all seven outputs must be recognised as current.
    Outcome second = generate();
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("0 made, 7 up to date"), std::string::npos) << second.output;
    EXPECT_EQ(read("out/sounds/voices.txt"), "sounds/hello.mp3\n");

    // A fresh output folder forces everything to be made again. Equal bytes then show that no time
    // stamp, random value or output path gets into the files.
    Outcome elsewhere = generate("again");
    ASSERT_EQ(elsewhere.status, 0) << elsewhere.output;
    for (const char* file : {"a/star.png", "cake.png", "sounds/click.mp3", "sounds/hello.mp3", "sounds/tune.mp3"})
        EXPECT_EQ(read(fs::path("out") / file), read(fs::path("again") / file)) << file;
}

TEST_F(AssetGenerator, RemakesOnlyTheChangedLineOrScore) {
    write("manifest.txt", kGoodManifest);
    write("music/tune.abc", kTune);
    ASSERT_EQ(generate().status, 0);
    std::string manifest = kGoodManifest;
    // Both colours are 7 characters long, and only the star line contains the old one. Without a
    // layout in files/ there are six outputs, so one is remade and five stay.
    manifest.replace(manifest.find("#ffee00"), 7, "#00eeff");
    write("manifest.txt", manifest);
    Outcome run = generate();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("1 made, 5 up to date"), std::string::npos) << run.output;
    std::string before = read("out/sounds/tune.mp3");
    // Here the manifest stays as it was and only the score it names gets longer. The track must
    // still be remade, so being up to date depends on the source's content as well as on the line.
    write("music/tune.abc", std::string(kTune) + "G E C2|\n");
    run = generate();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("1 made, 5 up to date"), std::string::npos) << run.output;
    EXPECT_NE(read("out/sounds/tune.mp3"), before);
}

TEST_F(AssetGenerator, RejectsBadLinesWithTheirPlace) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The messages are fragments, so the wording around them is free to change. The lines cover
    // paths that leave the output, art or music folder, wrong values such as a colour with five
    // digits, and words that are not known.
    const std::vector<Case> cases = {
        {"picture ../escape.png 10x10 rect #ffffff none", "not a relative path inside"},
        {"picture /etc/escape.png 10x10 rect #ffffff none", "not a relative path inside"},
        {"picture a.png 10x10 blob #ffffff none", "unknown shape"},
        {"picture a.png 0x10 rect #ffffff none", "bad size"},
        {"picture a.png 10x10 rect #fffff none", "bad fill colour"},
        {"picture a.mp3 10x10 rect #ffffff none", "ends in .png"},
        {"effect a.mp3 thunder", "unknown effect"},
        {"effect a.mp3 click 1000", "bad length"},
        {"speech a.mp3 \"unterminated", "unterminated"},
        {"speech a.mp3 \"Hello\" pony", "unknown speaker"},
        {"music a.mp3 tune.txt", "bad score"},
        {"music a.mp3 ../tune.abc", "bad score"},
        {"music a.mp3 tune.abc loop", "a loop is"},
        {"music a.mp3 missing.abc", "cannot read the score"},
        {"sculpture a.png", "unknown kind"},
        {"picture a.png 64x0 shop/egg.svg", "bad size"},
        {"picture a.png 64x40 ../egg.svg", "not a relative path inside the art folder"},
    };
    for (const auto& c : cases) {
        // The comment in front puts the bad line second. Expecting "manifest.txt:2: " therefore
        // also checks that comment lines are counted.
        write("manifest.txt", std::string("# first line\n") + c.line + "\n");
        Outcome run = generate();
        EXPECT_EQ(run.status, 1) << c.line;
        EXPECT_NE(run.output.find("manifest.txt:2: "), std::string::npos) << c.line << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.line << "\n" << run.output;
    }
    // This is where "../escape.png" would land when taken from out/, so the bad path must be
    // refused before anything is written.
    EXPECT_FALSE(fs::exists(folder_ / "escape.png"));
}

TEST_F(AssetGenerator, RejectsTheSameOutputTwice) {
    // The two lines differ in size and shape, so the shared path alone is the clash. The later
    // line gets the blame.
    write("manifest.txt", "picture a.png 10x10 rect #ffffff none\npicture a.png 20x20 circle #ffffff none\n");
    Outcome run = generate();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("manifest.txt:2: \"a.png\" is already made by"), std::string::npos) << run.output;
}

TEST_F(AssetGenerator, RejectsMalformedSourceFilesWithLineAndColumn) {
    // No manifest line names the layout below; being in files/ is enough for it to be checked.
    write("manifest.txt", "");
    // The comma before the closing brace is not valid JSON and stands on the third line of the
    // file, which gives the "3" in the expected place.
    write("files/scenes/broken.csb", "{\n  \"format\": \"tulip-layout\",\n  \"root\": {\"type\": \"Node\",}\n}\n");
    Outcome run = generate();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("broken.csb:3:"), std::string::npos) << run.output;

    // This one parses, but its format does not belong to a .csb file, so the content is checked
    // beyond its syntax.
    write("files/scenes/broken.csb", R"({"format": "tulip-particles", "root": {}})");
    run = generate();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("\"format\" must be \"tulip-layout\""), std::string::npos) << run.output;
}

TEST_F(AssetGenerator, RendersDrawingsAtTheirPathsAndSharedLinesAtTwicePerDesignUnit) {
    // No line asks for shop/egg.png: a drawing in art/ is rendered at its own path anyway. The
    // first line renders the same drawing a second time under another name and, having no size, at
    // the drawing's own size.
    write("manifest.txt", "picture shop/egg-again.png shop/egg.svg\npicture dot.png 20x10 ellipse #ff0000 none\n");
    write("art/shop/egg.svg", kDrawing);
    Outcome first = generate();
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(pngSize("out/shop/egg.png"), std::make_pair(100, 60));
    EXPECT_EQ(pngSize("out/shop/egg-again.png"), std::make_pair(100, 60));
    EXPECT_EQ(pngSize("out/dot.png"), std::make_pair(40, 20));
    EXPECT_EQ(read("out/shop/egg.png"), read("out/shop/egg-again.png"));
    EXPECT_FALSE(fs::exists(folder_ / "out/shop/egg.svg"));

    std::string changed = kDrawing;
    changed.replace(changed.find("#fff8e1"), 7, "#ffe0b0");
    write("art/shop/egg.svg", changed);
    Outcome second = generate();
    ASSERT_EQ(second.status, 0) << second.output;
    // Both pictures of the egg depend on the changed drawing, while the dot does not. Without a
    // speech line there is no voices.txt in the count.
    EXPECT_NE(second.output.find("2 made, 1 up to date"), std::string::npos) << second.output;

    Outcome elsewhere = generate("again");
    ASSERT_EQ(elsewhere.status, 0) << elsewhere.output;
    for (const char* file : {"shop/egg.png", "dot.png"})
        EXPECT_EQ(read(fs::path("out") / file), read(fs::path("again") / file)) << file;
}

// A thumbnail line shows the whole drawing scaled into its size, centred and not stretched: a
// drawing filled edge to edge leaves bands clear above and below in a squarer box.
TEST_F(AssetGenerator, ScalesADrawingIntoTheSizeOfItsLine) {
    struct Case {
        const char* name;
        const char* root;
    };
    // A root element without a viewBox gives no coordinate box to scale from, so its width and
    // height have to serve instead. Both forms must give the same picture.
    const std::vector<Case> cases = {
        {"with a viewBox", "width=\"50\" height=\"30\" viewBox=\"0 0 50 30\""},
        {"without one", "width=\"50\" height=\"30\""},
    };
    for (const auto& c : cases) {
        write("art/shop/egg.svg", std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + c.root +
                                      "><rect width=\"50\" height=\"30\" fill=\"#ff0000\"/></svg>\n");
        write("manifest.txt", "picture shop/small/egg.png 25x25 shop/egg.svg\n");
        Outcome run = generate();
        ASSERT_EQ(run.status, 0) << c.name << "\n" << run.output;
        EXPECT_EQ(pngSize("out/shop/egg.png"), std::make_pair(100, 60)) << c.name;
        ASSERT_EQ(pngSize("out/shop/small/egg.png"), std::make_pair(50, 50)) << c.name;
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(
            IMG_Load((folder_ / "out/shop/small/egg.png").c_str()), SDL_FreeSurface);
        ASSERT_TRUE(loaded) << c.name;
        // RGBA32 puts the bytes in the order red, green, blue, alpha on every platform, so alpha
        // is the fourth byte of a pixel whatever format the file was loaded in.
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(
            SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
        auto alpha = [&](int x, int y) {
            // Rows are stepped by pitch because a surface may pad them beyond width * 4 bytes.
            return static_cast<const uint8_t*>(picture->pixels)[y * picture->pitch + x * 4 + 3];
        };
        // 50 x 30 into 50 x 50 pixels: the drawing is 30 rows high from row 10.
        EXPECT_EQ(alpha(1, 25), 255) << c.name;
        EXPECT_EQ(alpha(48, 25), 255) << c.name;
        // The clear bands are rows 0 to 9 and 40 to 49. A stretched drawing would be opaque at
        // rows 3 and 46, and one shrunk too far would miss the columns 1 and 48 checked before.
        EXPECT_EQ(alpha(25, 3), 0) << c.name;
        EXPECT_EQ(alpha(25, 46), 0) << c.name;
    }
}

TEST_F(AssetGenerator, RejectsBadDrawingsNamingTheFile) {
    struct Case {
        const char* manifest;
        const char* drawing;  // written as art/shop/egg.svg
        std::vector<const char*> messages;
    };
    std::string broken = kDrawing;
    // Cutting the text off before the closing tag leaves the root element open, which the renderer
    // reports as an XML error.
    broken.resize(broken.find("</svg>"));
    std::string fractional = kDrawing;
    // The first quoted "50" is the width attribute; the viewBox has its 50 inside a longer string,
    // so it is not matched.
    fractional.replace(fractional.find("\"50\""), 4, "\"50.5\"");
    // Some cases hold pointers into broken and fractional, so those strings must stay alive and
    // unchanged while the cases are used.
    const std::vector<Case> cases = {
        {"picture shop/egg.png 10x10 ellipse #ffffff none\n", kDrawing,
         {"art/shop/egg.svg: \"shop/egg.png\" is also made by", "manifest.txt:1", "remove that line"}},
        {"", broken.c_str(), {"art/shop/egg.svg: rsvg-convert", "XML parse error"}},
        {"", fractional.c_str(), {"art/shop/egg.svg: the <svg> element's width must be whole design units"}},
        {"picture shared.png shop/none.svg\n", kDrawing, {"art/shop/none.svg: cannot read"}},
    };
    for (const auto& c : cases) {
        write("manifest.txt", c.manifest);
        // Each case overwrites the same drawing. The last one puts the good drawing back, so that
        // only the file its manifest line fails to find can cause the error.
        write("art/shop/egg.svg", c.drawing);
        Outcome run = generate();
        EXPECT_EQ(run.status, 1) << c.messages[0];
        for (const char* message : c.messages) EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    }
}

}  // namespace
