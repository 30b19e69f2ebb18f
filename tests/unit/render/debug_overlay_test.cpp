/*
 * Tests the debug overlay twice over one scene: first the quads it pushes into a queue, then the
 * pixels of a frame drawn with it hooked into Director. The scene has a visible sprite named "box"
 * and another named sprite whose parent is hidden, so exactly one label is expected.
 */
#include "engine/render/debug_overlay.h"

#include <algorithm>

#include "engine/core/render_queue.h"
#include "engine/render/sprite.h"
#include "render_fixture.h"

namespace tulip::testing {
namespace {

class DebugOverlayTest : public DrawingTest {
protected:
    void SetUp() override {
        openVideo({320, 200});
        auto box = Sprite::createWithTexture(solidTexture(300, 320, {0, 0, 255, 255}));
        box->setName("box");
        box->setPosition(480, 320);
        scene_->addChild(box);
        auto hidden = Node::create();
        hidden->setVisible(false);
        auto inside = Sprite::createWithTexture(solidTexture(10, 10, {0, 0, 255, 255}));
        inside->setName("inside");
        hidden->addChild(inside);
        scene_->addChild(hidden);
    }
    // A label has a texture and an outline quad has none, which is how they are told apart.
    static std::vector<Quad> labelsOf(const RenderQueue& queue) {
        std::vector<Quad> labels;
        std::copy_if(queue.quads().begin(), queue.quads().end(), std::back_inserter(labels),
                     [](const Quad& q) { return q.texture != nullptr; });
        return labels;
    }
};

TEST_F(DebugOverlayTest, LabelsVisibleNamedNodesOnlyAndKeepsTheirPictures) {
    RenderQueue first;
    pushDebugOverlay(first);
    auto labels = labelsOf(first);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].texture->path(), "box");
    for (const Quad& quad : first.quads()) EXPECT_EQ(quad.globalZ, kDebugOverlayZ);

    RenderQueue second;
    pushDebugOverlay(second);
    // The same texture in a second queue shows that the label's picture is reused, not made again
    // for each frame.
    EXPECT_EQ(labelsOf(second)[0].texture, labels[0].texture);
}

TEST_F(DebugOverlayTest, OutlinesTheWorldBoxOverTheScene) {
    Director::instance().setOverlay(pushDebugOverlay);
    auto frame = drawAndCapture();
    // Unhooked before the checks, so the overlay doesn't stay on the shared Director.
    Director::instance().setOverlay(nullptr);
    // The box spans x 330..630, y 160..480 points: pixels 110..210 across, 50..150 down.
    EXPECT_EQ(frame->at(110, 100), (Color4{0, 255, 0, 255}));
    // Pixels 210 across and 150 down are already outside, so the last ones in the box are 209 and
    // 149. The centre stays blue because the box is outlined, not filled.
    EXPECT_EQ(frame->at(209, 100), (Color4{0, 255, 0, 255}));
    EXPECT_EQ(frame->at(160, 149), (Color4{0, 255, 0, 255}));
    EXPECT_EQ(frame->at(160, 100), (Color4{0, 0, 255, 255}));
}

}  // namespace
}  // namespace tulip::testing
