#include <filesystem>
#include <limits>

#include "engine/core/main_queue.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite.h"
#include "render_fixture.h"
#include "unit/file_size_limit.h"

namespace tulip::testing {
namespace {

constexpr Color4 kRed{255, 0, 0, 255};
constexpr Color4 kBlue{0, 0, 255, 255};
constexpr Color4 kWhite{255, 255, 255, 255};
constexpr Color4 kBlack{0, 0, 0, 255};

std::shared_ptr<Sprite> solidSprite(Color4 c, Size size, Vec2 position) {
    auto sprite = Sprite::createWithTexture(solidTexture(static_cast<int>(size.width), static_cast<int>(size.height), c));
    sprite->setPosition(position);
    return sprite;
}

// Every drawing test runs on both offscreen backends.
class BackendTest : public DrawingTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { openVideo({320, 200}, GetParam()); }
};

TEST_P(BackendTest, HigherGlobalZOrderIsDrawnOverHigherLocalZOrder) {
    auto front = solidSprite(kRed, {200, 200}, {480, 320});
    front->setGlobalZOrder(1);
    auto back = solidSprite(kBlue, {200, 200}, {480, 320});
    scene_->addChild(front, 0);
    scene_->addChild(back, 10);
    auto frame = drawAndCapture();
    ASSERT_TRUE(frame->loaded());
    EXPECT_EQ(frame->at(160, 100), kRed);

    front->setGlobalZOrder(0);
    EXPECT_EQ(drawAndCapture()->at(160, 100), kBlue);
}

TEST_P(BackendTest, ParentOpacityCascadesIntoChildBlendedOverBlack) {
    auto white = solidTexture(100, 100, kWhite);
    // The same opaque picture drawn at full opacity just before must not change how it blends.
    auto solid = Sprite::createWithTexture(white);
    solid->setPosition(150, 320);
    scene_->addChild(solid);
    auto parent = Node::create();
    parent->setOpacity(128);
    auto child = Sprite::createWithTexture(white);
    child->setPosition(480, 320);
    parent->addChild(child);
    scene_->addChild(parent);
    auto frame = drawAndCapture();
    Color4 c = frame->at(160, 100);
    for (int channel : {c.r, c.g, c.b}) EXPECT_NEAR(channel, 128, 3);
    EXPECT_EQ(frame->at(50, 100), kWhite);
}

TEST_P(BackendTest, PictureIsDrawnUprightAndRotationIsExact) {
    // Top half red, bottom half blue; 200 x 100 points.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect top{0, 0, 200, 50}, bottom{0, 50, 200, 50};
    SDL_FillRect(surface, &top, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    SDL_FillRect(surface, &bottom, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
    auto sprite = Sprite::createWithTexture(Texture::fromSurface(surface, "halves"));
    sprite->setPosition(480, 320);
    scene_->addChild(sprite);

    // 320x200 pixels show 960x640 points: one pixel is 3 x 3.2 points.
    auto upright = drawAndCapture();
    EXPECT_EQ(upright->at(160, 100 - 10), kRed);
    EXPECT_EQ(upright->at(160, 100 + 10), kBlue);
    EXPECT_EQ(upright->at(160 + 40, 100), kBlack);  // 120 points right of the centre: outside

    // Clockwise a quarter turn: the top half comes to the right, the picture stands 100 wide.
    sprite->setRotation(90);
    auto turned = drawAndCapture();
    EXPECT_EQ(turned->at(160 + 10, 100), kRed);
    EXPECT_EQ(turned->at(160 - 10, 100), kBlue);
    EXPECT_EQ(turned->at(160 + 10, 100 - 25), kRed);  // 80 points up, inside the 200 tall picture
    EXPECT_EQ(turned->at(160 + 25, 100), kBlack);
}

// A node scaled to the size of a city costs a screenful: only what reaches the output is drawn.
TEST_P(BackendTest, AHugeNodeIsCutToTheOutput) {
    // Its corner at the centre, so the frame shows where its edges went.
    auto sprite = solidSprite(kRed, {2, 2}, {480, 320});
    sprite->setAnchorPoint({0, 0});
    scene_->addChild(sprite);
    // The scale a banner height of -2147483648 once gave a scene.
    sprite->setScale(3355444);
    struct Case {
        float rotation;
        Vec2 inside, outside;  // pixels
    } cases[] = {{0, {200, 50}, {120, 150}}, {180, {120, 150}, {200, 50}}, {90, {200, 150}, {120, 50}}};  // turned clockwise
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        sprite->setRotation(c.rotation);
        auto frame = drawAndCapture();
        EXPECT_EQ(frame->at(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)), kRed);
        EXPECT_EQ(frame->at(static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)), kBlack);
    }
    // Far larger still (where floats lose the picture's detail), turned or not, it is drawn at once.
    for (float scale : {2e9f, 1e30f}) {
        sprite->setScale(scale);
        sprite->setRotation(30);
        EXPECT_TRUE(drawAndCapture()->loaded());
    }
}

TEST_P(BackendTest, ANodeAtANumberThatIsNotFiniteDrawsNothing) {
    auto sprite = solidSprite(kRed, {200, 200}, {480, 320});
    scene_->addChild(sprite);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        sprite->setPosition(bad, 320);
        EXPECT_EQ(drawAndCapture()->at(160, 100), kBlack);
        sprite->setPosition(480, 320);
        sprite->setScale(bad);
        EXPECT_EQ(drawAndCapture()->at(160, 100), kBlack);
        sprite->setScale(1);
    }
}

