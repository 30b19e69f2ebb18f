#include "engine/render/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/render/png_file.h"
#include "engine/render/texture.h"

namespace tulip {

// What a texture keeps for this backend: the SDL texture and who made it, so the renderer can
// release every texture it made before the SDL renderer goes away.
struct SdlRenderer::Handle {
    SDL_Texture* texture;
    SdlRenderer* owner;
    const Texture* picture;
    bool opaque;  // every pixel has full alpha: drawn at full opacity it needs no blending
};

namespace {

// The side of the tiles a large picture is drawn in by the software renderer, in pixels.
constexpr float kSoftwareTile = 256;

// The tiles of one quad: at most this many a side (only those that reach the output are made),
// and at most kMaxTiles drawn.
constexpr double kMaxTilesASide = 1 << 24;
constexpr double kMaxTiles = 4096;
// How far beyond the output a drawn quad may still reach, in pixels.
constexpr double kClipMargin = 1;

// The number of tiles along an edge from one corner to another.
double tilesAlong(Vec2 from, Vec2 to) {
    double length = std::hypot(static_cast<double>(to.x - from.x), static_cast<double>(to.y - from.y));
    return std::clamp(std::ceil(length / kSoftwareTile), 1.0, kMaxTilesASide);
}

}  // namespace

std::optional<SdlRenderer::Span> SdlRenderer::visibleSpan(const Vec2 (&p)[4], Size pixels) {
    // The quad is p[0] + a (p[1] - p[0]) + b (p[3] - p[0]) for a and b in 0..1; the output's
    // corners in those terms bound the part that can show.
    double e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;
    double e2x = p[3].x - p[0].x, e2y = p[3].y - p[0].y;
    double det = e1x * e2y - e1y * e2x;
    if (!std::isfinite(det) || det == 0 || !std::isfinite(p[0].x) || !std::isfinite(p[0].y)) return std::nullopt;
    Span span{1, 0, 1, 0};
    for (double x : {-kClipMargin, pixels.width + kClipMargin}) {
        for (double y : {-kClipMargin, pixels.height + kClipMargin}) {
            double dx = x - p[0].x, dy = y - p[0].y;
            double a = (dx * e2y - dy * e2x) / det, b = (e1x * dy - e1y * dx) / det;
            span = {std::min(span.a0, a), std::max(span.a1, a), std::min(span.b0, b), std::max(span.b1, b)};
        }
    }
    span = {std::max(span.a0, 0.0), std::min(span.a1, 1.0), std::max(span.b0, 0.0), std::min(span.b1, 1.0)};
    if (!(span.a0 < span.a1 && span.b0 < span.b1)) return std::nullopt;
    return span;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool presents) : presents_(presents) { attach(renderer); }

SdlRenderer::~SdlRenderer() { releaseAllTextures(); }

void SdlRenderer::attach(SDL_Renderer* renderer) {
    releaseAllTextures();
    renderer_ = renderer;
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void SdlRenderer::releaseHandle(void* opaque) {
    auto* handle = static_cast<Handle*>(opaque);
    auto& handles = handle->owner->handles_;
    handles.erase(std::remove(handles.begin(), handles.end(), handle), handles.end());
    if (handle->texture) SDL_DestroyTexture(handle->texture);
    delete handle;
}

void SdlRenderer::releaseAllTextures() {
    // Each release removes its handle from the list.
    while (!handles_.empty()) handles_.back()->picture->setBackendHandle(nullptr, nullptr);
}

SDL_Texture* SdlRenderer::textureFor(const Texture& picture) {
    Handle* handle = handleFor(picture);
    return handle ? handle->texture : nullptr;
}

SdlRenderer::Handle* SdlRenderer::handleFor(const Texture& picture) {
    if (auto* handle = static_cast<Handle*>(picture.backendHandle()); handle && handle->owner == this)
        return handle;
    SDL_Surface* pixels = picture.surface();
    if (!pixels) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, pixels);
    // A picture the renderer refuses is kept without a texture, so it is reported once.
    if (texture)
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    else
        log("renderer: cannot make a texture of %s: %s", picture.path().c_str(), SDL_GetError());
    auto* handle = new Handle{texture, this, &picture, picture.isOpaque()};
    picture.setBackendHandle(handle, &SdlRenderer::releaseHandle);
    handles_.push_back(handle);
    return handle;
}

Vec2 SdlRenderer::designToPixel(Vec2 design, Size designSize, Size pixels) {
    return {design.x * pixels.width / designSize.width,
            pixels.height - design.y * pixels.height / designSize.height};
}

Size SdlRenderer::pixelSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::setPixelSize(Size) {}

void SdlRenderer::render(const RenderQueue& queue) {
    lastFrame_ = queue.quads();
    draw(lastFrame_);
}

void SdlRenderer::prepare(const RenderQueue& queue, double seconds) {
    Uint64 start = SDL_GetPerformanceCounter();
    auto elapsed = [start] {
        return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
    };
    for (const Quad& quad : queue.quads()) {
        if (elapsed() >= seconds) return;
        if (quad.texture && quad.texture->isDecoded()) handleFor(*quad.texture);
    }
}

void SdlRenderer::draw(const std::vector<Quad>& quads) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Size designSize = Director::instance().designSize();
    Size pixels = pixelSize();
    Batch batch;
    for (const Quad& quad : quads) {
        Batch next;
        if (quad.texture) {
            Handle* handle = handleFor(*quad.texture);
            if (!handle || !handle->texture) continue;
            next = {handle->texture, !(handle->opaque && quad.color.a == 255)};
        } else {
            next.blended = quad.color.a != 255;
        }
        if (!(next == batch)) {
            flushBatch(batch);
            batch = next;
        }
        appendQuad(quad, designSize, pixels);
    }
    flushBatch(batch);
}

