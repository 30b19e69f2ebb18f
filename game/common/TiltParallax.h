// The tilt parallax of a scene's backdrop: the position after a tilt of the device. Each axis
// shifts by a x 30 points around the centre, only while the shift stays within 10 points and the
// backdrop is strictly within 10 points of the centre; otherwise that axis keeps its place.
// Depends on the engine's geometry.
#pragma once

#include "engine/core/geometry.h"

inline constexpr tulip::Vec2 kTiltCentre{480, 320};

tulip::Vec2 tiltParallax(tulip::Vec2 position, double ax, double ay);
