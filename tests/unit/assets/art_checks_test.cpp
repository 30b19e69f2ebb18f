// Art faults the eye misses until a child sees them: a picture that is not a whole PNG of the size
// its source gives, a drawing that runs past its own canvas (it shows cut off at the edge), and a
// placeholder shape that maps past its box (the heart cut flat on top).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "tools/assetgen/drawings.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/shapes.h"
#include "tools/assetgen/spawn.h"
#include "unit/assets/asset_set_fixture.h"

namespace tulip::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kSources = TULIP_ASSET_SOURCES;
const fs::path kArt = kSources / "art";
// Drawings meant to be cut at an edge, each with its reason: "PATH REASON...".
const fs::path kOverflowExceptions = kArt / "overflow-exceptions.txt";
constexpr int kDensity = static_cast<int>(TextureCache::kAssetDensity);

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Surface loadRgba(const fs::path& path) {
    Surface loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) return {nullptr, SDL_FreeSurface};
    return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

struct Expected {
    std::string where;  // the source that gives the size
    int width = 0, height = 0;  // pixels
};

// Every picture of the asset set and the size its source gives it.
std::map<std::string, Expected> expectedPictures(std::vector<std::string>& errors) {
    std::map<std::string, Expected> pictures;
    auto drawing = [&](const std::string& output, const fs::path& source, const std::string& where) {
        assetgen::DesignSize size;
        std::string error;
        if (!assetgen::drawingSize(readText(source), size, error)) errors.push_back(source.string() + ": " + error);
        pictures[output] = {where, size.width * kDensity, size.height * kDensity};
    };
    std::vector<assetgen::Entry> entries;
    for (const auto& manifest : fs::directory_iterator(kSources / "manifest"))
        assetgen::parseManifest(manifest.path().string(), readText(manifest.path()), entries, errors);
    for (const auto& entry : entries) {
        if (auto* shape = std::get_if<assetgen::PictureSpec>(&entry.spec))
            pictures[entry.output] = {entry.where, shape->width * kDensity, shape->height * kDensity};
        else if (auto* shared = std::get_if<assetgen::DrawingSpec>(&entry.spec); shared && shared->width > 0)
            pictures[entry.output] = {entry.where, shared->width * kDensity, shared->height * kDensity};
        else if (shared)
            drawing(entry.output, kArt / shared->source, entry.where);
    }
    for (const auto& relative : assetgen::listDrawings(kArt.string()))
        drawing(assetgen::pictureOfDrawing(relative), kArt / relative, (kArt / relative).string());
    return pictures;
}

TEST(ArtChecks, EveryPictureIsAWholePngOfTheSizeItsSourceGives) {
    std::vector<std::string> errors;
    auto pictures = expectedPictures(errors);
    ASSERT_TRUE(errors.empty()) << joinLines(errors);
    ASSERT_FALSE(pictures.empty());
    for (const auto& [output, expected] : pictures) {
        Surface picture = loadRgba(kAssetFolder / output);
        if (!picture) {
            errors.push_back(output + " (" + expected.where + "): not a decodable PNG: " + IMG_GetError());
            continue;
        }
        if (picture->w != expected.width || picture->h != expected.height)
            errors.push_back(output + " (" + expected.where + "): " + std::to_string(picture->w) + "x" +
                             std::to_string(picture->h) + " pixels, expected " + std::to_string(expected.width) +
                             "x" + std::to_string(expected.height));
    }
    EXPECT_TRUE(errors.empty()) << joinLines(errors);
}

// The drawing on a canvas larger by `margin` of its size on every side, same scale.
std::string onLargerCanvas(const std::string& svg, const assetgen::DesignSize& size, double margin) {
    double box[4] = {0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
    size_t at = svg.find("viewBox=\"");
    if (at != std::string::npos && at < svg.find('>', svg.find("<svg"))) {
        std::istringstream values(svg.substr(at + 9));
        values >> box[0] >> box[1] >> box[2] >> box[3];
    }
    auto number = [](double v) {
        std::ostringstream text;
        text << v;
        return text.str();
    };
    std::string larger = assetgen::withRootAttribute(svg, "width", number(size.width * (1 + 2 * margin)));
    larger = assetgen::withRootAttribute(larger, "height", number(size.height * (1 + 2 * margin)));
    return assetgen::withRootAttribute(larger, "viewBox",
                             number(box[0] - box[2] * margin) + " " + number(box[1] - box[3] * margin) + " " +
                                 number(box[2] * (1 + 2 * margin)) + " " + number(box[3] * (1 + 2 * margin)));
}

std::map<std::string, std::string> overflowExceptions(std::vector<std::string>& errors) {
    std::map<std::string, std::string> reasons;
    std::ifstream in(kOverflowExceptions);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string path, reason;
        fields >> path;
        std::getline(fields >> std::ws, reason);
        if (reason.empty()) errors.push_back(kOverflowExceptions.string() + ":" + std::to_string(number) + ": no reason");
        else if (!fs::is_regular_file(kArt / path))
            errors.push_back(kOverflowExceptions.string() + ":" + std::to_string(number) + ": no drawing " + path);
        reasons[path] = reason;
    }
    return reasons;
}

