/*
 * Writes a surface to disk as PNG and checks that a picture file decodes. The encoder first fills
 * a byte vector through a custom SDL stream, and only a finished encoding reaches StagedFile, so
 * an encoding failure never opens a file.
 */
#include "engine/render/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/net/staged_file.h"

namespace tulip {

namespace {

// An SDL stream that appends to a byte buffer: the encoder's writes cannot fail half way.
SDL_RWops* bufferStream(std::vector<char>& bytes) {
    // The stream borrows `bytes`, which must outlive it. It only appends: size and seek both
    // report the buffer's end, whatever offset is asked for, and read yields nothing.
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<char>*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<char>*>(self->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* buffer = static_cast<std::vector<char>*>(self->hidden.unknown.data1);
        const char* from = static_cast<const char*>(data);
        buffer->insert(buffer->end(), from, from + size * count);
        // SDL counts objects, not bytes; returning the full count reports complete success.
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

std::string writePngFile(SDL_Surface* image, const std::string& path) {
    std::vector<char> bytes;
    SDL_RWops* stream = bufferStream(bytes);
    if (!stream) return std::string("cannot encode: ") + SDL_GetError();
    // The 1 makes SDL_image close the stream, which frees the SDL_RWops but leaves `bytes` to be
    // written below.
    if (IMG_SavePNG_RW(image, stream, 1) != 0 || bytes.empty()) return std::string("cannot encode: ") + IMG_GetError();
    StagedFile file(path);
    if (std::string error = file.open(); !error.empty()) return error;
    if (!file.write(bytes.data(), bytes.size())) return "cannot write " + file.temporaryPath();
    return file.commit();
}

bool decodesAsPicture(const std::string& path) {
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (!picture) return false;
    SDL_FreeSurface(picture);
    return true;
}

}  // namespace tulip
