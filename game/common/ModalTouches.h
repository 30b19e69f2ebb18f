// Modal touches: a panel that takes every touch while it is up (nothing under it is pressed) and
// hands its owner each press-and-release as one gesture, from where it began to where it ended.
// Depends on the engine's director and events.
#pragma once

#include <functional>

#include "engine/core/geometry.h"
#include "engine/core/node.h"

using GestureHandler = std::function<void(tulip::Vec2 began, tulip::Vec2 ended)>;

// The listener lives as long as the owner node.
void takeEveryTouch(tulip::Node* owner, GestureHandler onGesture);
