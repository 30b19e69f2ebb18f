// Sprite: a node that shows a picture (or part of it: the texture rectangle), tinted by its
// colour and drawn with its cascaded opacity. Its content size is the rectangle's size.
// Setting a picture from a file on an existing sprite is traced as "picture".
// Depends on node.h, texture.h.
#pragma once

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/render/texture.h"

namespace tulip {

class Sprite : public Node {
public:
    // A missing picture gives an empty sprite (never nothing), so layouts keep their shape.
    static std::shared_ptr<Sprite> create(const std::string& file);
    static std::shared_ptr<Sprite> create();
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);
    const char* typeName() const override { return "Sprite"; }

    // The picture file replaces the current one at its full size; traced.
    void setTexture(const std::string& file);
    void setTexture(std::shared_ptr<Texture> texture);
    const Texture* texture() const { return texture_.get(); }
    // The name the picture was set from ("" for none).
    const std::string& pictureName() const { return pictureName_; }
    // Pixels of the picture, origin top left.
    void setTextureRect(const Rect& rect);
    const Rect& textureRect() const { return rect_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }

    void draw(RenderQueue& queue, const Affine& world, float alpha) override;

protected:
    // Shows a picture without tracing it: for sprites that switch pictures themselves (pressed
    // buttons, skins made from a layout).
    void assign(std::shared_ptr<Texture> texture, const std::string& name);

private:

    std::shared_ptr<Texture> texture_;
    std::string pictureName_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace tulip
