/*
 * Draws the part of a sprite's picture that matches a percentage. spanOf works out the visible
 * stretch of each axis, and draw cuts the same fractions from the bar's rectangle and from the
 * picture, so the image is revealed rather than squeezed. The sprite lends its texture, colour and
 * opacity; position comes from the bar.
 */
#include "engine/render/progress_bar.h"

#include <algorithm>

#include "engine/core/render_queue.h"

namespace tulip {

namespace {

// The shown part of one axis, as fractions of the picture: `extent` long, grown from `midpoint`.
struct Span {
    float start, extent;
};

Span spanOf(float midpoint, float rate, float fraction) {
    // Rate 0 shows the whole axis at any percentage; rate 1 follows the fraction. With midpoint
    // 0.5, rate 1 and fraction 0.4 the extent is 0.4 and the start 0.3, leaving equal gaps at both
    // ends.
    float extent = std::clamp(1 - rate + rate * fraction, 0.0f, 1.0f);
    return {std::clamp(midpoint, 0.0f, 1.0f) * (1 - extent), extent};
}

}  // namespace

std::shared_ptr<ProgressBar> ProgressBar::create(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return nullptr;
    auto bar = Node::create<ProgressBar>();
    bar->setAnchorPoint({0.5f, 0.5f});
    // Copied once: resizing the sprite later does not resize the bar.
    bar->setContentSize(sprite->contentSize());
    bar->sprite_ = std::move(sprite);
    return bar;
}

void ProgressBar::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressBar::draw(RenderQueue& queue, const Affine& world, float alpha) {
    const Texture* texture = sprite_->texture();
    float shownAlpha = alpha * (sprite_->opacity() / 255.0f);
    if (!texture || shownAlpha <= 0 || percentage_ <= 0) return;
    float fraction = percentage_ / 100;
    Span x = spanOf(midpoint_.x, rate_.x, fraction);
    Span y = spanOf(midpoint_.y, rate_.y, fraction);
    if (x.extent <= 0 || y.extent <= 0) return;
    Size size = contentSize();
    const Rect& picture = sprite_->textureRect();
    Quad quad;
    quad.texture = texture;
    quad.dest = {x.start * size.width, y.start * size.height, x.extent * size.width, y.extent * size.height};
    // Texture rows run top down, the bar's y bottom up.
    quad.source = {picture.minX() + x.start * picture.size.width,
                   picture.minY() + (1 - y.start - y.extent) * picture.size.height,
                   x.extent * picture.size.width, y.extent * picture.size.height};
    quad.world = world;
    Color3 c = sprite_->color();
    quad.color = {c.r, c.g, c.b, static_cast<uint8_t>(shownAlpha * 255 + 0.5f)};
    quad.globalZ = globalZOrder();
    queue.push(quad);
}

}  // namespace tulip
