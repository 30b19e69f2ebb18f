/*
 * Loads picture files and shares the resulting textures by full path. For a PNG,
 * TextureCache::get() reads only the size and starts a decode, so the texture is handed out before
 * its pixels exist. The first call that needs pixels goes through surface(), which collects the
 * decode and waits if it must; settle() does this for the pictures still listed as decoding. These
 * const methods fill in mutable members without a lock.
 */
#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>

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

// The incoming surface is consumed even when conversion fails, so the caller must not use or free
// it afterwards. A density of zero or less becomes 1, because size() divides by it.
std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, std::string path, float density) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
    }
    if (!rgba) return nullptr;
    std::shared_ptr<Texture> texture(new Texture());
    texture->surface_ = rgba;
    texture->width_ = rgba->w;
    texture->height_ = rgba->h;
    texture->density_ = density > 0 ? density : 1;
    texture->path_ = std::move(path);
    return texture;
}

SDL_Surface* Texture::surface() const {
    if (pending_) finishDecode();
    return surface_;
}

bool Texture::isDecoded() const { return !pending_ || decoder_->isDone(*pending_); }

// The answer is cached. If finishDecode() has already stored one, the pixels are not scanned here;
// a picture without pixels counts as not opaque.
bool Texture::isOpaque() const {
    if (!opaque_) opaque_ = surface() && hasOnlyOpaquePixels(surface_);
    return *opaque_;
}

void Texture::finishDecode() const {
    DecodedPicture decoded = decoder_->take(*pending_);
    // Cleared before the failure check, so a failed decode is reported once and later surface()
    // calls just return null. The width and height read from the header stay valid for layout.
    pending_.reset();
    if (!decoded.surface) {
        log("texture: cannot decode %s: %s", path_.c_str(), decoded.error.c_str());
        reportMissing("file", name_, "texture");
        return;
    }
    surface_ = decoded.surface;
    opaque_ = decoded.opaque;
}

std::shared_ptr<Texture> Texture::scaledToFit(const std::string& fullPath, Size box) {
    DecodedPicture decoded = decodePicture(fullPath);
    std::shared_ptr<Texture> full = fromSurface(decoded.surface, fullPath);
    if (!full) {
        log("texture: cannot decode %s: %s", fullPath.c_str(), decoded.error.c_str());
        return nullptr;
    }
    // The 1.0 keeps small pictures from being enlarged. A 400x200 picture in a 100x100 box scales
    // by min(1, 0.25, 0.5) to 100x50; the lower bound of 1 below stops a very thin picture from
    // losing a side.
    float scale = std::min({1.0f, box.width / full->width_, box.height / full->height_});
    int width = std::max(1, static_cast<int>(full->width_ * scale));
    int height = std::max(1, static_cast<int>(full->height_ * scale));
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!small) return nullptr;
    // Without this the blit would blend into the empty target instead of copying colour and alpha
    // as they are.
    SDL_SetSurfaceBlendMode(full->surface_, SDL_BLENDMODE_NONE);
    SDL_Rect target{0, 0, width, height};
    if (SDL_BlitScaled(full->surface_, nullptr, small, &target) != 0) {
        SDL_FreeSurface(small);
        return nullptr;
    }
    return fromSurface(small, fullPath);
}

// The old handle is released before the new one is stored, so passing two nulls is the way to just
// release it.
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
    std::shared_ptr<Texture> texture;
    int width = 0, height = 0;
    if (readPngSize(path, width, height)) {
        texture.reset(new Texture());
        texture->width_ = width;
        texture->height_ = height;
        texture->density_ = density_;
        texture->path_ = path;
        texture->name_ = name;
        texture->pending_ = decoder_.start(path);
        texture->decoder_ = &decoder_;
        // The list holds weak pointers, so a picture waiting for its pixels can still be seen as
        // unused and dropped.
        decoding_.push_back(texture);
    } else {
        // Not a PNG file at all: decoded (and judged) at once.
        DecodedPicture decoded = decodePicture(path);
        if (!decoded.surface) {
            log("texture: cannot decode %s: %s", path.c_str(), decoded.error.c_str());
            reportMissing("file", name, "texture");
            return nullptr;
        }
        texture = Texture::fromSurface(decoded.surface, path, density_);
        if (!texture) return nullptr;
    }
    textures_[path] = texture;
    // Insertion is the only step that raises the total, so the peak needs updating only here.
    peakBytes_ = std::max(peakBytes_, memoryBytes());
    return texture;
}

void TextureCache::settle() {
    std::vector<std::weak_ptr<Texture>> decoding = std::move(decoding_);
    decoding_.clear();
    for (auto& entry : decoding)
        if (auto texture = entry.lock()) texture->surface();
}

// Counts from the known size, decoded or not: a 100x50 picture adds 20000 bytes as soon as it is
// cached.
size_t TextureCache::memoryBytes() const {
    size_t bytes = 0;
    for (auto& entry : textures_) bytes += static_cast<size_t>(entry.second->width()) * entry.second->height() * 4;
    return bytes;
}

void TextureCache::removeAllTextures() { textures_.clear(); }

// Holders of the old texture keep it; the next get() builds a separate one.
void TextureCache::removeTexture(const std::string& name) {
    std::string path = FileUtils::instance().fullPathFor(name);
    if (!path.empty()) textures_.erase(path);
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the map's own reference. Erasing these first lets the next line drop their
    // expired decoding entries too.
    std::erase_if(textures_, [](auto& entry) { return entry.second.use_count() == 1; });
    std::erase_if(decoding_, [](auto& entry) { return entry.expired(); });
}

void TextureCache::releaseBackendHandles() {
    for (auto& entry : textures_) entry.second->setBackendHandle(nullptr, nullptr);
}

}  // namespace tulip
