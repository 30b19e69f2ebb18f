/*
 * Draws a picture into a buffer of floating-point pixels and saves it as PNG. writePicture runs
 * the steps in a fixed order: drawShape paints the layers, drawLabel puts the text over them, and
 * the finished buffer is turned into bytes for SDL. Both drawing steps blend through paintOver, so
 * what is painted later lies on top. Sizes in the spec are design units and are multiplied by
 * density before any pixel is touched.
 */
#include "tools/assetgen/picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tools/assetgen/shapes.h"

namespace assetgen {
namespace {

// Starts fully transparent, which is the background of each picture.
struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;  // straight alpha, 0..1
};

// Paints a colour with the given coverage over a pixel.
void paintOver(Pixel& under, Colour c, float coverage) {
    float sa = c.a / 255.f * coverage;
    // Leaving early also keeps a below from being 0, which would divide 0 by 0 on an empty pixel.
    if (sa <= 0) return;
    float a = sa + under.a * (1 - sa);
    auto mix = [&](float s, float d) { return (s / 255.f * sa + d * under.a * (1 - sa)) / a; };
    under = {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), a};
}

// Expects pixels, negative inside the shape. An edge through the pixel's centre (0) gives one
// half, 0.5 outside gives 0 and 0.5 inside gives 1.
float coverageOf(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

void drawShape(const PictureSpec& spec, int density, std::vector<Pixel>& pixels) {
    const int w = spec.width * density, h = spec.height * density;
    const bool outlined = spec.outline.a > 0;
    // A 22nd of the shorter side, held between 1.5 and 5 units: a 66x100 picture gets 3 units,
    // which is 6 pixels at density 2.
    const float outline =
        outlined ? std::clamp(std::min(spec.width, spec.height) / 22.f, 1.5f, 5.f) * static_cast<float>(density) : 0.f;
    auto layers = makeShapeInside(spec.shape, w / 2.f, h / 2.f);
    for (const auto& layer : layers) {
        Colour fill = layer.paint == Paint::Fill ? spec.fill : spec.accent;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Samples the pixel's centre, with the origin in the middle of the picture and y
                // turned to point up as the shapes expect.
                float d = layer.distance({x + 0.5f - w / 2.f, h / 2.f - (y + 0.5f)});
                if (d > 1) continue;
                Pixel& pixel = pixels[static_cast<size_t>(y) * w + x];
                // The outline colour covers the whole layer and the fill, pulled in by the
                // outline's width, goes on top. The line therefore lies inside the shape's edge,
                // and a transparent fill shows the outline colour throughout.
                if (outlined) paintOver(pixel, spec.outline, coverageOf(d));
                paintOver(pixel, fill, coverageOf(d + outline));
            }
        }
    }
}

Colour labelColour(Colour fill) {
    float luminance = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    // Dark text on light or mostly transparent fills: pure yellow has a luminance of about 226 and
    // gets dark text, pure blue about 29 and gets white.
    if (fill.a < 128 || luminance > 150) return {40, 30, 50, 255};
    return {255, 255, 255, 255};
}

bool drawLabel(const PictureSpec& spec, int density, LabelFont& font, std::vector<Pixel>& pixels, std::string& error) {
    if (spec.label.empty()) return true;
    const int w = spec.width * density, h = spec.height * density;
    int size = std::clamp(static_cast<int>(spec.height * 0.42f), 6, 72) * density;
    int textW = 0, textH = 0;
    // Shrinks the text until it takes at most nine tenths of the width or reaches 6 units; text
    // still too wide then is clipped below.
    for (;; --size) {
        TTF_SetFontSize(font.font(), size);
        TTF_SizeUTF8(font.font(), spec.label.c_str(), &textW, &textH);
        if (size <= 6 * density || textW <= w * 0.9f) break;
    }
    Colour c = labelColour(spec.fill);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rendered(
        TTF_RenderUTF8_Blended(font.font(), spec.label.c_str(), SDL_Color{c.r, c.g, c.b, 255}), SDL_FreeSurface);
    if (!rendered) {
        error = std::string("label: ") + TTF_GetError();
        return false;
    }
    // Fixes the byte order to red, green, blue, alpha, which the reads from p rely on.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> text(
        SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!text) {
        error = std::string("label: ") + SDL_GetError();
        return false;
    }
    int left = (w - text->w) / 2, top = (h - text->h) / 2;
    for (int y = 0; y < text->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(text->pixels) + static_cast<size_t>(y) * text->pitch;
        for (int x = 0; x < text->w; ++x) {
            int px = left + x, py = top + y;
            if (px < 0 || py < 0 || px >= w || py >= h) continue;
            const uint8_t* p = row + 4 * x;
            paintOver(pixels[static_cast<size_t>(py) * w + px], {p[0], p[1], p[2], p[3]}, 1);
        }
    }
    return true;
}

// Adding 0.5 rounds to the nearest byte instead of cutting down; 0.5 becomes 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v * 255.f + 0.5f, 0.f, 255.f)); }

}  // namespace

// SDL_ttf must be initialised first. The size of 32 is only a start, as drawLabel sets its own; on
// failure ok() is false.
LabelFont::LabelFont(const std::string& file) : font_(TTF_OpenFont(file.c_str(), 32)) {}

LabelFont::~LabelFont() {
    if (font_) TTF_CloseFont(font_);
}

bool writePicture(const PictureSpec& spec, int density, LabelFont& font, const std::string& path, std::string& error) {
    const int w = spec.width * density, h = spec.height * density;
    std::vector<Pixel> pixels(static_cast<size_t>(w) * h);
    drawShape(spec, density, pixels);
    if (!drawLabel(spec, density, font, pixels, error)) return false;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    for (int y = 0; y < h; ++y) {
        uint8_t* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const Pixel& p = pixels[static_cast<size_t>(y) * w + x];
            uint8_t* out = row + 4 * x;
            out[0] = toByte(p.r);
            out[1] = toByte(p.g);
            out[2] = toByte(p.b);
            out[3] = toByte(p.a);
        }
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        error = std::string("cannot write: ") + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace assetgen