// How many visible pixels lie outside the inner area (the original canvas, less a pixel of
// anti-aliasing) of a picture rendered on the larger canvas.
int pixelsOutside(const SDL_Surface& picture, double margin) {
    const double left = picture.w * margin / (1 + 2 * margin) - 1, right = picture.w - left;
    const double top = picture.h * margin / (1 + 2 * margin) - 1, bottom = picture.h - top;
    int outside = 0;
    for (int y = 0; y < picture.h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(picture.pixels) + static_cast<size_t>(y) * picture.pitch;
        for (int x = 0; x < picture.w; ++x) {
            bool inner = x + 0.5 > left && x + 0.5 < right && y + 0.5 > top && y + 0.5 < bottom;
            if (!inner && row[4 * x + 3] >= 24) ++outside;
        }
    }
    return outside;
}

TEST(ArtChecks, NoDrawingRunsPastItsCanvasUnlessListedWithAReason) {
    constexpr double kMargin = 0.1;
    std::vector<std::string> errors;
    auto exceptions = overflowExceptions(errors);
    char pattern[] = "/tmp/tulip-overflow-XXXXXX";
    const fs::path scratch = mkdtemp(pattern);
    for (const auto& relative : assetgen::listDrawings(kArt.string())) {
        if (exceptions.count(relative)) continue;
        std::string svg = readText(kArt / relative);
        assetgen::DesignSize size;
        std::string error;
        if (!assetgen::drawingSize(svg, size, error)) {
            errors.push_back(relative + ": " + error);
            continue;
        }
        // Beside the original, so that anything it names relative to itself still resolves.
        const fs::path larger = scratch / "larger.svg", png = scratch / "larger.png";
        std::ofstream(larger) << onLargerCanvas(svg, size, kMargin);
        if (!assetgen::runCommand(assetgen::renderCommand(larger.string(), png.string(), kDensity), scratch.string(),
                                  error)) {
            errors.push_back(relative + ": " + error);
            continue;
        }
        Surface picture = loadRgba(png);
        if (!picture) {
            errors.push_back(relative + ": the larger render does not decode");
            continue;
        }
        if (int outside = pixelsOutside(*picture, kMargin))
            errors.push_back(relative + ": " + std::to_string(outside) +
                             " visible pixels outside its canvas (draw it inside, or list it in " +
                             kOverflowExceptions.filename().string() + " with the reason)");
    }
    fs::remove_all(scratch);
    EXPECT_TRUE(errors.empty()) << joinLines(errors);
}

// Placeholder shapes are distance fields: a point two pixels outside a manifest picture must be
// outside every layer of the shape as it is drawn, or the picture shows the shape cut at its edge.
TEST(ArtChecks, EveryPlaceholderShapeStaysInsideItsPicture) {
    std::vector<std::string> errors;
    std::vector<assetgen::Entry> entries;
    for (const auto& manifest : fs::directory_iterator(kSources / "manifest"))
        assetgen::parseManifest(manifest.path().string(), readText(manifest.path()), entries, errors);
    for (const auto& entry : entries) {
        auto* spec = std::get_if<assetgen::PictureSpec>(&entry.spec);
        if (!spec) continue;
        const float hw = spec->width * kDensity / 2.f, hh = spec->height * kDensity / 2.f, out = 2;
        int cut = 0;
        for (const auto& layer : assetgen::makeShapeInside(spec->shape, hw, hh)) {
            for (int i = 0; i <= 200; ++i) {
                float t = -1 + i / 100.f;
                for (assetgen::Vec2 p : {assetgen::Vec2{t * hw, hh + out}, assetgen::Vec2{t * hw, -hh - out},
                                         assetgen::Vec2{hw + out, t * hh}, assetgen::Vec2{-hw - out, t * hh}})
                    if (layer.distance(p) < 0.5f) ++cut;
            }
        }
        if (cut)
            errors.push_back(entry.where + ": the " + spec->shape + " runs past its picture at " +
                             std::to_string(cut) + " points of the edge");
    }
    EXPECT_TRUE(errors.empty()) << joinLines(errors);
}

}  // namespace
}  // namespace tulip::testing
