// The plain panels the desktop draws where the phone app would show its ads: a full-screen
// interstitial panel reading "AD" and a banner band along the top edge. Solid quads only.
#pragma once

#include "engine/core/geometry.h"

namespace tulip {
class RenderQueue;
}

namespace tulip::desktop {

void drawAdPanel(RenderQueue& queue, Size design);
void drawBannerBand(RenderQueue& queue, Size design, float height);

}  // namespace tulip::desktop
