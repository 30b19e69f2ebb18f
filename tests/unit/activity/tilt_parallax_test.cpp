// The layout's parallax under tilt: each axis moves to centre + a x 30 only while the shift stays
// within 10 points and the layout is strictly inside the 20-point window around the centre.
#include <gtest/gtest.h>

#include "game/scenes/activity/ActivityScene.h"

namespace {

struct TiltCase {
    const char* what;
    tulip::Vec2 before;
    double ax, ay;
    tulip::Vec2 after;
};

const TiltCase kCases[] = {
    {"at rest a small tilt shifts both axes", {480, 320}, 0.1, -0.2, {483, 314}},
    {"no tilt centres a shifted layout", {485, 316}, 0, 0, {480, 320}},
    {"exactly 10 points is still allowed", {480, 320}, 1.0 / 3.0, -1.0 / 3.0, {490, 310}},
    {"a full tilt on x leaves x, still moves y", {480, 320}, 0.5, 0.1, {480, 323}},
    {"a full tilt on y leaves y, still moves x", {480, 320}, -0.1, -0.9, {477, 320}},
    {"a full tilt on both changes nothing", {484, 322}, 1, -1, {484, 322}},
    {"x on the window's edge never moves", {490, 320}, 0.1, 0.1, {490, 323}},
    {"y on the window's edge never moves", {480, 310}, 0.1, 0.1, {483, 310}},
    {"a layout at the origin never moves", {0, 0}, 0.2, 0.2, {0, 0}},
    {"just inside the window moves", {470.5f, 329.5f}, 0, 0, {480, 320}},
};

TEST(TiltParallax, MovesOnlyInsideTheWindowAndWithinTenPoints) {
    for (const TiltCase& c : kCases) {
        tulip::Vec2 got = tiltParallax(c.before, c.ax, c.ay);
        EXPECT_FLOAT_EQ(got.x, c.after.x) << c.what;
        EXPECT_FLOAT_EQ(got.y, c.after.y) << c.what;
    }
}

}  // namespace
