#include "engine/render/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <utility>

namespace tulip {

namespace {

// Enough to keep a phone's big cores busy without starving the main thread.
unsigned workerCount() { return std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1; }

uint32_t bigEndian(const unsigned char* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

}  // namespace

bool hasOnlyOpaquePixels(const SDL_Surface* surface) {
    const auto* rows = static_cast<const uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (rows[y * surface->pitch + x * 4 + 3] != 255) return false;
    return true;
}

DecodedPicture decodePicture(const std::string& path) {
    DecodedPicture decoded;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        decoded.error = IMG_GetError();
        return decoded;
    }
    decoded.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!decoded.surface)
        decoded.error = SDL_GetError();
    else
        decoded.opaque = hasOnlyOpaquePixels(decoded.surface);
    return decoded;
}

bool readPngSize(const std::string& path, int& width, int& height) {
    // The signature, then the first chunk, which must be the header: length, "IHDR", width, height.
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char bytes[24];
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return false;
    if (std::memcmp(bytes, kSignature, sizeof kSignature) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    uint32_t w = bigEndian(bytes + 16), h = bigEndian(bytes + 20);
    // The format allows up to 2^31 - 1; a picture this engine can hold is far smaller.
    constexpr uint32_t kLargest = 1u << 15;
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

PendingPicture::~PendingPicture() {
    if (result_.surface) SDL_FreeSurface(result_.surface);
}

PictureDecoder::PictureDecoder() = default;

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    queued_.notify_all();
    for (auto& worker : workers_) worker.join();
}

std::shared_ptr<PendingPicture> PictureDecoder::start(const std::string& path) {
    auto picture = std::make_shared<PendingPicture>(path);
    std::lock_guard lock(mutex_);
    if (workers_.empty()) {
        // The loader's one-time set-up is not safe to race on the workers.
        IMG_Init(IMG_INIT_PNG);
        for (unsigned i = 0; i < workerCount(); ++i) workers_.emplace_back([this] { work(); });
    }
    queue_.push_back(picture);
    queued_.notify_one();
    return picture;
}

bool PictureDecoder::isDone(const PendingPicture& picture) {
    std::lock_guard lock(mutex_);
    return picture.state_ == PendingPicture::State::Done;
}

DecodedPicture PictureDecoder::take(PendingPicture& picture) {
    std::unique_lock lock(mutex_);
    if (picture.state_ == PendingPicture::State::Taken) return {};
    if (picture.state_ == PendingPicture::State::Queued) {
        // Decode it here rather than wait for a worker to reach it; the workers skip it.
        picture.state_ = PendingPicture::State::Taken;
        lock.unlock();
        return decodePicture(picture.path_);
    }
    finished_.wait(lock, [&] { return picture.state_ == PendingPicture::State::Done; });
    picture.state_ = PendingPicture::State::Taken;
    return std::exchange(picture.result_, {});
}

void PictureDecoder::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            // SDL keeps a thread's error text until the thread says it is done with it.
            SDL_TLSCleanup();
            return;
        }
        std::shared_ptr<PendingPicture> picture = queue_.front().lock();
        queue_.pop_front();
        if (!picture || picture->state_ != PendingPicture::State::Queued) continue;
        picture->state_ = PendingPicture::State::Decoding;
        lock.unlock();
        DecodedPicture result = decodePicture(picture->path_);
        lock.lock();
        picture->result_ = result;
        picture->state_ = PendingPicture::State::Done;
        finished_.notify_all();
        // The last holder may be this worker: the pixels go with the picture, under the lock.
        picture.reset();
    }
}

}  // namespace tulip
