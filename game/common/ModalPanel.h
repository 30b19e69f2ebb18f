// Modal panels: a panel that takes every touch while it is up (nothing under it is pressed) and
// hands its owner each press-and-release as one gesture, from where it began to where it ended;
// and the screen-wide black backdrop such a panel sits on.
// Depends on the engine's director, events and sprites.
#pragma once

#include <functional>

#include "engine/core/geometry.h"
#include "engine/core/node.h"

using GestureHandler = std::function<void(tulip::Vec2 began, tulip::Vec2 ended)>;

// The listener lives as long as the owner node.
void takeEveryTouch(tulip::Node* owner, GestureHandler onGesture);

// How much of the screen under a grown-ups' panel still shows through its backdrop.
inline constexpr int kPanelBackdropOpacity = 150;

// A black sheet over the whole design area, drawn at the panel's global z-order under its children.
void addBackdrop(tulip::Node* parent, int opacity, float globalZ);
