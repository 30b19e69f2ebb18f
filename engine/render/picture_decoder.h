// Picture decoder: PNG files decoded into RGBA pixels on a few worker threads, so the pictures
// of a scene decode side by side, off the main thread, while the scene before it still runs.
// A decode is started by path and gives a pending picture; the main thread asks whether it is
// done without waiting, or takes its pixels (waiting for a worker that is on it, or decoding
// there if no worker has reached it yet). A pending picture nobody holds any more is skipped.
// Workers touch no node, log nothing and hold no texture: what went wrong travels with the
// result, and the opacity scan is done there too.
// Depends on SDL2_image. Knows nothing of the texture cache or the drawing backend.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace tulip {

// RGBA pixels (owned by the receiver), or none and why.
struct DecodedPicture {
    SDL_Surface* surface = nullptr;
    std::string error;
    bool opaque = false;  // every pixel has full alpha
};

// Decodes one file on the calling thread.
DecodedPicture decodePicture(const std::string& path);

// True when every pixel of an RGBA32 surface has full alpha.
bool hasOnlyOpaquePixels(const SDL_Surface* surface);

// The pixel size a PNG file's header gives, read without decoding; false when the file does
// not start as a PNG file.
bool readPngSize(const std::string& path, int& width, int& height);

class PendingPicture {
public:
    explicit PendingPicture(std::string path) : path_(std::move(path)) {}
    ~PendingPicture();
    PendingPicture(const PendingPicture&) = delete;
    PendingPicture& operator=(const PendingPicture&) = delete;

private:
    friend class PictureDecoder;
    enum class State { Queued, Decoding, Done, Taken };
    const std::string path_;
    State state_ = State::Queued;
    DecodedPicture result_;
};

class PictureDecoder {
public:
    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues the file for a worker.
    std::shared_ptr<PendingPicture> start(const std::string& path);
    // True once a worker has finished it (nothing waits).
    bool isDone(const PendingPicture& picture);
    // The pixels, once: waited for, or decoded here if no worker has begun.
    DecodedPicture take(PendingPicture& picture);

private:
    void work();

    std::mutex mutex_;
    std::condition_variable queued_, finished_;
    std::deque<std::weak_ptr<PendingPicture>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace tulip
