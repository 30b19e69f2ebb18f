// Textures: pictures decoded from PNG into RGBA pixels (SDL2_image), shared through the texture
// cache by full path. A drawing backend keeps its own handle on the texture. A picture that is
// missing or cannot be decoded yields nothing, one log line and a "missing" trace event.
// Depends on file_utils.h.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/geometry.h"

struct SDL_Surface;

namespace tulip {

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    // Takes ownership of the surface.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, std::string path);
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::string& path() const { return path_; }
    SDL_Surface* surface() const { return surface_; }
    // The drawing backend's handle, made on first draw and released with the texture.
    void* backendHandle() const { return backendHandle_; }
    void setBackendHandle(void* handle, void (*release)(void*)) const;

private:
    Texture() = default;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string path_;
    mutable void* backendHandle_ = nullptr;
    mutable void (*release_)(void*) = nullptr;
};

class TextureCache {
public:
    static TextureCache& instance();
    // By asset name (resolved through the search paths) or full path.
    std::shared_ptr<Texture> get(const std::string& name);
    void removeAllTextures();
    // Forgets one picture, so the next get() reads its file again (a file that is rewritten).
    void removeTexture(const std::string& name);
    // Drops textures nothing else holds.
    void removeUnusedTextures();
    size_t size() const { return textures_.size(); }
    // Releases every backend handle (the backend is going away).
    void releaseBackendHandles();

private:
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

// One "missing" trace event and one log line for a look-up that found nothing.
void reportMissing(const char* kind, const std::string& name, const std::string& where);

}  // namespace tulip
