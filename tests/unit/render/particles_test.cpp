/*
 * Runs particle systems built from small JSON files and judges them by their particle count,
 * active flag, parent, drawn quads or captured pixels. Each test writes its configuration to a
 * temporary file, creates a system from the path and adds it to the scene that SetUp gave to the
 * shared Director. From then on the system advances with stepFrame, which the tests count as a
 * thirtieth of a second. Only the drawing test opens a video output; the rest need nothing but the
 * Director and, for one of them, a RenderQueue.
 */
#include "engine/render/particles.h"

#include <gmock/gmock.h>

#include <fstream>

#include "engine/core/render_queue.h"
#include "engine/core/trace.h"
#include "engine/render/particle_config.h"
#include "render_fixture.h"

namespace tulip::testing {
namespace {

// 30 particles a second of half a second each, standing still, as large red squares.
const char* kSteady = R"({"format": "tulip-particles", "version": 1, "maxParticles": 100,
    "emissionRate": 30, "duration": DURATION, "life": [0.5, 0], "speed": [0, 0],
    "startSize": [60, 0], "endSize": [60, 0],
    "startColor": [255, 0, 0, 255], "endColor": [255, 0, 0, 255]})";

class ParticlesTest : public DrawingTest {
protected:
    void SetUp() override {
        setLogToStderr(false);
        clearParticleConfigCache();
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        Director::instance().stepFrame();
    }
    // The base goes first because it resets the Director and lets go of the scene, so the files
    // are deleted after the scene is released. A path may be listed twice or name a file that was
    // never made: std::filesystem::remove then returns false instead of throwing.
    void TearDown() override {
        DrawingTest::TearDown();
        for (auto& file : files_) std::filesystem::remove(file);
    }
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is handed to a loader. Writing the same name again in one test replaces the old text.
    std::string writeFile(const std::string& name, const std::string& text) {
        std::string path = tempFile(name);
        std::ofstream(path) << text;
        files_.push_back(path);
        return path;
    }
    // Puts the text in place of the 8 letters of DURATION, unquoted, so it must be a valid JSON
    // number. The tests pass "1.0" for one second of emission and "-1" where the end of emission
    // is not what they test.
    std::string steadyFile(const std::string& duration) {
        std::string text = kSteady;
        text.replace(text.find("DURATION"), 8, duration);
        return writeFile("steady.plist", text);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().stepFrame();
    }

    std::vector<std::string> files_;
};

TEST_F(ParticlesTest, FiniteSystemEmitsAgesAndEmptiesThenRemovesItself) {
    auto system = ParticleSystem::create(steadyFile("1.0"));
    system->setAutoRemoveOnFinish(true);
    scene_->addChild(system);
    // Five frames at 30 a second make about five births; the bound of 4 leaves room for one frame
    // of delay.
    frames(5);
    size_t early = system->particleCount();
    EXPECT_GE(early, 4u);
    frames(5);
    EXPECT_GT(system->particleCount(), early);
    frames(10);
    // Half-second lives at 30 per second: the count levels off near 15.
    EXPECT_NEAR(static_cast<double>(system->particleCount()), 15, 1);
    EXPECT_TRUE(system->isActive());
    // This makes 35 frames, past the 30 that one second of emission takes.
    frames(15);  // past the second of emission
    EXPECT_FALSE(system->isActive());
    // The last particles are born near frame 30 and live 15 frames, to about frame 45; this brings
    // the total to 51.
    frames(16);  // past the last life
    EXPECT_EQ(system->particleCount(), 0u);
    // The test's own pointer keeps the system alive after it has left the scene, so it can still
    // be asked for its parent.
    EXPECT_EQ(system->parent(), nullptr);
}

TEST_F(ParticlesTest, StopLetsLiveParticlesFinishAndResetStartsAgain) {
    auto system = ParticleSystem::create(steadyFile("-1"));
    scene_->addChild(system);
    // Ten frames are fewer than the 15 of a life, so nothing has died yet when the system is
    // stopped.
    frames(10);
    system->stopSystem();
    size_t stopped = system->particleCount();
    EXPECT_GT(stopped, 0u);
    frames(1);
    EXPECT_LE(system->particleCount(), stopped);
    // Together with the frame before, 21 frames have passed since the stop, more than the 15 that
    // the youngest particle can live.
    frames(20);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_NE(system->parent(), nullptr);  // not asked to remove itself
    system->resetSystem();
    frames(5);
    EXPECT_GT(system->particleCount(), 0u);
}

