/*
 * Builds one small rig from a layout file and checks what a game does with it: finding bones by
 * name at any depth, listing the skins of a bone and showing them alone or together, and putting a
 * picture on an empty skin. The fixture writes the pictures and the file before it loads the rig,
 * and each test starts from that fresh tree. A look-up that fails gives null or false and leaves a
 * "missing" event, which the tests read back.
 */
#include <gtest/gtest.h>

#include "engine/layout/layout.h"
#include "engine/layout/skeleton.h"
#include "unit/layout/layout_fixture.h"

namespace tulip {
namespace {

class SkeletonTest : public testing::LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        writePicture("dress/cloth1.png", 30, 40);
        writePicture("dress/cloth2.png", 30, 40);
        writeFile("girlSkeleton.csb", R"({"root": {"type": "Skeleton", "name": "girl", "children": [
          {"type": "Bone", "name": "mainBone", "children": [
            {"type": "Skin", "name": "cloth", "picture": "dress/cloth1.png"},
            {"type": "Skin", "name": "cloth2", "picture": "dress/cloth2.png", "visible": false},
            {"type": "Skin", "name": "necklace"},
            {"type": "Node", "name": "notASkin"},
            {"type": "Bone", "name": "headBone", "children": [
              {"type": "Bone", "name": "lenzBone", "children": [{"type": "Skin", "name": "lenz"}]}]}]}]}})");
        auto node = Layout::createNode("girlSkeleton.csb");
        // The cast doubles as a check that type "Skeleton" makes a SkeletonNode; a fatal failure
        // in SetUp keeps the test body from running with a null rig.
        rig = std::dynamic_pointer_cast<SkeletonNode>(node);
        ASSERT_TRUE(rig);
    }
    std::shared_ptr<SkeletonNode> rig;
};

TEST_F(SkeletonTest, BonesAreFoundAtAnyDepthAndAnUnknownOneIsReported) {
    Bone* lenzBone = rig->getBoneNode("lenzBone");
    ASSERT_TRUE(lenzBone);
    EXPECT_EQ(lenzBone->parent(), rig->getBoneNode("headBone"));
    EXPECT_EQ(rig->getBoneNode("tailBone"), nullptr);
    auto missing = eventsOf("missing");
    // A count of one also proves that the look-ups that found their bone reported nothing.
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(text(missing[0], "kind"), "bone");
    EXPECT_EQ(text(missing[0], "name"), "tailBone");
}

TEST_F(SkeletonTest, ABonesSkinsAreItsSkinChildrenAndOneCanBeShownAlone) {
    Bone* main = rig->getBoneNode("mainBone");
    // cloth, hidden cloth2 and pictureless necklace count; the plain node, headBone and the deeper
    // lenz do not.
    ASSERT_EQ(main->skins().size(), 3u);
    Skin* necklace = main->skin("necklace");
    ASSERT_TRUE(necklace);
    EXPECT_EQ(necklace->pictureName(), "");
    EXPECT_EQ(main->skin("cloth")->contentSize(), Size(30, 40));
    EXPECT_EQ(main->skin("notASkin"), nullptr);

    EXPECT_TRUE(main->displaySkin("cloth2", true));
    EXPECT_TRUE(main->skin("cloth2")->isVisible());
    EXPECT_FALSE(main->skin("cloth")->isVisible());
    EXPECT_FALSE(necklace->isVisible());
    EXPECT_TRUE(main->getChildByName("notASkin")->isVisible());

    // With false the other skins keep their state, so cloth2 stays shown from the call before.
    EXPECT_TRUE(main->displaySkin("cloth", false));
    EXPECT_TRUE(main->skin("cloth")->isVisible());
    EXPECT_TRUE(main->skin("cloth2")->isVisible());

    // An unknown name must not hide the others first, or the bone would be left bare.
    EXPECT_FALSE(main->displaySkin("hat", true));
    EXPECT_TRUE(main->skin("cloth")->isVisible());
    EXPECT_EQ(text(eventsOf("missing").back(), "name"), "hat");
}

TEST_F(SkeletonTest, AnEmptySkinTakesThePictureTheGamePutsOnIt) {
    Skin* necklace = rig->getBoneNode("mainBone")->skin("necklace");
    necklace->setTexture("dress/cloth1.png");
    EXPECT_EQ(necklace->pictureName(), "dress/cloth1.png");
    EXPECT_EQ(necklace->contentSize(), Size(30, 40));
    auto pictures = eventsOf("picture");
    ASSERT_EQ(pictures.size(), 1u);  // loading the rig traced none
    EXPECT_EQ(text(pictures[0], "node"), "necklace");
}

}  // namespace
}  // namespace tulip
