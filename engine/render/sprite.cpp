/*
 * Turns a picture, and a rectangle within it, into one quad per draw. The factories and both
 * setTexture() overloads end in assign(), which replaces texture, name and rectangle together and
 * resizes the node. draw() reads that state and pushes a quad holding a bare texture pointer, so
 * the texture must outlive the use of the queue.
 */
#include "engine/render/sprite.h"

#include "engine/core/render_queue.h"
#include "engine/core/trace.h"

namespace tulip {

std::shared_ptr<Sprite> Sprite::create() {
    auto sprite = Node::create<Sprite>();
    sprite->setAnchorPoint({0.5f, 0.5f});
    return sprite;
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto sprite = create();
    sprite->assign(TextureCache::instance().get(file), file);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    auto sprite = create();
    std::string name = texture ? texture->path() : std::string();
    sprite->assign(std::move(texture), name);
    return sprite;
}

// The rectangle is in design units: a picture 200 pixels wide at density 2 gives a width of 100.
// The flip flags are kept.
void Sprite::assign(std::shared_ptr<Texture> texture, const std::string& name) {
    texture_ = std::move(texture);
    pictureName_ = texture_ ? name : std::string();
    rect_ = texture_ ? Rect(0, 0, texture_->size().width, texture_->size().height) : Rect();
    setContentSize(rect_.size);
}

void Sprite::setTexture(const std::string& file) {
    if (trace::enabled()) trace::Event("picture").str("node", name()).str("file", file).emit();
    assign(TextureCache::instance().get(file), file);
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    std::string name = texture ? texture->path() : std::string();
    assign(std::move(texture), name);
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(RenderQueue& queue, const Affine& world, float alpha) {
    if (!texture_ || alpha <= 0) return;
    Quad quad;
    quad.texture = texture_.get();
    quad.source = rect_;
    // A flip starts at the far edge and runs backwards: origin 10 and width 30 become origin 40
    // and width -30.
    if (flipX_) {
        quad.source.origin.x += quad.source.size.width;
        quad.source.size.width = -quad.source.size.width;
    }
    if (flipY_) {
        quad.source.origin.y += quad.source.size.height;
        quad.source.size.height = -quad.source.size.height;
    }
    quad.dest = {0, 0, contentSize().width, contentSize().height};
    quad.world = world;
    Color3 c = color();
    // Adding 0.5 rounds to nearest, so 0.5 gives 128; the cast does not clamp, so alpha must not
    // exceed 1.
    quad.color = {c.r, c.g, c.b, static_cast<uint8_t>(alpha * 255 + 0.5f)};
    quad.globalZ = globalZOrder();
    queue.push(quad);
}

}  // namespace tulip
