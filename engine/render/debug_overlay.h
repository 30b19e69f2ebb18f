// Debug overlay: for every visible node of the running scene with an area, its world bounding
// box as a thin outline and its name as a small label (SDL2_ttf, DejaVu Sans), pushed over
// everything else. Install with Director::setOverlay(pushDebugOverlay). Label pictures are
// cached by name. Depends on director.h, render_queue.h, texture.h. Handles no input.
#pragma once

namespace tulip {

class RenderQueue;

// Drawn above every node and above the scene fade.
inline constexpr float kDebugOverlayZ = 2e9f;

void pushDebugOverlay(RenderQueue& queue);

}  // namespace tulip
