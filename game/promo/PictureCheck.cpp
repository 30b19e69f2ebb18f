/*
 * Decides from a PNG's chunk layout alone whether a picture may be used. The file variant limits
 * the size before loading the bytes and passes them to the in-memory check, which walks from the
 * signature through the chunks until IEND.
 */
#include "game/promo/PictureCheck.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace picture_check {

namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr size_t kChunkOverhead = 12;  // length, type, CRC
constexpr size_t kHeaderLength = 13;
// Larger files are not pictures the promotion could have meant (the downloader caps them too).
constexpr std::uintmax_t kMaxFileBytes = 16 << 20;

// Putting the bytes together by hand makes the result independent of the machine's byte order: 00
// 00 01 90 gives 400. The caller must make sure that four bytes are there.
uint32_t bigEndian32(std::string_view bytes, size_t at) {
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

bool sideFits(uint32_t side, int minimum) {
    // A minimum of zero or less counts as 1, so an empty side is refused.
    return side >= static_cast<uint32_t>(minimum > 0 ? minimum : 1) && side <= static_cast<uint32_t>(kMaxSide);
}

}  // namespace

bool isUsablePng(std::string_view bytes, PictureSize minimum) {
    if (bytes.substr(0, kSignature.size()) != kSignature) return false;
    size_t at = kSignature.size();
    bool first = true;
    while (bytes.size() - at >= kChunkOverhead) {
        uint32_t length = bigEndian32(bytes, at);
        std::string_view type = bytes.substr(at + 4, 4);
        // The loop condition keeps this subtraction from wrapping. With 50 bytes left, a chunk may
        // claim at most 38 bytes of data.
        if (length > bytes.size() - at - kChunkOverhead) return false;
        if (first) {
            if (type != "IHDR" || length != kHeaderLength) return false;
            if (!sideFits(bigEndian32(bytes, at + 8), minimum.width) ||
                !sideFits(bigEndian32(bytes, at + 12), minimum.height))
                return false;
            first = false;
        } else if (type == "IEND") {
            return true;
        }
        at += kChunkOverhead + length;
    }
    return false;
}

bool isUsablePngFile(const std::string& path, PictureSize minimum) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileBytes) return false;
    std::ifstream file(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return false;
    return isUsablePng(bytes, minimum);
}

}  // namespace picture_check