// The frame that first shows the incoming scene of a fade would otherwise make every one of its
// textures at once.
TEST_P(BackendTest, TheIncomingScenesPicturesAreReadiedWhileTheOutgoingOneStillShows) {
    scene_->addChild(solidSprite(kRed, {200, 200}, {480, 320}));
    auto next = Scene::create();
    auto incoming = solidSprite(kBlue, {200, 200}, {480, 320});
    next->addChild(incoming);
    Director& director = Director::instance();
    director.setDrawEveryFrame(true);
    director.replaceScene(next, 1.0f);
    director.stepFrame();
    director.stepFrame();
    director.setDrawEveryFrame(false);
    ASSERT_TRUE(director.isInTransition());
    EXPECT_NE(incoming->texture()->backendHandle(), nullptr);
    EXPECT_NE(drawAndCapture()->at(160, 100).r, 0) << "the outgoing scene still shows";
}

INSTANTIATE_TEST_SUITE_P(Offscreen, BackendTest, ::testing::Values(false, true),
                         [](const auto& backend) { return backend.param ? "software" : "accelerated"; });

class MappingTest : public DrawingTest {};

// A 400 x 100 window: 2.4 points per pixel across, 6.4 up; aspect not kept.
TEST_F(MappingTest, DesignAreaIsStretchedExactlyOverTheOutput) {
    openVideo({400, 100});
    Director& director = Director::instance();
    ASSERT_EQ(director.frameSize(), Size(400, 100));
    struct Case {
        Vec2 pixel, design;
    } cases[] = {{{0, 0}, {0, 640}}, {{400, 100}, {960, 0}}, {{200, 50}, {480, 320}}, {{100, 75}, {240, 160}}};
    for (const auto& c : cases) {
        Vec2 design = director.windowToDesign(c.pixel);
        EXPECT_NEAR(design.x, c.design.x, 1e-3) << c.pixel.x;
        EXPECT_NEAR(design.y, c.design.y, 1e-3) << c.pixel.y;
        Vec2 back = SdlRenderer::designToPixel(design, director.designSize(), director.frameSize());
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3);
    }

    // The bottom left quarter of the design area fills the bottom left quarter of the pixels.
    auto quarter = solidSprite(kRed, {480, 320}, {0, 0});
    quarter->setAnchorPoint({0, 0});
    scene_->addChild(quarter);
    auto frame = drawAndCapture();
    EXPECT_EQ(frame->at(5, 95), kRed);
    EXPECT_EQ(frame->at(195, 55), kRed);
    EXPECT_EQ(frame->at(205, 95), kBlack);
    EXPECT_EQ(frame->at(5, 45), kBlack);
}

class CaptureTest : public DrawingTest {};

TEST_F(CaptureTest, CaptureWritesThePixelSizeOfTheOutputAndReportsOnTheMainThread) {
    openVideo({320, 200});
    std::string path = tempFile("capture.png");
    std::filesystem::remove(path);
    int calls = 0;
    bool reported = false;
    Director::instance().captureScreen(path, [&](bool ok, const std::string& file) {
        ++calls;
        reported = ok;
        EXPECT_EQ(file, path);
    });
    Director::instance().stepFrame();  // drawn and written
    EXPECT_EQ(calls, 0);
    Director::instance().stepFrame();  // completion delivered
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(reported);
    Picture picture(path);
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width(), 320);
    EXPECT_EQ(picture.height(), 200);
    std::filesystem::remove(path);
}

TEST_F(CaptureTest, CaptureIntoAMissingFolderFails) {
    openVideo({320, 200});
    bool reported = true;
    Director::instance().captureScreen("/nonexistent-folder/x.png", [&](bool ok, const std::string&) { reported = ok; });
    Director::instance().stepFrame();
    Director::instance().stepFrame();
    EXPECT_FALSE(reported);
}

// On a full disk the capture fails, and the picture taken before is still there, whole.
TEST_F(CaptureTest, ACaptureOnAFullDiskFailsAndLeavesTheEarlierFileWhole) {
    openVideo({320, 200});
    scene_->addChild(solidSprite(kRed, {480, 320}, {480, 320}));
    std::filesystem::path folder = tempFile("full");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string path = (folder / "capture.png").string();
    Director::instance().drawFrame();
    ASSERT_TRUE(video_->renderer().savePng(path));
    auto earlier = std::filesystem::file_size(path);
    scene_->addChild(solidSprite(kBlue, {200, 200}, {200, 200}));
    bool reported = true;
    {
        FileSizeLimit full(64);
        Director::instance().captureScreen(path, [&](bool ok, const std::string&) { reported = ok; });
        Director::instance().stepFrame();
        Director::instance().stepFrame();
    }
    EXPECT_FALSE(reported);
    EXPECT_EQ(std::filesystem::file_size(path), earlier);
    EXPECT_EQ(Picture(path).at(160, 100), kRed);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "a part is left behind";
    std::filesystem::remove_all(folder);
}

TEST_F(CaptureTest, HeadlessResizeMakesANewOutputOfThatSize) {
    openVideo({320, 200});
    scene_->addChild(solidSprite(kRed, {960, 640}, {480, 320}));
    drawAndCapture();  // the picture now has a texture of the old renderer
    video_->resize({160, 120});
    EXPECT_EQ(Director::instance().frameSize(), Size(160, 120));
    auto frame = drawAndCapture();
    EXPECT_EQ(frame->width(), 160);
    EXPECT_EQ(frame->height(), 120);
    EXPECT_EQ(frame->at(80, 60), kRed);
}

}  // namespace
}  // namespace tulip::testing