void SdlRenderer::appendQuad(const Quad& quad, Size designSize, Size pixels) {
    const Rect& d = quad.dest;
    // Bottom left, bottom right, top right, top left in local points.
    const Vec2 corners[4] = {{d.minX(), d.minY()}, {d.maxX(), d.minY()}, {d.maxX(), d.maxY()}, {d.minX(), d.maxY()}};
    float u0 = 0, u1 = 0, vTop = 0, vBottom = 0;
    if (quad.texture) {
        // Source rectangles are in the texture's design units.
        float w = quad.texture->size().width;
        float h = quad.texture->size().height;
        const Rect& s = quad.source;
        u0 = s.minX() / w;
        u1 = s.maxX() / w;
        vTop = s.minY() / h;
        vBottom = s.maxY() / h;
    }
    const SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = designToPixel(quad.world.apply(corners[i]), designSize, pixels);
    std::optional<Span> shown = visibleSpan(p, pixels);
    if (!shown) return;
    // SDL's software triangles run out of precision on large textured triangles (the picture
    // shears and wraps), so a large picture goes in tiles of at most kSoftwareTile pixels a side.
    double across = 1, up = 1;
    if (software_ && quad.texture) {
        across = tilesAlong(p[0], p[1]);
        up = tilesAlong(p[0], p[3]);
    }
    // Only the tiles that reach the output are drawn, each cut to the part that shows.
    double firstI = std::floor(shown->a0 * across), lastI = std::ceil(shown->a1 * across);
    double firstJ = std::floor(shown->b0 * up), lastJ = std::ceil(shown->b1 * up);
    // A quad sheared so far that many tiles reach the output is drawn as one piece instead.
    if ((lastI - firstI) * (lastJ - firstJ) > kMaxTiles) {
        firstI = firstJ = 0;
        lastI = lastJ = across = up = 1;
    }
    auto at = [&](float a, float b) {
        Vec2 bottom{p[0].x + (p[1].x - p[0].x) * a, p[0].y + (p[1].y - p[0].y) * a};
        Vec2 top{p[3].x + (p[2].x - p[3].x) * a, p[3].y + (p[2].y - p[3].y) * a};
        return Vec2{bottom.x + (top.x - bottom.x) * b, bottom.y + (top.y - bottom.y) * b};
    };
    auto uvAt = [&](float a, float b) {
        return SDL_FPoint{u0 + (u1 - u0) * a, vBottom + (vTop - vBottom) * b};
    };
    for (double j = firstJ; j < lastJ; ++j) {
        for (double i = firstI; i < lastI; ++i) {
            float a0 = static_cast<float>(std::max(i / across, shown->a0));
            float a1 = static_cast<float>(std::min((i + 1) / across, shown->a1));
            float b0 = static_cast<float>(std::max(j / up, shown->b0));
            float b1 = static_cast<float>(std::min((j + 1) / up, shown->b1));
            Vec2 tile[4] = {at(a0, b0), at(a1, b0), at(a1, b1), at(a0, b1)};
            const SDL_FPoint tileUv[4] = {uvAt(a0, b0), uvAt(a1, b0), uvAt(a1, b1), uvAt(a0, b1)};
            appendCorners(tile, tileUv, color);
        }
    }
}

void SdlRenderer::appendCorners(Vec2 (&p)[4], const SDL_FPoint (&uv)[4], SDL_Color color) {
    // SDL's software renderer draws an axis-aligned quad as a plain copy, which loses a quarter
    // turn (local x running vertically); a thousandth of a pixel keeps it on the triangle path.
    if (software_ && p[0].x == p[1].x) p[2].x += 1e-3f;
    int first = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({{p[i].x, p[i].y}, color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
}

void SdlRenderer::flushBatch(const Batch& batch) {
    if (vertices_.empty()) return;
    // Opaque pictures are copied: no read of what lies beneath, which is most of a frame's cost.
    SDL_BlendMode mode = batch.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (batch.texture)
        SDL_SetTextureBlendMode(batch.texture, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    if (SDL_RenderGeometry(renderer_, batch.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size())) != 0)
        log("renderer: geometry not drawn: %s", SDL_GetError());
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::present() {
    if (presents_)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_);
}

bool SdlRenderer::savePng(const std::string& path) {
    draw(lastFrame_);
    Size pixels = pixelSize();
    int w = static_cast<int>(pixels.width), h = static_cast<int>(pixels.height);
    if (w <= 0 || h <= 0) return false;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!image) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image->pixels, image->pitch) == 0;
    if (!ok) log("renderer: cannot read the frame back: %s", SDL_GetError());
    if (ok) {
        std::string error = writePngFile(image, path);
        if (!error.empty()) log("renderer: %s", error.c_str());
        ok = error.empty();
    }
    SDL_FreeSurface(image);
    return ok;
}

}  // namespace tulip
