/*
 * Checks how the desktop window's keyboard stands in for a phone's keys and accelerometer.
 * keyCodeFor maps an SDL key to the game's key code, with Unknown for keys the game must not
 * receive. tiltFor turns the four held-arrow states into an acceleration sample.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "desktop/window_input.h"

namespace tulip::desktop {
namespace {

TEST(WindowKeys, EscapeIsBackAndBackspaceStaysBackspace) {
    EXPECT_EQ(keyCodeFor(SDLK_ESCAPE), KeyCode::Back);
    EXPECT_EQ(keyCodeFor(SDLK_AC_BACK), KeyCode::Back);
    EXPECT_EQ(keyCodeFor(SDLK_BACKSPACE), KeyCode::Backspace);
    EXPECT_EQ(keyCodeFor(SDLK_SPACE), KeyCode::Space);
    EXPECT_EQ(keyCodeFor(SDLK_a), KeyCode::A);
    EXPECT_EQ(keyCodeFor(SDLK_z), KeyCode::Z);
    // Arrows tilt and F1 toggles the overlay: the game sees neither as a key.
    for (SDL_Keycode key : {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_F1, SDLK_TAB})
        EXPECT_EQ(keyCodeFor(key), KeyCode::Unknown) << key;
}

TEST(WindowTilt, HeldArrowsTiltAboutAThirdOfAG) {
    struct Case {
        bool left, right, up, down;
        double x, y;
    };
    // Opposite arrows cancel out, so left and right together give 0, while two arrows on different
    // axes each add their full kArrowTilt.
    const Case cases[] = {
        {false, false, false, false, 0, 0},      {true, false, false, false, -kArrowTilt, 0},
        {false, true, false, false, kArrowTilt, 0}, {false, false, true, false, 0, kArrowTilt},
        {false, false, false, true, 0, -kArrowTilt}, {true, true, false, false, 0, 0},
        {false, true, true, false, kArrowTilt, kArrowTilt},
    };
    for (const Case& c : cases) {
        Acceleration a = tiltFor(c.left, c.right, c.up, c.down);
        EXPECT_DOUBLE_EQ(a.x, c.x);
        EXPECT_DOUBLE_EQ(a.y, c.y);
        // The sample keeps the length of 1 g: z makes up what x and y leave, so it is -1 at rest
        // and nearer to 0 when tilted. Its sign stays negative.
        EXPECT_NEAR(a.x * a.x + a.y * a.y + a.z * a.z, 1.0, 1e-12);
        EXPECT_LT(a.z, 0);
    }
}

}  // namespace
}  // namespace tulip::desktop
