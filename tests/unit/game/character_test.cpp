// Character helpers: the idle loops (a wait of 0 s shows "eyeBlink" for one frame), bone paths,
// lenses that move together and go home together, and the praise voice every 7 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/file_utils.h"
#include "engine/store/store.h"
#include "game/common/CharacterRig.h"
#include "game/common/EyeLenses.h"
#include "game/common/PraiseVoice.h"
#include "game/common/loadAd.h"
#include "unit/game/game_fixture.h"

namespace {

// A pony rig with every animation the loops play, one frame each.
const char* const kRig = R"({"format": "tulip-layout", "version": 1,
 "root": {"type": "Skeleton", "children": [
   {"type": "Bone", "name": "jumpBone", "children": [
     {"type": "Bone", "name": "mainBone", "children": [
       {"type": "Bone", "name": "headBone", "position": [40, 60], "children": [
         {"type": "Bone", "name": "lenzBone", "children": [
           {"type": "Skin", "name": "lenz", "position": [5, 5]}]}]}]}]}]},
 "timeline": {"animations": [
   {"name": "frontLegAnim", "start": 0, "end": 0}, {"name": "jumpAnim", "start": 0, "end": 0},
   {"name": "hairPieceAnim", "start": 0, "end": 0}, {"name": "eyeBlink", "start": 0, "end": 0},
   {"name": "breathAnim", "start": 0, "end": 0}], "tracks": []}})";

// A princess rig whose skins have sizes but no pictures: a body and a hat on a bone moved to the
// right, and a hidden skin far away.
const char* const kSizedRig = R"({"format": "tulip-layout", "version": 1,
 "root": {"type": "Skeleton", "children": [
   {"type": "Bone", "name": "mainBone", "position": [10, 0], "children": [
     {"type": "Skin", "name": "body", "position": [0, 50], "size": [40, 100]},
     {"type": "Skin", "name": "hat", "position": [0, 120], "size": [30, 20]},
     {"type": "Skin", "name": "ghost", "position": [300, 300], "size": [10, 10], "visible": false}]}]}})";

// Runs the character helpers on two tiny rigs written to a temporary asset root, so frame numbers
// and coordinates can be worked out by hand from the text above.
class CharacterTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        char pattern[] = "/tmp/tulip-rig-XXXXXX";
        assets_ = mkdtemp(pattern);
        // The files carry the names the rigs are loaded by, but their content is the JSON text
        // above. They must be in place before a test creates a rig.
        std::ofstream(assets_ / "pony1Skeleton.csb") << kRig;
        std::ofstream(assets_ / "girlSkeleton.csb") << kSizedRig;
        previousRoot_ = tulip::FileUtils::instance().assetRoot();
        tulip::FileUtils::instance().setAssetRoot(assets_.string());
    }
    void TearDown() override {
        tulip::FileUtils::instance().setAssetRoot(previousRoot_);
        std::filesystem::remove_all(assets_);
        GameFixture::TearDown();
    }
    std::filesystem::path assets_;
    std::string previousRoot_;
};

TEST_F(CharacterTest, ThePonyLoopShowsTheBlinkForOneFrame) {
    CharacterRig pony = CharacterRig::create(CharacterRig::kPonyFile);
    scene->addChild(pony.sharedNode());
    pony.startIdleLoop(IdleLoop::PonyWithJump);
    std::vector<std::pair<uint64_t, std::string>> played;
    // Two rounds of 181 frames and two more, so the start of the third round at frame 362 is seen
    // as well.
    for (int frame = 0; frame < 2 * 181 + 2; ++frame) {
        frames(1);
        const std::string& now = pony.timeline()->currentAnimation();
        // Notes an animation only when it differs from the last one noted, which turns a
        // frame-by-frame reading into a list of starting frames. The blink shows at 150 and is
        // gone at 151.
        if (!now.empty() && (played.empty() || played.back().second != now)) played.emplace_back(frame, now);
    }
    // 2 s + 1 s + 2 s + one frame + 1 s = 181 frames a round.
    const std::vector<std::pair<uint64_t, std::string>> expected = {
        {0, "frontLegAnim"}, {60, "jumpAnim"}, {90, "hairPieceAnim"}, {150, "eyeBlink"}, {151, "breathAnim"},
        {181, "frontLegAnim"}, {241, "jumpAnim"}, {271, "hairPieceAnim"}, {331, "eyeBlink"}, {332, "breathAnim"},
        {362, "frontLegAnim"}};
    EXPECT_EQ(played, expected);
    pony.stopIdleLoop();
    // 200 frames are more than a whole round of 181, so a loop still running would have moved on
    // from the animation current at the stop.
    frames(200);
    EXPECT_EQ(pony.timeline()->currentAnimation(), "frontLegAnim");
}

