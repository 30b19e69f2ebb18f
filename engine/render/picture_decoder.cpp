#include "engine/render/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace tulip {

namespace {

// Enough to keep a phone's big cores busy without starving the main thread.
unsigned workerCount() { return std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1; }

}  // namespace

DecodedPicture decodePicture(const std::string& path) {
    DecodedPicture decoded;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        decoded.error = IMG_GetError();
        return decoded;
    }
    decoded.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!decoded.surface) decoded.error = SDL_GetError();
    return decoded;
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
    for (auto& [path, job] : jobs_)
        if (job.result.surface) SDL_FreeSurface(job.result.surface);
}

void PictureDecoder::start(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (!jobs_.try_emplace(path).second) return;
    if (workers_.empty()) {
        // The loader's one-time set-up is not safe to race on the workers.
        IMG_Init(IMG_INIT_PNG);
        for (unsigned i = 0; i < workerCount(); ++i) workers_.emplace_back([this] { work(); });
    }
    queue_.push_back(path);
    queued_.notify_one();
}

DecodedPicture PictureDecoder::take(const std::string& path) {
    std::unique_lock lock(mutex_);
    auto it = jobs_.find(path);
    if (it == jobs_.end()) {
        lock.unlock();
        return decodePicture(path);
    }
    // Still queued: decode it here rather than wait for a worker to reach it.
    if (auto queued = std::find(queue_.begin(), queue_.end(), path); queued != queue_.end()) {
        queue_.erase(queued);
        jobs_.erase(it);
        lock.unlock();
        return decodePicture(path);
    }
    finished_.wait(lock, [&] { return jobs_.at(path).done; });
    auto job = jobs_.extract(path);
    return job.mapped().result;
}

void PictureDecoder::dropFinished() {
    std::lock_guard lock(mutex_);
    std::erase_if(jobs_, [](auto& entry) {
        if (!entry.second.done) return false;
        if (entry.second.result.surface) SDL_FreeSurface(entry.second.result.surface);
        return true;
    });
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
        std::string path = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        DecodedPicture result = decodePicture(path);
        lock.lock();
        Job& job = jobs_[path];
        job.result = result;
        job.done = true;
        finished_.notify_all();
    }
}

}  // namespace tulip
