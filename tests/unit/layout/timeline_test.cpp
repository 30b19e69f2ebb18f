/*
 * Plays keyframed timelines from layout files and checks the nodes frame by frame. A layout file
 * is read twice, once for its nodes and once for its timeline; the timeline is then run as an
 * action on a node, and its tracks find their targets by path from that node, an empty path being
 * the node itself. Play or a jump shows its frame at once, and each later step of the scene moves
 * the timeline on at the file's rate. The first group of tests shares one animated tree, while the
 * second writes a file of its own for each case.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/action.h"
#include "engine/layout/layout.h"
#include "engine/layout/timeline.h"
#include "engine/render/sprite.h"
#include "unit/layout/layout_fixture.h"

namespace tulip {
namespace {

// "move": the egg goes from x 0 to x 100 over frames 0..10; "blink": frames 20..30 hide the hand
// at 25 and swap the sign's picture; the cloud is keyed only by "blink".
constexpr const char* kFile = R"({"root": {"name": "root", "children": [
    {"name": "trolley", "children": [{"name": "egg"}]},
    {"name": "hand"},
    {"type": "Sprite", "name": "sign", "picture": "a.png"},
    {"name": "cloud", "position": [7, 7]}]},
  "timeline": {"fps": 30,
    "animations": [{"name": "move", "start": 0, "end": 10}, {"name": "blink", "start": 20, "end": 30}],
    "tracks": [
      {"node": "trolley/egg", "property": "position", "keys": [{"frame": 0, "value": [0, 0]}, {"frame": 10, "value": [100, 0]}]},
      {"node": "trolley/egg", "property": "opacity", "keys": [{"frame": 0, "value": 0}, {"frame": 10, "value": 255, "ease": "in"}]},
      {"node": "hand", "property": "visible", "keys": [{"frame": 20, "value": true}, {"frame": 25, "value": false}]},
      {"node": "sign", "property": "picture", "keys": [{"frame": 20, "value": "a.png"}, {"frame": 25, "value": "b.png"}]},
      {"node": "cloud", "property": "position", "keys": [{"frame": 20, "value": [1, 1]}, {"frame": 30, "value": [2, 2]}]},
      {"node": "", "property": "rotation", "keys": [{"frame": 0, "value": 0}, {"frame": 10, "value": 90}]}
    ]}})";

class TimelineTest : public testing::LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        writePicture("a.png", 10, 10);
        writePicture("b.png", 20, 20);
        writeFile("anim.csb", kFile);
        root = Layout::createNode("anim.csb");
        timeline = Layout::createTimeline("anim.csb");
        // Counts the calls for the last frame; a test that sets its own callback replaces this
        // one, and lastFrames then stays at 0.
        timeline->setLastFrameCallback([this] { ++lastFrames; });
        scene->addChild(root);
        root->runAction(timeline);
        egg = root->getChildByName("trolley")->getChildByName("egg");
    }

    float eggX() const { return egg->position().x; }

    std::shared_ptr<Node> root;
    std::shared_ptr<Timeline> timeline;
    // Not owned: the egg lives in the tree under root, so this pointer must not be used once the
    // trolley's children are removed.
    Node* egg = nullptr;
    int lastFrames = 0;
};

TEST_F(TimelineTest, PlayingOnceShowsTheFirstFrameAtOnceAndStopsOnTheLastWithOneCallBack) {
    timeline->play("move", false);
    // No frame has run yet, so the value comes from play itself.
    EXPECT_FLOAT_EQ(eggX(), 0);
    EXPECT_TRUE(timeline->isPlaying());
    frames(5);
    EXPECT_EQ(timeline->currentFrame(), 5);
    // One step of the scene is one frame at 30 fps, so after five the position is 5/10 of 100 and
    // the root's rotation 5/10 of 90.
    EXPECT_FLOAT_EQ(eggX(), 50);
    EXPECT_FLOAT_EQ(root->rotation(), 45);
    // Half squared is 0.25, and 0.25 of 255 is 63.75, which is rounded to 64.
    EXPECT_EQ(egg->opacity(), 64);  // "in": a quarter of the way at half time
    EXPECT_EQ(lastFrames, 0);
    frames(5);
    EXPECT_FLOAT_EQ(eggX(), 100);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_FALSE(timeline->isPlaying());
    // Steps past the end must neither move the egg nor call back again.
    frames(10);
    EXPECT_FLOAT_EQ(eggX(), 100);
    EXPECT_EQ(lastFrames, 1);
}

TEST_F(TimelineTest, PlayingLoopedWrapsToTheAnimationsStartAndCallsBackEachRound) {
    timeline->play("move", true);
    EXPECT_TRUE(timeline->isLooping());
    frames(10);
    EXPECT_FLOAT_EQ(eggX(), 100);
    EXPECT_EQ(lastFrames, 1);
    // The last frame is shown for a step of its own before the wrap, so a round of frames 0 to 10
    // takes eleven steps: ten to reach frame 10, one to return to 0, then ten more to the second
    // call.
    frames(1);
    EXPECT_EQ(timeline->currentFrame(), 0);
    EXPECT_FLOAT_EQ(eggX(), 0);
    frames(10);
    EXPECT_EQ(lastFrames, 2);
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, GoingToAFrameAndPausingShowsItAtOnceAndHoldsIt) {
    timeline->play("move", false);
    frames(2);
    timeline->gotoFrameAndPause(7);
    EXPECT_FLOAT_EQ(eggX(), 70);
    EXPECT_FALSE(timeline->isPlaying());
    // A paused timeline writes nothing, so the 500 lasts until resume. The next step then goes
    // from frame 7 to frame 8 and puts the egg at 80, not at a place reckoned from 500.
    egg->setPositionX(500);  // the game may move a paused node
    frames(5);
    EXPECT_FLOAT_EQ(eggX(), 500);
    EXPECT_EQ(timeline->currentFrame(), 7);
    timeline->resume();
    frames(1);
    EXPECT_FLOAT_EQ(eggX(), 80);
}

TEST_F(TimelineTest, VisibilityAndPictureAreSteppedAtTheirKeys) {
    Node* hand = root->getChildByName("hand");
    auto* sign = dynamic_cast<Sprite*>(root->getChildByName("sign"));
    timeline->play("blink", false);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(sign->pictureName(), "a.png");
    // Four steps from frame 20 reach 24, where the key at 20 still holds; the fifth reaches the
    // key at 25 and both values switch there, with nothing in between.
    frames(4);
    EXPECT_TRUE(hand->isVisible());
    frames(1);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(sign->pictureName(), "b.png");
    EXPECT_EQ(sign->contentSize(), Size(20, 20));
    // Going back picks the last key at or before the frame, so 22 takes the values of the key at
    // 20 although those of 25 were applied before.
    timeline->gotoFrameAndPause(22);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(sign->pictureName(), "a.png");
}

TEST_F(TimelineTest, AnAnimationLeavesNodesKeyedOnlyByAnotherAlone) {
    Node* cloud = root->getChildByName("cloud");
    // A place that is neither the file's (7, 7) nor a key's value, so any write by the timeline
    // would show.
    cloud->setPosition(300, 300);
    timeline->play("move", true);
    // Fifteen steps take "move" through its wrap, and the cloud's first key lies at frame 20,
    // outside the animation. Holding that key's value for earlier frames would pull the cloud to
    // (1, 1).
    frames(15);
    EXPECT_EQ(cloud->position(), Vec2(300, 300));
    timeline->play("blink", false);
    EXPECT_EQ(cloud->position(), Vec2(1, 1));
}

TEST_F(TimelineTest, PlayingIsTracedWithTheNodesNameAndAnUnknownNameIsReportedMissing) {
    timeline->play("move", true);
    timeline->play("jump", false);
    auto anims = eventsOf("anim");
    ASSERT_EQ(anims.size(), 1u);
    EXPECT_EQ(text(anims[0], "node"), "root");
    EXPECT_EQ(text(anims[0], "name"), "move");
    EXPECT_EQ(text(anims[0], "loop"), "true");
    auto missing = eventsOf("missing");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(text(missing[0], "kind"), "animation");
    EXPECT_EQ(text(missing[0], "name"), "jump");
    // The unknown name plays nothing; what played goes on.
    EXPECT_EQ(timeline->currentAnimation(), "move");
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, APlayBeforeTheTimelineRunsStartsWhenItRuns) {
    auto popup = Layout::createNode("anim.csb");
    // Both trees come from the same file, so the new name tells them apart and shows that the
    // trace takes the name of the node the timeline runs on.
    popup->setName("popup");
    auto lips = Layout::createTimeline("anim.csb");
    lips->play("move", true);
    // Until it runs the timeline has no node to name, so the play is held back and traced only by
    // runAction, before any frame has passed.
    EXPECT_TRUE(eventsOf("anim").empty());
    scene->addChild(popup);
    popup->runAction(lips);
    auto anims = eventsOf("anim");
    ASSERT_EQ(anims.size(), 1u);
    EXPECT_EQ(text(anims[0], "node"), "popup");
    frames(3);
    EXPECT_FLOAT_EQ(popup->getChildByName("trolley")->getChildByName("egg")->position().x, 30);
}

TEST_F(TimelineTest, AFrameIsShownOnceWhenPlayComesFromAnActionInTheSameFrame) {
    // The sequence runs after the timeline in the frame; the start frame must still show for a frame.
    root->runAction(sequence({call([this] { timeline->play("move", false); })}));
    frames(1);
    EXPECT_EQ(timeline->currentFrame(), 0);
    frames(1);
    EXPECT_EQ(timeline->currentFrame(), 1);
}

TEST_F(TimelineTest, ALastFrameCallBackMayPlayTheNextAnimation) {
    timeline->setLastFrameCallback([this] { timeline->play("blink", false); });
    timeline->play("move", false);
    // The tenth step reaches the last frame and calls back from inside the timeline's own step.
    // Ending "move" must not undo the play made there: "blink" stays current at frame 20 and moves
    // on with the next step.
    frames(10);
    EXPECT_EQ(timeline->currentAnimation(), "blink");
    EXPECT_EQ(timeline->currentFrame(), 20);
    frames(1);
    EXPECT_EQ(timeline->currentFrame(), 21);
}

TEST_F(TimelineTest, ATrackToAMissingNodeIsReportedOnceNotEveryFrame) {
    root->getChildByName("trolley")->removeAllChildren();
    timeline->play("move", true);
    // Twenty-five steps wrap twice, at the 11th and the 22nd, so a report for each round would
    // show here as well as one for each frame.
    frames(25);
    auto missing = eventsOf("missing");
    ASSERT_EQ(missing.size(), 2u);  // the egg's two tracks
    for (json_t* event : missing) {
        EXPECT_EQ(text(event, "kind"), "child");
        EXPECT_EQ(text(event, "name"), "trolley/egg");
    }
}


using TimelineFileTest = testing::LayoutFixture;

TEST_F(TimelineFileTest, FramesAdvanceAtTheFilesRate) {
    writeFile("slow.csb", R"({"root": {"name": "slow"}, "timeline": {"fps": 15,
      "animations": [{"name": "turn", "start": 0, "end": 4}],
      "tracks": [{"node": "", "property": "rotation", "keys": [{"frame": 0, "value": 0}, {"frame": 4, "value": 40}]}]}})");
    auto node = Layout::createNode("slow.csb");
    auto timeline = Layout::createTimeline("slow.csb");
    scene->addChild(node);
    node->runAction(timeline);
    timeline->play("turn", false);
    // At 15 fps a frame of the file lasts two steps of the scene: one step leaves frame 0, two
    // give frame 1 with a quarter of 40 degrees, and eight in all reach the end at frame 4.
    frames(1);
    EXPECT_EQ(timeline->currentFrame(), 0);
    frames(1);
    EXPECT_EQ(timeline->currentFrame(), 1);
    EXPECT_FLOAT_EQ(node->rotation(), 10);
    frames(6);
    EXPECT_EQ(timeline->currentFrame(), 4);
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineFileTest, TheTimelineOfAMissingFileIsEmptyAndReportsWhatIsPlayed) {
    auto node = Layout::createNode("gone.csb");
    auto timeline = Layout::createTimeline("gone.csb");
    // A missing file still gives a timeline object, so a game can run and play it without a null
    // check.
    ASSERT_TRUE(timeline);
    scene->addChild(node);
    node->runAction(timeline);
    timeline->play("tickAnim", false);
    timeline->gotoFrameAndPause(3);
    frames(3);
    EXPECT_FALSE(timeline->hasAnimation("tickAnim"));
    auto missing = eventsOf("missing");
    // One report for the nodes, one for the timeline and one for the animation played; the jump to
    // frame 3 and the steps after it add none.
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_EQ(text(missing[1], "where"), "timeline");
    EXPECT_EQ(text(missing[2], "kind"), "animation");
}

TEST_F(TimelineFileTest, BrokenTimelineEntriesAreSkippedAndTheRestPlays) {
    // Left out are an animation that ends before it starts, one without a name, entries that are
    // not objects, the unknown property, and the keys with a word for a position or with no frame.
    // The two good keys stand in the wrong order, 2 before 0, and must still work.
    writeFile("odd.csb", R"({"root": {"name": "odd"}, "timeline": {"fps": -3,
      "animations": [{"name": "bad", "start": 9, "end": 2}, {"start": 0}, 4, {"name": "ok", "start": 0, "end": 2}],
      "tracks": [
        {"node": "", "property": "wobble", "keys": []},
        {"node": "", "property": "position", "keys": [{"frame": 0, "value": "here"}, {"value": [1, 1]},
                                                      {"frame": 2, "value": [20, 0]}, {"frame": 0, "value": [0, 0]}]},
        "track"]}})");
    auto node = Layout::createNode("odd.csb");
    auto timeline = Layout::createTimeline("odd.csb");
    scene->addChild(node);
    node->runAction(timeline);
    EXPECT_EQ(timeline->animationNames(), std::vector<std::string>{"ok"});
    timeline->play("ok", false);
    frames(1);
    // Halfway between x 0 at frame 0 and x 20 at frame 2. The rate of -3 is not used, since one
    // step moves one frame forward.
    EXPECT_FLOAT_EQ(node->position().x, 10);
}

TEST_F(TimelineFileTest, ARigsTimelineRunsOnTheLayoutChildMadeFromTheRig) {
    writeFile("pony1Skeleton.csb", R"({"root": {"type": "Skeleton", "children": [
        {"type": "Bone", "name": "jumpBone", "children": [{"type": "Bone", "name": "mainBone"}]}]},
      "timeline": {"animations": [{"name": "jumpAnim", "start": 0, "end": 2}],
        "tracks": [{"node": "jumpBone/mainBone", "property": "position",
                    "keys": [{"frame": 0, "value": [0, 0]}, {"frame": 2, "value": [0, 40]}]}]}})");
    writeFile("GamePlayPlay.csb", R"({"root": {"children": [{"type": "File", "name": "pony", "file": "pony1Skeleton.csb"}]}})");
    auto layout = Layout::createNode("GamePlayPlay.csb");
    scene->addChild(layout);
    Node* pony = layout->getChildByName("pony");
    // Made from the rig's own file, not the layout's, because the track's path "jumpBone/mainBone"
    // starts at the rig's root, which in the layout is the child "pony".
    auto timeline = Layout::createTimeline("pony1Skeleton.csb");
    pony->runAction(timeline);
    timeline->play("jumpAnim", false);
    frames(1);
    EXPECT_EQ(pony->getChildByName("jumpBone")->getChildByName("mainBone")->position(), Vec2(0, 20));
    // The rig's root has no name in its file; "pony" is given by the layout's entry.
    EXPECT_EQ(text(eventsOf("anim")[0], "node"), "pony");
    EXPECT_TRUE(eventsOf("missing").empty());
}

}  // namespace
}  // namespace tulip
