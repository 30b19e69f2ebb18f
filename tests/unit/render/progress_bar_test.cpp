/*
 * Checks which part of a picture a progress bar shows for a given midpoint, change rate and
 * percentage. The first test draws bars straight into a RenderQueue and compares the quad's
 * destination and source rectangles, without a video output. The second draws a bar through the
 * renderer and looks at pixels on both sides of the filled edge.
 */
#include "engine/render/progress_bar.h"

#include "engine/core/render_queue.h"
#include "render_fixture.h"

namespace tulip::testing {
namespace {

struct BarCase {
    Vec2 midpoint, rate;
    float percentage;
    Rect dest, source;  // expected; an empty dest: nothing drawn
};

// The case is passed along only to name its midpoint and percentage when a number is off.
void expectNear(const Rect& actual, const Rect& expected, const BarCase& c) {
    const float got[] = {actual.origin.x, actual.origin.y, actual.size.width, actual.size.height};
    const float want[] = {expected.origin.x, expected.origin.y, expected.size.width, expected.size.height};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], want[i], 1e-3) << "midpoint " << c.midpoint.x << "," << c.midpoint.y << " at " << c.percentage;
}

// A 100 x 80 picture. Source rows run top down, dest rows bottom up.
TEST(ProgressBar, ShowsThePartGrownFromTheMidpointAlongTheRate) {
    // At 25 percent from the bottom the bar is 80 * 0.25 = 20 high and starts at dest row 0; in
    // the source, counted from the top, the same strip starts at 80 - 20 = 60. From the centre at
    // 50 percent both sides halve to 50 x 40, which leaves margins of 25 and 20.
    const BarCase cases[] = {
        {{0, 0.5f}, {1, 0}, 50, {0, 0, 50, 80}, {0, 0, 50, 80}},         // left to right
        {{1, 0.5f}, {1, 0}, 30, {70, 0, 30, 80}, {70, 0, 30, 80}},       // right to left
        {{0.5f, 0}, {0, 1}, 25, {0, 0, 100, 20}, {0, 60, 100, 20}},      // bottom up
        {{0.5f, 0.5f}, {1, 1}, 50, {25, 20, 50, 40}, {25, 20, 50, 40}},  // from the centre
        {{0, 0.5f}, {1, 0}, 150, {0, 0, 100, 80}, {0, 0, 100, 80}},      // clamped to full
        {{0, 0.5f}, {1, 0}, -5, {}, {}},                                 // clamped to empty
    };
    auto picture = solidTexture(100, 80, {255, 0, 0, 255});
    for (const BarCase& c : cases) {
        auto bar = ProgressBar::create(Sprite::createWithTexture(picture));
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        EXPECT_GE(bar->percentage(), 0);
        EXPECT_LE(bar->percentage(), 100);
        RenderQueue queue;
        // The identity transform keeps the quad in the bar's own coordinates, so it compares
        // directly with the table.
        bar->draw(queue, Affine::identity(), 1);
        if (c.dest.size.width == 0) {
            EXPECT_TRUE(queue.quads().empty()) << c.percentage;
            continue;
        }
        ASSERT_EQ(queue.quads().size(), 1u);
        expectNear(queue.quads()[0].dest, c.dest, c);
        expectNear(queue.quads()[0].source, c.source, c);
    }
}

class ProgressBarDrawing : public DrawingTest {};

// Midpoint and rate are left unset, so this also fixes the defaults: the bar fills sideways from
// its left edge.
TEST_F(ProgressBarDrawing, HalfFilledBarShowsItsLeftHalf) {
    openVideo({320, 200});
    auto bar = ProgressBar::create(Sprite::createWithTexture(solidTexture(600, 300, {0, 255, 0, 255})));
    bar->setPosition(480, 320);
    bar->setPercentage(50);
    scene_->addChild(bar);
    auto frame = drawAndCapture();
    // The bar spans x 180..780 points (60..260 pixels); its left half ends at 480 (160 px).
    EXPECT_EQ(frame->at(100, 100), (Color4{0, 255, 0, 255}));
    EXPECT_EQ(frame->at(155, 100), (Color4{0, 255, 0, 255}));
    EXPECT_EQ(frame->at(165, 100), (Color4{0, 0, 0, 255}));
    EXPECT_EQ(frame->at(250, 100), (Color4{0, 0, 0, 255}));
}

}  // namespace
}  // namespace tulip::testing
