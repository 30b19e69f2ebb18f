// The dress-up pattern on the built asset set: a hidden category button lets the touch through to
// the thumbnail beneath it, and the photo scene with an unreadable screenshot shows no photo and
// offers nothing to save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/layout/layout.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"
#include "game/scenes/GamePlaySceneCakeDressup.h"
#include "game/scenes/GamePlaySceneSnapShot.h"
#include "game/scenes/Screenshot.h"
#include "unit/game/game_fixture.h"

namespace {

namespace fs = std::filesystem;

class DressUpTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        tulip::FileUtils& files = tulip::FileUtils::instance();
        // The file settings belong to a process-wide object, so the old root and writable path are
        // kept here and put back in TearDown for the tests that follow.
        previousRoot_ = files.assetRoot();
        previousWritable_ = files.writablePath();
        files.setAssetRoot((fs::path(TULIP_BINARY_DIR) / "assets").string());
        files.clearSearchPaths();
        for (const char* path : {"Armatures", "misc", "scenes", "sounds", "starsPop"}) files.addSearchPath(path);
        // mkdtemp writes the name it picked into this buffer, so it has to be a modifiable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tulip-dressup-XXXXXX";
        writable_ = mkdtemp(pattern);
        files.setWritablePath(writable_.string());
        // Drops layouts that are already cached, so the scenes here load theirs from the root set
        // above.
        tulip::Layout::purgeCache();
    }
    void TearDown() override {
        GameFixture::TearDown();
        tulip::FileUtils& files = tulip::FileUtils::instance();
        files.setAssetRoot(previousRoot_);
        files.setWritablePath(previousWritable_);
        // Cached textures go too, so pictures loaded from this root do not carry over into later
        // tests.
        tulip::TextureCache::instance().removeAllTextures();
        fs::remove_all(writable_);
    }

    // Takes a point in world space. A frame is stepped after the begin and another after the end,
    // so whatever the touch sets off has run before the caller looks.
    void tap(tulip::Vec2 p) {
        auto& events = tulip::Director::instance().eventDispatcher();
        events.dispatchTouch(tulip::TouchPhase::Began, p);
        frames(1);
        events.dispatchTouch(tulip::TouchPhase::Ended, p);
        frames(1);
    }
    // The bounding box is in the parent's space, so the parent and not the node converts its
    // middle to the world. The node must have a parent.
    static tulip::Vec2 centreOf(const tulip::Node* node) {
        tulip::Rect box = node->boundingBox();
        return node->parent()->convertToWorldSpace({box.midX(), box.midY()});
    }

    fs::path writable_;

private:
    std::string previousRoot_;
    std::string previousWritable_;
};

TEST_F(DressUpTest, OnlyAShownCategoryButtonTakesTheTouchFromTheThumbnailBeneath) {
    struct Case {
        bool buttonShown;
        int categoryAfter;
        bool panelOpenAfter;
        bool creamApplied;
    };
    // With the button shown, the tap switches to category 1 and the item panel stays open. With it
    // hidden, the same tap reaches the cream: the category stays 0, the panel closes and the cream
    // is applied.
    for (const Case& c : {Case{true, 1, true, false}, Case{false, 0, false, true}}) {
        SCOPED_TRACE(c.buttonShown ? "shown" : "hidden");
        auto cake = GamePlaySceneCakeDressup::create();
        ASSERT_TRUE(cake);
        scene->addChild(cake);
        frames(1);
        tulip::Node* panel = cake->layout()->findDescendant("grid_left");
        // Opens the first category, because the cream thumbnails have to be on show before one can
        // be tapped.
        tap(centreOf(panel->getChildByName("btn0")));
        ASSERT_TRUE(cake->itemPanel()->isVisible());

        // The border button is moved over the third cream.
        tulip::Vec2 cream = centreOf(cake->thumbnail(0, 0, 2));
        tulip::Node* border = panel->getChildByName("btn1");
        // The cream's centre is a world point while a position is relative to the parent, hence
        // the conversion into the panel's space.
        border->setPosition(panel->convertToNodeSpace(cream));
        border->setVisible(c.buttonShown);
        tap(cream);

        EXPECT_EQ(cake->currentCategory(), c.categoryAfter);
        EXPECT_EQ(cake->itemPanel()->isVisible(), c.panelOpenAfter);
        auto* target = dynamic_cast<tulip::Sprite*>(cake->target(0));
        ASSERT_TRUE(target);
        EXPECT_EQ(target->isVisible(), c.creamApplied);
        // The comparison works both ways: the third cream's picture must be on the target when the
        // button was hidden, and must not be there when it was shown.
        EXPECT_EQ(target->pictureName() == "cakeDressUp/0-cream/2.png", c.creamApplied) << target->pictureName();
        // The scene is taken out before the next case, or its listeners would still be there for
        // the next round's taps.
        cake->removeFromParent();
    }
}

TEST_F(DressUpTest, AnUnreadableScreenshotLeavesThePlainBackgroundAndNothingToSave) {
    // Plain text takes the picture's place, and it is written before the scene is created so that
    // the scene meets it while being built.
    std::ofstream(screenshotPath()) << "not a picture";
    auto photo = GamePlaySceneSnapShot::create();
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->photo(), nullptr);
    // The button object still exists but hangs on no parent, so it is neither drawn nor touchable.
    // The home button must be attached, or there would be no way out.
    EXPECT_EQ(photo->saveButton()->parent(), nullptr);
    ASSERT_NE(photo->homeButton()->parent(), nullptr);
    bool background = false;
    for (const auto& child : photo->children())
        if (auto* sprite = dynamic_cast<tulip::Sprite*>(child.get()))
            background = background || sprite->pictureName() == GamePlaySceneSnapShot::kPlainBackground;
    EXPECT_TRUE(background);
    int lines = 0;
    // Each comparison adds 0 or 1, which counts the lines naming the scene. Exactly one means the
    // failure is reported, and reported once.
    for (const std::string& line : logLines()) lines += line.find("GamePlaySceneSnapShot") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
