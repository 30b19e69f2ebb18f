// Transfer worker: one thread running a libcurl multi handle that performs HTTP(S) GETs and
// hands each response to a sink on that thread. Shared by the HTTP client and the downloader.
// Depends on libcurl (in the .cpp only). Knows nothing of the main queue, nodes or the trace:
// sinks decide what to post. submit() and stop() are called from one thread (the main thread).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tulip {

// How a transfer ended. status is the HTTP status of the last response (0: none arrived).
struct TransferOutcome {
    enum class Failure { None, Network, TooLarge, Sink };
    Failure failure = Failure::None;
    long status = 0;
    std::string error;  // empty when failure is None
    bool ok() const { return failure == Failure::None; }
    bool ok2xx() const { return ok() && status >= 200 && status < 300; }
};

// Receives one transfer's data on the worker thread. Destroyed on the worker thread; a sink
// destroyed without finish() was abandoned (stop()).
class TransferSink {
public:
    TransferSink();
    virtual ~TransferSink();
    TransferSink(const TransferSink&) = delete;
    TransferSink& operator=(const TransferSink&) = delete;
    // Before any traffic; a non-empty error fails the transfer with Failure::Sink.
    virtual std::string prepare() { return {}; }
    // False aborts the transfer with Failure::Sink and the text of writeError().
    virtual bool write(const char* data, size_t size) = 0;
    virtual std::string writeError() const { return "could not store the response"; }
    virtual void progress(uint64_t received, uint64_t expected) {
        (void)received;
        (void)expected;
    }
    virtual void finish(const TransferOutcome& outcome) = 0;
};

struct TransferRequest {
    std::string url;             // http:// or https:// only (callers check; curl enforces it too)
    double connectTimeout = 0;   // seconds; 0 or less: curl's own default
    double timeout = 0;          // seconds, whole transfer; 0 or less: no limit
    uint64_t maxBodyBytes = 0;   // 0: no limit
    std::unique_ptr<TransferSink> sink;
};

class TransferWorker {
public:
    TransferWorker();
    ~TransferWorker();
    TransferWorker(const TransferWorker&) = delete;
    TransferWorker& operator=(const TransferWorker&) = delete;

    // Starts the thread when it is not running.
    void submit(TransferRequest request);
    // Abandons every transfer (their sinks are destroyed without finish()) and joins the thread.
    // When it returns no sink of this worker runs any more. A later submit() starts afresh.
    void stop();
    bool running() const { return thread_.joinable(); }

private:
    void run();

    std::thread thread_;
    void* multi_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<TransferRequest> pending_;
    bool stopping_ = false;
};

}  // namespace tulip