TEST_F(ParticlesTest, AdvancesOnlyOnTheRunningScene) {
    auto system = ParticleSystem::create(steadyFile("-1"));
    // Not yet in a scene, the system must ignore these steps; otherwise about ten particles would
    // be there.
    frames(10);
    EXPECT_EQ(system->particleCount(), 0u);
    scene_->addChild(system);
    frames(10);
    size_t count = system->particleCount();
    EXPECT_GT(count, 0u);
    system->removeFromParent(false);
    // Thirty frames are twice a particle's life. Had the system gone on, the roughly ten particles
    // would have died or been replaced by about 15, so an unchanged count shows that both ageing
    // and emission stood still.
    frames(30);
    EXPECT_EQ(system->particleCount(), count);
}

TEST_F(ParticlesTest, MaxParticlesCapsTheCount) {
    // At 1000 a second a single frame asks for about 33 particles, well over the cap of 5. The 10
    // second life keeps any from dying during the test, so the count must be exactly 5.
    auto system = ParticleSystem::create(writeFile("burst.plist",
        R"({"format": "tulip-particles", "maxParticles": 5, "emissionRate": 1000, "life": [10, 0]})"));
    scene_->addChild(system);
    frames(10);
    EXPECT_EQ(system->particleCount(), 5u);
}

TEST_F(ParticlesTest, ParticlesStayWhereTheyWereBornWhenTheSystemMoves) {
    // With room for one particle and a 10 second life, the only quad drawn later is the one born
    // before the move.
    auto system = ParticleSystem::create(writeFile("still.plist",
        R"({"format": "tulip-particles", "maxParticles": 1, "emissionRate": 30, "life": [10, 0],
            "speed": [0, 0], "startSize": [10, 0], "endSize": [10, 0]})"));
    auto holder = Node::create();
    holder->setPosition(50, 50);
    holder->addChild(system);
    scene_->addChild(holder);
    system->setPosition(100, 100);
    frames(3);
    ASSERT_EQ(system->particleCount(), 1u);
    // The particle was born at 50 + 100 = 150 on both axes. If it followed the system it would now
    // be at 350.
    system->setPosition(300, 300);
    RenderQueue queue;
    scene_->visit(queue, Affine::identity(), 1);
    ASSERT_EQ(queue.quads().size(), 1u);
    const Quad& quad = queue.quads()[0];
    EXPECT_EQ(quad.texture, nullptr);
    // The quad's rectangle is local to its transform, so its middle is taken through that
    // transform before it is compared with scene coordinates.
    Vec2 centre = quad.world.apply({quad.dest.midX(), quad.dest.midY()});
    EXPECT_NEAR(centre.x, 150, 1e-3);
    EXPECT_NEAR(centre.y, 150, 1e-3);
    EXPECT_NEAR(quad.dest.size.width, 10, 1e-3);
}

class ParticlesDrawing : public ParticlesTest {
protected:
    // Replaces the parent's set-up instead of extending it, because openVideo already makes the
    // scene and runs it. The inherited TearDown still removes the files.
    void SetUp() override { openVideo({320, 200}); }
};

TEST_F(ParticlesDrawing, SquaresAreDrawnWhereTheGamePlacesTheSystem) {
    auto system = ParticleSystem::create(steadyFile("-1"));
    system->setPosition(240, 160);  // pixel (80, 150)
    scene_->addChild(system);
    frames(3);
    auto frame = drawAndCapture();
    // The square is 60 points wide, which is 20 pixels at 3 points to a pixel across, so this
    // pixel lies well inside it. The next one is 160 pixels to the side and must show the black
    // background.
    EXPECT_EQ(frame->at(80, 150), (Color4{255, 0, 0, 255}));
    EXPECT_EQ(frame->at(240, 50), (Color4{0, 0, 0, 255}));
}

struct BadFile {
    const char* name;
    const char* text;  // nullptr: the file is not there
};

