// Textures: pictures decoded from PNG into RGBA pixels (SDL2_image), shared through the texture
// cache by full path. A drawing backend keeps its own handle on the texture. A picture that is
// missing or cannot be decoded yields nothing, one log line and a "missing" trace event.
// The cache keeps a picture while anything holds it and until the next "remove unused" (the
// director's after each scene change), so a scene shares the pictures of the one before it.
// Pictures asked for ahead (prefetch) decode on worker threads meanwhile; get() waits for them.
// A texture's size is in design units: its pixel size divided by its density (the asset set is
// drawn at twice its design size, so that a large screen shows it sharp).
// Depends on file_utils.h, picture_decoder.h.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/picture_decoder.h"

struct SDL_Surface;

namespace tulip {

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    // Takes ownership of the surface; `density` is its pixels per design unit.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, std::string path, float density = 1);
    // A picture file decoded and scaled down to fit inside the box (a thumbnail), kept nowhere;
    // nothing (and a log line) when the file cannot be decoded.
    static std::shared_ptr<Texture> scaledToFit(const std::string& fullPath, Size box);
    // In pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // In design units.
    Size size() const { return {static_cast<float>(width_) / density_, static_cast<float>(height_) / density_}; }
    const std::string& path() const { return path_; }
    SDL_Surface* surface() const { return surface_; }
    // The drawing backend's handle, made on first draw and released with the texture.
    void* backendHandle() const { return backendHandle_; }
    void setBackendHandle(void* handle, void (*release)(void*)) const;

private:
    Texture() = default;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    float density_ = 1;
    std::string path_;
    mutable void* backendHandle_ = nullptr;
    mutable void (*release_)(void*) = nullptr;
};

class TextureCache {
public:
    // Pixels per design unit of the asset set's pictures.
    static constexpr float kAssetDensity = 2;

    static TextureCache& instance();
    // The density of pictures loaded from now on.
    void setDensity(float density) { density_ = density; }
    float density() const { return density_; }
    // By asset name (resolved through the search paths) or full path.
    std::shared_ptr<Texture> get(const std::string& name);
    // Starts decoding the pictures that are not cached yet, side by side on worker threads.
    // Names that resolve to no file are left to get() to report.
    void prefetch(const std::vector<std::string>& names);
    void removeAllTextures();
    // Forgets one picture, so the next get() reads its file again (a file that is rewritten).
    void removeTexture(const std::string& name);
    // Drops textures nothing else holds.
    void removeUnusedTextures();
    size_t size() const { return textures_.size(); }
    // Pixel memory of the cached pictures (4 bytes a pixel), now and at its highest.
    size_t memoryBytes() const;
    size_t peakMemoryBytes() const { return peakBytes_; }
    void resetPeakMemory() { peakBytes_ = memoryBytes(); }
    // Releases every backend handle (the backend is going away).
    void releaseBackendHandles();

private:
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    PictureDecoder decoder_;
    size_t peakBytes_ = 0;
    float density_ = kAssetDensity;
};

// One "missing" trace event and one log line for a look-up that found nothing.
void reportMissing(const char* kind, const std::string& name, const std::string& where);

}  // namespace tulip
