/*
 * Writes small JSON layouts into a temporary asset folder, loads them with Layout::createNode and
 * checks the tree of nodes that comes back. Well-formed files are checked for node kinds, fields
 * and nesting, including layouts and rigs pulled in from other files. Broken, missing, looping or
 * oddly typed input must still give a node, and the reason is then looked for in the trace, as a
 * log line or a "missing" event. That trace grows for the whole length of a test, so checks either
 * look at its newest entry or compare counts from before and after a load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/layout.h"
#include "engine/layout/skeleton.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "unit/layout/layout_fixture.h"

namespace tulip {
namespace {

using LayoutLoaderTest = testing::LayoutFixture;

// All the parts must occur in one and the same line, in any order; parts spread over several lines
// do not count.
bool anyContains(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
    for (auto& line : lines) {
        bool all = true;
        for (auto& part : parts) all = all && line.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// The egg sets nearly every common field to something other than its default, so a field that is
// not read shows up. The scale comes in both forms, a pair for the egg and a single number for the
// hint.
constexpr const char* kShop = R"({
  "format": "tulip-layout", "version": 1,
  "root": {"type": "Node", "name": "shop", "size": [960, 640], "children": [
    {"type": "Sprite", "name": "trolley", "picture": "shop/trolley.png", "position": [300, 200], "z": 2,
     "children": [
       {"type": "Sprite", "name": "egg", "picture": "shop/egg.png", "position": [10, 20], "anchor": [0, 1],
        "scale": [0.5, 2], "rotation": 30, "opacity": 128, "visible": false, "color": [255, 0, 10]}
     ]},
    {"type": "Button", "name": "next", "normal": "next.png", "pressed": "nextDown.png", "position": [900, 60]},
    {"type": "Node", "name": "hint", "scale": 3}
  ]}
})";

TEST_F(LayoutLoaderTest, ChildrenAreFoundByNameWithTheirKindsAndFields) {
    writePicture("shop/trolley.png", 80, 60);
    writePicture("shop/egg.png", 20, 30);
    writePicture("next.png", 40, 40);
    writeFile("GamePlayShop.csb", kShop);

    auto root = Layout::createNode("GamePlayShop.csb");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "shop");
    EXPECT_EQ(root->contentSize(), Size(960, 640));

    auto* trolley = dynamic_cast<Sprite*>(root->getChildByName("trolley"));
    ASSERT_TRUE(trolley);
    EXPECT_EQ(trolley->localZOrder(), 2);
    EXPECT_EQ(trolley->pictureName(), "shop/trolley.png");
    // Sizes are in design units: writePicture multiplies the pixels by the texture density, and
    // the loaded sprite must come back to 80 by 60.
    EXPECT_EQ(trolley->contentSize(), Size(80, 60));
    // The layout gives the trolley no anchor, so this is the sprite's own default, the centre.
    EXPECT_EQ(trolley->anchorPoint(), Vec2(0.5f, 0.5f));

    auto* egg = dynamic_cast<Sprite*>(trolley->getChildByName("egg"));
    ASSERT_TRUE(egg);
    EXPECT_EQ(egg->position(), Vec2(10, 20));
    EXPECT_EQ(egg->anchorPoint(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(egg->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(egg->scaleY(), 2);
    EXPECT_FLOAT_EQ(egg->rotation(), 30);
    EXPECT_EQ(egg->opacity(), 128);
    EXPECT_FALSE(egg->isVisible());
    EXPECT_EQ(egg->color(), (Color3{255, 0, 10}));

    auto* next = dynamic_cast<Button*>(root->getChildByName("next"));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->pictureName(), "next.png");
    EXPECT_EQ(std::string(root->getChildByName("hint")->typeName()), "Node");
    EXPECT_FLOAT_EQ(root->getChildByName("hint")->scaleY(), 3);
    // The button's pressed picture, nextDown.png, is never written to the folder, so this also
    // demands that loading the layout alone does not report it.
    EXPECT_TRUE(eventsOf("missing").empty());
}

// The rig's root becomes the child itself, with no wrapper in between. What the entry gives wins,
// so the name is girl and the position (400, 100) instead of (1, 2); what it leaves out stays as
// in the rig, and its children are added to the rig's.
TEST_F(LayoutLoaderTest, ARigInsideALayoutIsTheNamedChildWithTheEntrysFieldsOverItsOwn) {
    writeFile("girlSkeleton.csb", R"({"root": {"type": "Skeleton", "name": "rig", "scale": 0.4, "position": [1, 2],
      "children": [{"type": "Bone", "name": "mainBone", "children": [
        {"type": "Bone", "name": "headBone", "children": [
          {"type": "Bone", "name": "lenzBone", "children": [{"type": "Skin", "name": "lenz"}]}]},
        {"type": "Skin", "name": "cloth"}]}]}})");
    writeFile("scene.csb", R"({"root": {"type": "Node", "children": [
      {"type": "File", "name": "girl", "file": "girlSkeleton.csb", "position": [400, 100],
       "children": [{"type": "Node", "name": "extra"}]}]}})");

    auto root = Layout::createNode("scene.csb");
    auto* girl = dynamic_cast<SkeletonNode*>(root->getChildByName("girl"));
    ASSERT_TRUE(girl);
    EXPECT_EQ(girl->position(), Vec2(400, 100));
    EXPECT_FLOAT_EQ(girl->scale(), 0.4f);  // not given by the entry: the rig's own
    EXPECT_TRUE(girl->getChildByName("extra"));

    Node* lens = girl;
    for (const char* step : {"mainBone", "headBone", "lenzBone", "lenz"}) {
        // Stops at the first step that finds nothing, before the null pointer would be used for
        // the next lookup.
        ASSERT_TRUE(lens) << step;
        lens = lens->getChildByName(step);
    }
    ASSERT_TRUE(lens);
    EXPECT_EQ(std::string(lens->typeName()), "Skin");
    EXPECT_EQ(dynamic_cast<Skin*>(lens)->pictureName(), "");
    // getBoneNode finds a bone at any depth of the rig, and must return the very node that the
    // walk by names went through.
    EXPECT_EQ(girl->getBoneNode("lenzBone"), lens->parent());
}

// Two ways for references to run away. In the first, a.csb holds b.csb, which holds a.csb again:
// the second a must exist under its name but have no children, and the log must name both files.
TEST_F(LayoutLoaderTest, FileReferencesThatLoopOrNestTooDeepEndInEmptyNodes) {
    writeFile("a.csb", R"({"root": {"name": "a", "children": [{"type": "File", "name": "b", "file": "b.csb"}]}})");
    writeFile("b.csb", R"({"root": {"name": "b", "children": [{"type": "File", "name": "a", "file": "a.csb"}]}})");
    auto a = Layout::createNode("a.csb");
    Node* b = a->getChildByName("b");
    ASSERT_TRUE(b);
    Node* again = b->getChildByName("a");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->children().empty());
    EXPECT_TRUE(anyContains(logLines(), {"b.csb", "a.csb", "refers back"}));

    // Thirty-one different files in a row, with no loop among them, so only the limit on depth can
    // end the chain.
    for (int i = 0; i < 30; ++i)
        writeFile("deep" + std::to_string(i) + ".csb",
                  R"({"root": {"children": [{"type": "File", "name": "n", "file": "deep)" + std::to_string(i + 1) +
                      R"(.csb"}]}})");
    writeFile("deep30.csb", R"({"root": {}})");
    auto deep = Layout::createNode("deep0.csb");
    int depth = 0;
    for (Node* n = deep.get(); n; n = n->getChildByName("n")) ++depth;
    // The count includes the root. Without a limit it would be 31; 18 leaves room for the root,
    // sixteen levels and an empty node where the loading stops.
    EXPECT_LE(depth, 18);
    EXPECT_TRUE(anyContains(logLines(), {"deeper than 16"}));
}

// One file content and the pieces that its single log line must contain.
struct BrokenFile {
    const char* text;
    std::vector<std::string> logged;
};

TEST_F(LayoutLoaderTest, AMalformedFileGivesAnEmptyNodeAndOneLogLineWithTheReason) {
    // The first two are not valid JSON, so the log must give a line and column. The other three
    // parse, but have the wrong top-level type, a foreign format name or a root that is not an
    // object.
    const std::vector<BrokenFile> cases = {
        {"{\n  \"root\": {\"type\": \"Node\",,\n}", {"broken.csb", "line 2", "column"}},
        {"", {"broken.csb", "line 1", "column"}},
        {"[1, 2]", {"broken.csb", "not an object"}},
        {R"({"format": "tulip-particles", "root": {}})", {"broken.csb", "format"}},
        {R"({"root": 5})", {"broken.csb", "root"}},
    };
    for (auto& broken : cases) {
        writeFile("broken.csb", broken.text);
        // Log lines from earlier cases are still in the trace, so only the growth by one shows
        // what this load wrote. Each case overwrites the same file, which works only if changed
        // files are read again.
        size_t before = logLines().size();
        auto node = Layout::createNode("broken.csb");
        ASSERT_TRUE(node) << broken.text;
        EXPECT_TRUE(node->children().empty()) << broken.text;
        auto lines = logLines();
        ASSERT_EQ(lines.size(), before + 1) << broken.text;
        EXPECT_TRUE(anyContains({lines.back()}, broken.logged)) << lines.back();
    }
}

TEST_F(LayoutLoaderTest, AMissingFileGivesAnEmptyNodeAndAMissingFileEvent) {
    auto node = Layout::createNode("nowhere.csb");
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->children().empty());
    auto missing = eventsOf("missing");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(text(missing[0], "kind"), "file");
    EXPECT_EQ(text(missing[0], "name"), "nowhere.csb");
    EXPECT_EQ(text(missing[0], "where"), "layout");

    // A missing file inside a layout costs only its own place: the child is still there under the
    // entry's name, and the event names the inner file.
    writeFile("holder.csb", R"({"root": {"children": [{"type": "File", "name": "rig", "file": "gone.csb"}]}})");
    auto holder = Layout::createNode("holder.csb");
    ASSERT_TRUE(holder->getChildByName("rig"));
    EXPECT_EQ(text(eventsOf("missing").back(), "name"), "gone.csb");
}

// Each bad field is dropped on its own, leaving the default, while the good size beside it is
// kept. Wrong covers more than type: an anchor of three numbers and a colour of two are refused
// for their length, and visible does not take 1 for true.
TEST_F(LayoutLoaderTest, FieldsOfTheWrongTypeAreSkippedAndTheRestIsKept) {
    writeFile("odd.csb", R"({"root": {"name": "root", "children": [
      {"type": "Node", "name": "odd", "position": "left", "scale": "big", "opacity": "half", "visible": 1,
       "rotation": [1], "anchor": [1, 2, 3], "color": [1, 2], "z": "top", "size": [10, 20], "children": 7},
      5,
      {"type": "Gizmo", "name": "strange", "position": [5, 6]},
      {"type": 3, "name": "numbered"}
    ]}})");
    auto root = Layout::createNode("odd.csb");
    Node* odd = root->getChildByName("odd");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->position(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(odd->scale(), 1);
    EXPECT_EQ(odd->opacity(), 255);
    EXPECT_TRUE(odd->isVisible());
    EXPECT_EQ(odd->contentSize(), Size(10, 20));
    // Four entries give three nodes: the bare 5 is skipped, while an unknown type or a type that
    // is not a string still yields a node.
    EXPECT_EQ(root->children().size(), 3u);
    ASSERT_TRUE(root->getChildByName("strange"));
    EXPECT_EQ(root->getChildByName("strange")->position(), Vec2(5, 6));
    ASSERT_TRUE(root->getChildByName("numbered"));

    auto lines = logLines();
    for (const char* field : {"position", "scale", "opacity", "visible", "rotation", "anchor", "color", "z", "children"})
        EXPECT_TRUE(anyContains(lines, {"odd.csb", "\"odd\"", std::string("\"") + field + "\""})) << field;
    // Entries are counted from 0, so child 1 is the bare 5.
    EXPECT_TRUE(anyContains(lines, {"child 1"}));
    EXPECT_TRUE(anyContains(lines, {"Gizmo"}));
}

// The layout cache must notice the change by itself, since nothing purges it between the two
// loads. The new text also has another length, so an edit that keeps the size is not covered here.
TEST_F(LayoutLoaderTest, AnEditedFileIsReadAgain) {
    writeFile("menu.csb", R"({"root": {"name": "first"}})");
    EXPECT_EQ(Layout::createNode("menu.csb")->name(), "first");
    writeFile("menu.csb", R"({"root": {"name": "second version"}})");
    EXPECT_EQ(Layout::createNode("menu.csb")->name(), "second version");
}

// Loading a file twice may share what was read but not the nodes: moving the lip in one popup must
// leave the other at (1, 1).
TEST_F(LayoutLoaderTest, EachNodeMadeFromAFileIsItsOwnTree) {
    writeFile("popUp.csb", R"({"root": {"name": "popup", "children": [{"name": "lip", "position": [1, 1]}]}})");
    auto first = Layout::createNode("popUp.csb");
    auto second = Layout::createNode("popUp.csb");
    first->getChildByName("lip")->setPosition(50, 50);
    EXPECT_EQ(second->getChildByName("lip")->position(), Vec2(1, 1));
}

// The particle file is not written to the folder, yet the node must still be a ParticleSystem at
// the given position.
TEST_F(LayoutLoaderTest, AParticleEntryIsAParticleSystemPlacedAsWritten) {
    writeFile("burst.csb", R"({"root": {"children": [
      {"type": "Particle", "name": "sparkle", "file": "particles/none.plist", "position": [480, 320]}]}})");
    auto root = Layout::createNode("burst.csb");
    Node* sparkle = root->getChildByName("sparkle");
    ASSERT_TRUE(sparkle);
    EXPECT_EQ(std::string(sparkle->typeName()), "ParticleSystem");
    EXPECT_EQ(sparkle->position(), Vec2(480, 320));
}

}  // namespace
}  // namespace tulip
