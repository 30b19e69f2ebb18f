// Picture decoder: PNG files decoded into RGBA pixels on a few worker threads, so the pictures
// of a scene being set up decode side by side instead of one after another on the main thread.
// A decode is started by path and taken once on the main thread (waiting for it if it is still
// running, or decoding there if it was never started). Workers touch no node, log nothing and
// hold no texture: what went wrong travels with the result.
// Depends on SDL2_image. Knows nothing of the texture cache or the drawing backend.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct SDL_Surface;

namespace tulip {

// RGBA pixels (owned by the receiver), or none and why.
struct DecodedPicture {
    SDL_Surface* surface = nullptr;
    std::string error;
};

// Decodes one file on the calling thread.
DecodedPicture decodePicture(const std::string& path);

class PictureDecoder {
public:
    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues the file for a worker, unless it is already queued or decoded and not yet taken.
    void start(const std::string& path);
    // The file's pixels: the started decode's result (waited for) or, if none was started, a
    // decode here.
    DecodedPicture take(const std::string& path);
    // Frees the results that were decoded and never taken.
    void dropFinished();

private:
    struct Job {
        bool done = false;
        DecodedPicture result;
    };
    void work();

    std::mutex mutex_;
    std::condition_variable queued_, finished_;
    std::deque<std::string> queue_;
    std::unordered_map<std::string, Job> jobs_;  // queued, running or finished, by path
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace tulip
