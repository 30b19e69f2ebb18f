// A PNG file's size read from its header alone, which is what a scene is laid out with before
// the pixels decode: a file that is not plainly a PNG must say so, never give a made-up size.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/picture_decoder.h"
#include "render_fixture.h"

namespace tulip::testing {
namespace {

// Makes a real PNG by saving a surface through SDL_image and reading the file back, so the cases
// start from an encoder's own header. The file is removed before the bytes are returned.
std::vector<char> pngBytes(int width, int height) {
    std::string path = tempFile("source.png");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);
    return bytes;
}

// PNG stores its numbers with the highest byte first: 0x7fffffff becomes 7f ff ff ff. The four
// bytes from `at` must already exist, as nothing is added to the vector.
void setBigEndian(std::vector<char>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

TEST(PngSizeTest, TheHeaderGivesTheSizeOrTheFileIsNotTakenForAPicture) {
    // Width and height differ so that a reader that swaps them is caught.
    const std::vector<char> whole = pngBytes(3, 5);
    struct Case {
        const char* what;
        std::vector<char> bytes;
        bool readable;
    };
    // Each case damages its own copy, so the changes never add up.
    auto changed = [&](auto change) {
        std::vector<char> bytes = whole;
        change(bytes);
        return bytes;
    };
    // The signature takes bytes 0 to 7, the first chunk's length 8 to 11, its type 12 to 15, the
    // width 16 to 19 and the height 20 to 23. That makes 24 bytes enough and 23 too few. The words
    // are 24 bytes long as well, so their content and not their length must get them refused.
    const Case cases[] = {
        {"a whole file", whole, true},
        {"the header without its pixels", {whole.begin(), whole.begin() + 24}, true},
        {"cut inside the header", {whole.begin(), whole.begin() + 23}, false},
        {"an empty file", {}, false},
        {"words", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', ' ', 'a', 't', ' ', 'a', 'l', 'l',
                   ',', ' ', 'n', 'o'}, false},
        {"another first chunk", changed([](auto& b) { b[12] = 'X'; }), false},
        {"a damaged signature", changed([](auto& b) { b[1] = 'Q'; }), false},
        {"no width", changed([](auto& b) { setBigEndian(b, 16, 0); }), false},
        {"no height", changed([](auto& b) { setBigEndian(b, 20, 0); }), false},
        {"a width past any screen", changed([](auto& b) { setBigEndian(b, 16, 0x7fffffff); }), false},
    };
    std::string path = tempFile("picture.png");
    for (const Case& c : cases) {
        // Truncating matters because the cases share one path: a short case must not keep the tail
        // of a longer one.
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
        int width = -1, height = -1;
        EXPECT_EQ(readPngSize(path, width, height), c.readable) << c.what;
        if (c.readable) {
            EXPECT_EQ(width, 3) << c.what;
            EXPECT_EQ(height, 5) << c.what;
        }
    }
    std::filesystem::remove(path);
    int width = -1, height = -1;
    EXPECT_FALSE(readPngSize(path, width, height)) << "a missing file";
}

}  // namespace
}  // namespace tulip::testing
