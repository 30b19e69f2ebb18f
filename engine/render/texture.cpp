#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/platform/file_utils.h"

namespace tulip {

void reportMissing(const char* kind, const std::string& name, const std::string& where) {
    log("missing %s \"%s\" (%s)", kind, name.c_str(), where.c_str());
    if (trace::enabled()) trace::Event("missing").str("kind", kind).str("name", name).str("where", where).emit();
}

Texture::~Texture() {
    if (backendHandle_ && release_) release_(backendHandle_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, std::string path) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    std::shared_ptr<Texture> texture(new Texture());
    texture->surface_ = rgba;
    texture->width_ = rgba->w;
    texture->height_ = rgba->h;
    texture->path_ = std::move(path);
    return texture;
}

void Texture::setBackendHandle(void* handle, void (*release)(void*)) const {
    if (backendHandle_ && release_) release_(backendHandle_);
    backendHandle_ = handle;
    release_ = release;
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& name) {
    std::string path = FileUtils::instance().fullPathFor(name);
    if (path.empty()) {
        reportMissing("file", name, "texture");
        return nullptr;
    }
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        log("texture: cannot decode %s: %s", path.c_str(), IMG_GetError());
        reportMissing("file", name, "texture");
        return nullptr;
    }
    auto texture = Texture::fromSurface(surface, path);
    if (texture) textures_[path] = texture;
    return texture;
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeTexture(const std::string& name) {
    std::string path = FileUtils::instance().fullPathFor(name);
    if (!path.empty()) textures_.erase(path);
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](auto& entry) { return entry.second.use_count() == 1; });
}

void TextureCache::releaseBackendHandles() {
    for (auto& entry : textures_) entry.second->setBackendHandle(nullptr, nullptr);
}

}  // namespace tulip
