// The pictures of a layout decode on worker threads and the texture cache keeps them across a
// scene change only while a running scene uses them: what the game sees stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/director.h"
#include "engine/layout/layout.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "unit/layout/layout_fixture.h"

namespace tulip::testing {
namespace {

using PictureCacheTest = LayoutFixture;

// Sizes differ so that a picture given to the wrong node shows.
TEST_F(PictureCacheTest, EveryNodeGetsItsOwnPictureAndABrokenOneIsReportedOnce) {
    std::string children;
    for (int i = 0; i < 12; ++i) {
        writePicture("p" + std::to_string(i) + ".png", 10 + i, 20 + i);
        children += R"({"type": "Sprite", "name": "s)" + std::to_string(i) + R"(", "picture": "p)" +
                    std::to_string(i) + R"(.png"},)";
    }
    writeFile("broken.png", "not a picture at all, only words where the pixels should be");
    writeFile("inner.csb", R"({"root": {"type": "Sprite", "name": "inner", "picture": "p11.png"}})");
    writeFile("scene.csb", R"({"root": {"type": "Node", "children": [)" + children +
                               R"({"type": "Sprite", "name": "broken", "picture": "broken.png"},
                                  {"type": "File", "name": "nested", "file": "inner.csb"}]}})");

    auto root = Layout::createNode("scene.csb");
    for (int i = 0; i < 12; ++i) {
        Node* sprite = root->getChildByName("s" + std::to_string(i));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->contentSize().width, 10 + i);
        EXPECT_EQ(sprite->contentSize().height, 20 + i);
    }
    EXPECT_EQ(root->getChildByName("nested")->contentSize().width, 21);
    Node* broken = root->getChildByName("broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->contentSize().width, 0);
    // The decoder's reason, then the look-up that found nothing, as for a picture decoded in place.
    auto logs = logLines();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find("texture: cannot decode"), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find("broken.png"), std::string::npos) << logs[0];
    EXPECT_EQ(logs[1], "missing file \"broken.png\" (texture)");
    auto missing = eventsOf("missing");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(text(missing[0], "name"), "broken.png");
}

// A PNG file whose header reads but whose pixels do not decode is laid out at its header's size,
// and reported once, within the frame that asked for it.
TEST_F(PictureCacheTest, APictureWithAGoodHeaderAndBrokenPixelsIsReportedOnceByTheEndOfItsFrame) {
    writePicture("whole.png", 10, 20);
    std::ifstream whole(folderPath("whole.png"), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(whole), std::istreambuf_iterator<char>()};
    writeFile("cut.png", bytes.substr(0, 40));

    auto sprite = Sprite::create("cut.png");
    scene->addChild(sprite);
    EXPECT_EQ(sprite->contentSize().width, 10);
    frames(1);
    auto logs = logLines();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find("texture: cannot decode"), std::string::npos) << logs[0];
    EXPECT_EQ(logs[1], "missing file \"cut.png\" (texture)");
    EXPECT_EQ(sprite->texture()->surface(), nullptr);
    frames(2);
    EXPECT_EQ(eventsOf("missing").size(), 1u);
}

// Pictures let go before their pixels arrive free them (the leak check sees it), and asked for
// again they decode anew.
TEST_F(PictureCacheTest, PicturesDroppedWhileDecodingAreFreedAndDecodeAgainWhenAskedFor) {
    constexpr int kPictures = 24;
    for (int i = 0; i < kPictures; ++i) writePicture("p" + std::to_string(i) + ".png", 40 + i, 40);
    for (int round = 0; round < 2; ++round) {
        std::vector<std::shared_ptr<Sprite>> sprites;
        for (int i = 0; i < kPictures; ++i) sprites.push_back(Sprite::create("p" + std::to_string(i) + ".png"));
        sprites.clear();
        TextureCache::instance().removeAllTextures();
    }
    auto texture = TextureCache::instance().get("p7.png");
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture->surface(), nullptr);
    EXPECT_EQ(texture->surface()->w, texture->width());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(PictureCacheTest, ASceneChangeKeepsTheSharedPicturesAndFreesTheRest) {
    writePicture("shared.png", 8, 8);
    writePicture("onlyFirst.png", 16, 16);
    writePicture("onlySecond.png", 32, 32);
    scene->addChild(Sprite::create("shared.png"));
    scene->addChild(Sprite::create("onlyFirst.png"));
    frames(1);
    auto shared = TextureCache::instance().get("shared.png");

    auto next = Scene::create();
    next->addChild(Sprite::create("shared.png"));
    next->addChild(Sprite::create("onlySecond.png"));
    Director::instance().replaceScene(next, 0.5f);
    scene.reset();
    frames(1);
    EXPECT_EQ(TextureCache::instance().size(), 3u) << "both scenes run during the fade";
    while (Director::instance().isInTransition()) frames(1);
    frames(2);

    // Four bytes a pixel, density x density pixels a design point.
    const size_t pixel = 4 * static_cast<size_t>(TextureCache::instance().density() * TextureCache::instance().density());
    EXPECT_EQ(TextureCache::instance().size(), 2u);
    EXPECT_EQ(TextureCache::instance().memoryBytes(), (8u * 8 + 32u * 32) * pixel);
    EXPECT_EQ(TextureCache::instance().get("shared.png"), shared);
    EXPECT_GE(TextureCache::instance().peakMemoryBytes(), (8u * 8 + 16u * 16 + 32u * 32) * pixel);
}

}  // namespace
}  // namespace tulip::testing