TEST_F(ParticlesTest, MissingOrMalformedFileEmitsNothing) {
    const BadFile cases[] = {
        {"absent", nullptr},
        {"not json", "{ this is not json"},
        {"other format", R"({"format": "something-else", "emissionRate": 30})"},
        {"wrong field type", R"({"format": "tulip-particles", "life": "long"})"},
        {"short colour", R"({"format": "tulip-particles", "startColor": [1, 2, 3]})"},
    };
    for (const BadFile& c : cases) {
        std::string path = c.text ? writeFile("bad.plist", c.text) : tempFile("absent.plist");
        EXPECT_EQ(loadParticleConfig(path), nullptr) << c.name;
        auto system = ParticleSystem::create(path);
        ASSERT_NE(system, nullptr) << c.name;
        scene_->addChild(system);
        // Even an explicit restart must not make a system without a configuration emit.
        system->resetSystem();
        frames(5);
        EXPECT_FALSE(system->isActive()) << c.name;
        EXPECT_EQ(system->particleCount(), 0u) << c.name;
        system->removeFromParent();
    }
}

// A number outside its field's range (one a float cannot even hold) is clamped, with one log
// line naming the file and the field, and the system still runs.
TEST_F(ParticlesTest, NumbersOutsideTheirRangeAreClampedWithOneLineEach) {
    std::string tracePath = tempFile("trace.jsonl");
    files_.push_back(tracePath);
    // The trace has to be open while the file is loaded, to catch the log lines, and closed before
    // it is read back.
    ASSERT_TRUE(trace::open(tracePath));
    // 1e39 is valid JSON and fits a double, but the largest float is about 3.4e38.
    std::string path = writeFile("huge.plist", R"({"format": "tulip-particles", "maxParticles": 1e39,
        "emissionRate": 1e39, "duration": -1e300, "life": [1e39, -5], "speed": [-1e39, 0],
        "gravity": [0, 1e39], "startSize": [-3, 1e39], "startColor": [300, -1, 0, 1e39]})");
    auto config = loadParticleConfig(path);
    trace::close();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->maxParticles, 10000);
    EXPECT_EQ(config->emissionRate, 10000);
    EXPECT_EQ(config->duration, -1);
    EXPECT_EQ(config->life.mean, 60);
    EXPECT_EQ(config->life.variance, 0);
    EXPECT_EQ(config->speed.mean, -10000);
    EXPECT_EQ(config->gravity.y, 100000);
    EXPECT_EQ(config->startSize.mean, 0);
    EXPECT_EQ(config->startColor, (std::array<float, 4>{255, 0, 0, 255}));
    std::ifstream in(tracePath);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* field : {"maxParticles", "emissionRate", "duration", "life", "speed", "gravity", "startSize",
                              "startColor"}) {
        // The trace is JSON, so the quotes around the field name appear there with a backslash
        // before each. The quotes also keep one field's name from matching inside another's.
        std::string line = std::string("huge.plist: \\\"") + field + "\\\" ";
        size_t first = text.find(line);
        EXPECT_NE(first, std::string::npos) << field;
        // Fields such as life and startColor have several numbers out of range and still get one
        // line. If the first search found nothing, first + 1 wraps round to 0 and this search
        // finds nothing either, so only the check above fails.
        EXPECT_EQ(text.find(line, first + 1), std::string::npos) << field << ": more than one line";
    }

    // Neither the clamped cap of 10000 particles nor the 60 second life lowers the count in three
    // frames.
    auto system = ParticleSystem::create(path);
    scene_->addChild(system);
    frames(3);
    EXPECT_NEAR(static_cast<double>(system->particleCount()), 1000, 2);  // 10000 a second for 3 frames of 1/30 s
}

TEST_F(ParticlesTest, MissingFileIsTracedAsMissing) {
    std::string tracePath = tempFile("trace.jsonl");
    files_.push_back(tracePath);
    ASSERT_TRUE(trace::open(tracePath));
    // Only the trace matters here, so the system is dropped at once. The path is never written and
    // needs no removal.
    ParticleSystem::create(tempFile("nowhere.plist"));
    trace::close();
    std::ifstream in(tracePath);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THAT(text, ::testing::HasSubstr(R"("ev":"missing","kind":"file")"));
    EXPECT_THAT(text, ::testing::HasSubstr("nowhere.plist"));
}

}  // namespace
}  // namespace tulip::testing
