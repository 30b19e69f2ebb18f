// A downloaded promotion picture is only used when it is a whole PNG of a size the game can
// cut its tiles from: the signature, an IHDR first, chunks that stay inside the file up to IEND,
// and width and height within bounds (so a tiny file cannot unpack into a huge picture).
// Reads the file's bytes only; does not decode the image data. Depends on the C++ library.
#pragma once

#include <string>
#include <string_view>

namespace picture_check {

inline constexpr int kMaxSide = 4096;

struct PictureSize {
    int width = 0;
    int height = 0;
};

// True when the bytes are such a PNG with each side between the minimum and kMaxSide.
bool isUsablePng(std::string_view bytes, PictureSize minimum);
bool isUsablePngFile(const std::string& path, PictureSize minimum);

}  // namespace picture_check
