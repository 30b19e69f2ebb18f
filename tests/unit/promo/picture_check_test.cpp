// Only a whole PNG of a usable size counts as a downloaded promotion picture.
#include <gtest/gtest.h>

#include <string>

#include "game/promo/PictureCheck.h"

namespace {

using picture_check::isUsablePng;

// Most significant byte first, as PNG stores its numbers: 400 is 0x190 and becomes 00 00 01 90.
std::string bigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The length covers the data alone, not type or CRC. The CRC is four zero bytes, and pictures
// built this way are expected to pass, so the check can't depend on it.
std::string chunk(const std::string& type, const std::string& data) {
    return bigEndian(static_cast<uint32_t>(data.size())) + type + data + std::string(4, '\0');
}

std::string png(uint32_t width, uint32_t height) {
    // The explicit length 5 keeps the zero bytes, at which a plain C string would end. With the
    // two sizes the header data is 13 bytes.
    std::string header = bigEndian(width) + bigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", "xyz") + chunk("IEND", "");
}

TEST(PictureCheck, WholePngsOfAUsableSizePass) {
    const picture_check::PictureSize sheet{400, 400};
    struct Case {
        std::string bytes;
        bool usable;
        const char* what;
    };
    // The closing IEND chunk is 12 bytes, so dropping 6 takes its CRC and half of its type. The
    // first 20 bytes end just after the width.
    std::string whole = png(400, 400);
    const Case cases[] = {
        {whole, true, "the exit sheet"},
        {png(4096, 400), true, "the largest side"},
        {png(399, 400), false, "too narrow to cut the tiles"},
        {png(400, 4097), false, "too large to unpack"},
        {png(0, 0), false, "empty"},
        {whole.substr(0, whole.size() - 6), false, "cut off before IEND"},
        {whole.substr(0, 20), false, "cut off in the header"},
        {"<html>not found</html>", false, "not a PNG"},
        {"", false, "nothing"},
        {std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IDAT", "x") + chunk("IEND", ""), false, "no IHDR first"},
        {std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(0xFFFFFFF0u) + "IHDR", false, "a chunk longer than the file"},
    };
    for (const Case& c : cases) EXPECT_EQ(isUsablePng(c.bytes, sheet), c.usable) << c.what;
}

TEST(PictureCheck, AMissingFileIsNotUsable) {
    // The least size is 1 x 1, so only the missing file can be the reason for the refusal.
    EXPECT_FALSE(picture_check::isUsablePngFile("/nonexistent/promo.png", {1, 1}));
}

}  // namespace
