/*
 * Works out each axis on its own, from the centre rather than from the current place, so repeated
 * readings do not add up.
 */
#include "game/common/TiltParallax.h"

#include <cmath>

namespace {

constexpr double kTiltPoints = 30;
constexpr double kTiltLimit = 10;

float tiltAxis(float current, float centre, double acceleration) {
    double shift = acceleration * kTiltPoints;
    // An acceleration of 0.2 shifts by 6, so x becomes 480 + 6 = 486; 0.4 would shift by 12, past
    // the limit, and x stays.
    if (std::fabs(shift) > kTiltLimit) return current;
    if (!(current > centre - kTiltLimit && current < centre + kTiltLimit)) return current;
    return static_cast<float>(centre + shift);
}

}  // namespace

tulip::Vec2 tiltParallax(tulip::Vec2 position, double ax, double ay) {
    position.x = tiltAxis(position.x, kTiltCentre.x, ax);
    position.y = tiltAxis(position.y, kTiltCentre.y, ay);
    return position;
}
