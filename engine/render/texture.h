// Textures: pictures decoded from PNG into RGBA pixels (SDL2_image), shared through the texture
// cache by full path. A drawing backend keeps its own handle on the texture. A picture that is
// missing or cannot be decoded yields nothing, one log line and a "missing" trace event.
// The cache keeps a picture while anything holds it and until the next "remove unused" (the
// director's after each scene change), so a scene shares the pictures of the one before it.
// A PNG file's size is read from its header and its pixels decode on a worker thread, so a scene
// is set up without waiting for its pictures; the pixels are waited for only where they are
// needed (the first draw, or the director's settling of the frame's pictures). A PNG file whose
// pixels then fail to decode is reported at that point and draws nothing.
// A texture's size is in design units: its pixel size divided by its density (the asset set is
// drawn at twice its design size, so that a large screen shows it sharp).
// Depends on file_utils.h, picture_decoder.h.
#pragma once

#include <memory>
#include <optional>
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
    // The pixels: waits for a decode still running; nothing when it failed (reported once).
    SDL_Surface* surface() const;
    // The pixels are at hand (or known to be missing) without waiting.
    bool isDecoded() const;
    // Every pixel has full alpha (waits for the pixels).
    bool isOpaque() const;
    // The drawing backend's handle, made on first draw and released with the texture.
    void* backendHandle() const { return backendHandle_; }
    void setBackendHandle(void* handle, void (*release)(void*)) const;

private:
    friend class TextureCache;
    Texture() = default;
    // Takes the finished (or unfinished) decode's pixels.
    void finishDecode() const;

    mutable SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    float density_ = 1;
    std::string path_;
    std::string name_;  // as asked for, for the report of a failed decode
    mutable std::shared_ptr<PendingPicture> pending_;
    PictureDecoder* decoder_ = nullptr;
    mutable std::optional<bool> opaque_;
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
    // Waits for the pictures still decoding and reports the ones that failed.
    void settle();
    // Some picture is still waiting for its pixels.
    bool isSettling() const { return !decoding_.empty(); }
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
    std::vector<std::weak_ptr<Texture>> decoding_;  // pictures handed out before their pixels
    PictureDecoder decoder_;
    size_t peakBytes_ = 0;
    float density_ = kAssetDensity;
};

// One "missing" trace event and one log line for a look-up that found nothing.
void reportMissing(const char* kind, const std::string& name, const std::string& where);

}  // namespace tulip
