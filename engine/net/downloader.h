// Downloader: batches of file downloads (address, full storage path, custom id) on its own libcurl
// worker thread (transfer_worker.h). Each file is written next to its target under a temporary
// name and renamed onto it only when the response was complete and 2xx (staged_file.h), so a
// failed unit leaves neither the file nor the temporary one. Call-backs run on the main thread:
// an error per failed unit, progress per unit, and one success per batch whose units all
// succeeded. Same address and size rules as the HTTP client. Traced: "download" when a unit
// starts, "download_done" when a batch's success or a unit's error is delivered.
// Depends on transfer_worker.h, staged_file.h, main_queue.h, trace.h. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/transfer_worker.h"

namespace tulip {

struct DownloadUnit {
    std::string srcUrl;
    std::string storagePath;  // full path of the file to write; its folder must exist
    std::string customId;
};

enum class DownloadErrorCode {
    InvalidUrl,  // not an http:// or https:// address
    FileCreate,  // the temporary file could not be created
    FileWrite,   // writing or renaming it failed
    Network,     // no complete response (refused, time-out, bad redirect, ...)
    HttpStatus,  // a complete response that was not 2xx
    TooLarge,    // the body exceeded the size cap
};

struct DownloadError {
    DownloadErrorCode code = DownloadErrorCode::Network;
    std::string message;
    long httpStatus = 0;  // 0 when no response arrived
    std::string url;
    std::string storagePath;
    std::string customId;
    std::string batchId;
};

struct DownloadProgress {
    std::string batchId;
    std::string customId;
    uint64_t received = 0;
    uint64_t expected = 0;  // 0 when the server did not say
};

class Downloader {
public:
    using SuccessCallback = std::function<void(const std::string& batchId)>;
    using ErrorCallback = std::function<void(const DownloadError& error)>;
    using ProgressCallback = std::function<void(const DownloadProgress& progress)>;

    Downloader();
    // Abandons what is in flight; no call-back runs afterwards.
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    void setSuccessCallback(SuccessCallback callback);
    void setErrorCallback(ErrorCallback callback);
    void setProgressCallback(ProgressCallback callback);

    // Settings apply to batches started after the call; seconds as for the HTTP client.
    void setConnectionTimeout(double seconds) { connectTimeout_ = seconds; }
    double connectionTimeout() const { return connectTimeout_; }
    void setTimeout(double seconds) { timeout_ = seconds; }
    double timeout() const { return timeout_; }
    void setMaxBodyBytes(uint64_t bytes) { maxBodyBytes_ = bytes; }
    uint64_t maxBodyBytes() const { return maxBodyBytes_; }

    // Starts every unit at once. Units whose address is refused fail on the next drain of the
    // main queue; an empty batch succeeds then.
    void batchDownloadAsync(const std::vector<DownloadUnit>& units, const std::string& batchId);

    // Abandons every unit started so far (temporary files removed): none of their call-backs
    // runs, including ones already waiting in the main queue. Later batches work as usual.
    void shutdown();
    // Units started whose result has not been delivered yet.
    size_t pendingUnits() const;

    static constexpr double kDefaultConnectTimeout = 10.0;
    static constexpr double kDefaultTimeout = 120.0;
    static constexpr uint64_t kDefaultMaxBodyBytes = 8u << 20;

    // What a unit's transfer came to (built on the worker thread).
    struct UnitResult {
        bool ok = false;
        DownloadErrorCode code = DownloadErrorCode::Network;
        std::string message;
        long httpStatus = 0;
    };

private:
    struct State;

    double connectTimeout_ = kDefaultConnectTimeout;
    double timeout_ = kDefaultTimeout;
    uint64_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    std::shared_ptr<State> state_;
    TransferWorker worker_;
};

}  // namespace tulip
