/*
 * Queues flat, single-colour quads in design coordinates, with y growing upwards. Both draw calls
 * go through one helper, so all their quads share a single z, and the full-screen panel pushes its
 * quads from back to front.
 */
#include "desktop/ad_panel.h"

#include <array>

#include "engine/core/render_queue.h"

namespace tulip::desktop {

namespace {

// Above every scene node, below the director's fade.
constexpr float kPanelZ = 5e8f;

// "AD" as a 5-row block font, one string per row.
constexpr std::array<const char*, 5> kLetters = {
    ".#.  ##.",
    "#.#  #.#",
    "###  #.#",
    "#.#  #.#",
    "#.#  ##.",
};

void solid(RenderQueue& queue, Rect dest, Color4 color) {
    Quad quad;
    quad.dest = dest;
    quad.color = color;
    quad.globalZ = kPanelZ;
    queue.push(quad);
}

}  // namespace

void drawAdPanel(RenderQueue& queue, Size design) {
    solid(queue, {0, 0, design.width, design.height}, {40, 40, 60, 255});
    // Sizes follow from the height alone. A 960x640 design gives blocks of 40, letters of 320x200,
    // left 320 and top 420; the light plate adds one block on each side, and the rows fill
    // downwards from y 380 to 220.
    const float block = design.height / 16;
    const float width = 8 * block, height = 5 * block;
    const float left = (design.width - width) / 2, top = (design.height + height) / 2;
    solid(queue, {left - block, top - height - block, width + 2 * block, height + 2 * block}, {230, 230, 240, 255});
    for (size_t row = 0; row < kLetters.size(); ++row)
        for (size_t column = 0; kLetters[row][column] != '\0'; ++column)
            if (kLetters[row][column] == '#')
                solid(queue, {left + column * block, top - (row + 1) * block, block, block}, {40, 40, 60, 255});
}

void drawBannerBand(RenderQueue& queue, Size design, float height) {
    solid(queue, {0, design.height - height, design.width, height}, {250, 200, 60, 255});
}

}  // namespace tulip::desktop
