// Pictures: draws a manifest picture (shape layers with fill, accent and outline, anti-aliased,
// and a short label centred on it) and writes it as PNG. One LabelFont per thread: the font
// engine is not shared between threads. Depends on shapes.h, manifest.h; SDL2, SDL2_ttf, SDL2_image.
#pragma once

#include <string>

#include "tools/assetgen/manifest.h"

typedef struct _TTF_Font TTF_Font;

namespace assetgen {

class LabelFont {
public:
    explicit LabelFont(const std::string& file);
    ~LabelFont();
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;
    bool ok() const { return font_ != nullptr; }
    TTF_Font* font() const { return font_; }

private:
    TTF_Font* font_ = nullptr;
};

// Drawn at `density` pixels per design unit. False with a reason when it cannot be drawn or written.
bool writePicture(const PictureSpec& spec, int density, LabelFont& font, const std::string& path, std::string& error);

}  // namespace assetgen
