/*
 * Draws a one-pixel outline and a name label over the visible nodes of the running scene. The
 * builder walks the tree from the scene, multiplying transforms on the way down, and pushes quads
 * that share one overlay depth into the render queue. Label textures come from a cache that
 * outlives the frame, so a name is rendered once; quads hold plain pointers into that cache.
 */
#include "engine/render/debug_overlay.h"

#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/render_queue.h"
#include "engine/core/scene.h"
#include "engine/render/texture.h"

namespace tulip {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kFontPixels = 12;
constexpr Color4 kOutline{0, 255, 0, 255};
constexpr Color4 kLabelBacking{0, 0, 0, 160};

// Name labels rendered once and kept for the life of the program.
class Labels {
public:
    // Textures and the font are released before SDL_ttf shuts down, as a font must not be closed
    // after TTF_Quit.
    ~Labels() {
        pictures_.clear();
        if (font_) TTF_CloseFont(font_);
        if (initialised_) TTF_Quit();
    }
    const Texture* picture(const std::string& name) {
        if (auto it = pictures_.find(name); it != pictures_.end()) return it->second.get();
        TTF_Font* font = this->font();
        std::shared_ptr<Texture> picture;
        if (font) picture = Texture::fromSurface(TTF_RenderUTF8_Blended(font, name.c_str(), {255, 255, 255, 255}), name);
        // A null picture is cached too, so a name that cannot be drawn is not tried again every
        // frame.
        pictures_[name] = picture;
        return picture.get();
    }

private:
    // Opens the font on first use and tries only once. After a failure it keeps returning null, so
    // the log gets one line and the outlines are still drawn without labels.
    TTF_Font* font() {
        if (tried_) return font_;
        tried_ = true;
        initialised_ = TTF_Init() == 0;
        if (initialised_) font_ = TTF_OpenFont(kFontPath, kFontPixels);
        if (!font_) log("debug overlay: no font %s: %s", kFontPath, TTF_GetError());
        return font_;
    }

    bool tried_ = false;
    bool initialised_ = false;
    TTF_Font* font_ = nullptr;
    std::unordered_map<std::string, std::shared_ptr<Texture>> pictures_;
};

Labels& labels() {
    static Labels cache;
    return cache;
}

class OverlayBuilder {
public:
    explicit OverlayBuilder(RenderQueue& queue) : queue_(queue) {
        // A design width of 480 shown on a frame 960 wide gives 0.5 design points per pixel.
        Director& director = Director::instance();
        // One output pixel in design points, so outlines and labels keep their pixel size.
        pixel_ = {director.designSize().width / director.frameSize().width,
                  director.designSize().height / director.frameSize().height};
    }

    void visit(const Node& node, const Affine& parentWorld) {
        // An invisible node hides its whole subtree. A node without area gets no box, but its
        // children are still visited, since grouping nodes may have no size.
        if (!node.isVisible()) return;
        Affine world = parentWorld * node.nodeToParentTransform();
        Size size = node.contentSize();
        if (size.width > 0 && size.height > 0) {
            Rect box = world.applyToRect({0, 0, size.width, size.height});
            outline(box);
            if (!node.name().empty()) label(node.name(), box);
        }
        for (const Node* child : node.sortedChildren()) visit(*child, world);
    }

private:
    void solid(const Rect& rect, Color4 color) {
        Quad quad;
        quad.dest = rect;
        quad.color = color;
        quad.globalZ = kDebugOverlayZ;
        queue_.push(quad);
    }

    // Four strips lie inside the box edges; subtracting the thickness at the far edges keeps them
    // from spilling out by a pixel.
    void outline(const Rect& box) {
        float w = pixel_.width, h = pixel_.height;
        solid({box.minX(), box.minY(), box.size.width, h}, kOutline);
        solid({box.minX(), box.maxY() - h, box.size.width, h}, kOutline);
        solid({box.minX(), box.minY(), w, box.size.height}, kOutline);
        solid({box.maxX() - w, box.minY(), w, box.size.height}, kOutline);
    }

    void label(const std::string& name, const Rect& box) {
        const Texture* picture = labels().picture(name);
        if (!picture) return;
        // Texture pixels are scaled to design points, so the text appears at its rendered size
        // whatever the design resolution.
        Size size{static_cast<float>(picture->width()) * pixel_.width, static_cast<float>(picture->height()) * pixel_.height};
        // Placed two pixels in from the left edge and one pixel short of the maxY edge, just
        // inside the outline.
        Rect where{box.minX() + 2 * pixel_.width, box.maxY() - size.height - pixel_.height, size.width, size.height};
        // The backing is pushed before the text because both carry the same depth.
        solid(where, kLabelBacking);
        Quad quad;
        quad.texture = picture;
        quad.source = {0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())};
        quad.dest = where;
        quad.globalZ = kDebugOverlayZ;
        queue_.push(quad);
    }

    RenderQueue& queue_;
    Size pixel_;
};

}  // namespace

void pushDebugOverlay(RenderQueue& queue) {
    Scene* scene = Director::instance().runningScene();
    // Without a running scene nothing is pushed. The identity transform makes the scene's own
    // transform the first one applied.
    if (scene) OverlayBuilder(queue).visit(*scene, Affine::identity());
}

}  // namespace tulip