TEST_F(CharacterTest, BonePathsAreFollowedStepByStep) {
    CharacterRig pony = CharacterRig::create(CharacterRig::kPonyFile);
    tulip::Node* lens = findAlongPath(pony.node(), EyeLenses::kPonyLens, "test");
    ASSERT_NE(lens, nullptr);
    EXPECT_EQ(lens->name(), "lenz");
    // The head bone lies below the main bone, not directly below the jump bone. A path that skips
    // a level finds nothing, because each step looks only among the children of the one before.
    EXPECT_EQ(findAlongPath(pony.node(), "jumpBone/headBone", "test"), nullptr);
    EXPECT_EQ(findAlongPath(nullptr, "jumpBone", "test"), nullptr);
    bool reported = false;
    // A failed look-up returns null and also leaves a "missing" event, so a wrong path in a rig
    // does not go unnoticed.
    for (const auto& e : events())
        if (e.kind == "missing") reported = true;
    EXPECT_TRUE(reported);
}

// A rig node has no size; its bounds are its visible pictures, carried into its parent's space.
TEST_F(CharacterTest, RigBoundsCoverTheVisiblePicturesInTheParentsSpace) {
    CharacterRig princess = CharacterRig::create(CharacterRig::kPrincessFile);
    princess.node()->setPosition(100, 50);
    // Half scale and the shift by (100,50) turn x from -10 to 30 into 95 to 115, and y from 0 to
    // 130 into 50 to 115, which gives a width of 20 and a height of 65. The hidden skin near
    // (310,300) would stretch this far if it counted.
    princess.node()->setScale(0.5f);
    // In the rig: x from -10 to 30, y from 0 to 130.
    EXPECT_EQ(princess.bounds(), tulip::Rect(95, 50, 20, 65));
    EXPECT_EQ(princess.node()->boundingBox().size, tulip::Size(0, 0));

    CharacterRig pictureless = CharacterRig::create(CharacterRig::kPonyFile);
    pictureless.node()->setPosition(7, 8);
    // With no picture of any size the bounds shrink to the node's own position, and a rig without
    // a node gives an empty rectangle, so callers need no check beforehand.
    EXPECT_EQ(pictureless.bounds(), tulip::Rect(7, 8, 0, 0));
    EXPECT_EQ(CharacterRig().bounds(), tulip::Rect());
}

TEST_F(CharacterTest, TwoLensesMoveTogetherAndGoHomeTogether) {
    CharacterRig first = CharacterRig::create(CharacterRig::kPonyFile);
    CharacterRig second = CharacterRig::create(CharacterRig::kPonyFile);
    second.node()->setPosition(300, 100);
    scene->addChild(first.sharedNode());
    scene->addChild(second.sharedNode());
    EyeLenses lenses(2.0f);
    tulip::Node* a = lenses.add(first.node(), EyeLenses::kPonyLens, "test");
    tulip::Node* b = lenses.add(second.node(), EyeLenses::kPonyLens, "test");
    ASSERT_EQ(lenses.size(), 2u);
    // A lens moves from its home by at most 2, in proportion to how far the point lies between the
    // eye and the screen edge on that side. For the first, 755 of 915 gives x of about 6.65; for
    // the second, 335 of 475 gives y of about 6.41.
    lenses.follow({800, 500});
    // Eyes at (45, 65) and (345, 165) in the world; both homes are (5, 5).
    EXPECT_FLOAT_EQ(a->position().x, 5 + 2 * (800 - 45) / (960.0f - 45));
    EXPECT_FLOAT_EQ(b->position().y, 5 + 2 * (500 - 165) / (640.0f - 165));
    lenses.goHome();
    // Compared exactly, since going home has to restore the stored position and not undo the move
    // by arithmetic, which could leave a small drift.
    EXPECT_EQ(a->position(), tulip::Vec2(5, 5));
    EXPECT_EQ(b->position(), tulip::Vec2(5, 5));
}

TEST_F(CharacterTest, PraiseComesEverySevenSecondsFromSevenLines) {
    tulip::Store::instance().setBool("effectState", true);
    auto screen = tulip::Node::create<loadAd>("GamePlayHairWash");
    scene->addChild(screen);
    startPraiseVoice(screen.get());
    // Called for its effect: it takes away the events gathered so far, so sounds from setting up
    // the screen are not counted below.
    events();
    std::vector<uint64_t> at;
    // Seven seconds are 210 frames. The loop runs to 631 so that it just takes in the third line,
    // with the lines expected at 211, 421 and 631.
    for (int frame = 1; frame <= 3 * 210 + 1; ++frame) {
        frames(1);
        for (const auto& e : events()) {
            if (e.kind != "sound") continue;
            at.push_back(frame);
            // Searching backwards from position 0 can match only at the start, so this tests for
            // the folder as a prefix. The character after it is the number of the line, 0 to 6.
            EXPECT_EQ(e.text.rfind("sounds/decorate-room/speaking/", 0), 0u) << e.text;
            char line = e.text[std::string("sounds/decorate-room/speaking/").size()];
            EXPECT_TRUE(line >= '0' && line <= '6') << e.text;
        }
    }
    EXPECT_EQ(at, (std::vector<uint64_t>{211, 421, 631}));
    EXPECT_EQ(praiseVoiceFile(6), "sounds/decorate-room/speaking/6.mp3");
}

}  // namespace
