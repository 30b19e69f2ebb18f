// HTTP client: asynchronous GETs with a tag on one libcurl worker thread (transfer_worker.h);
// each completion is delivered on the main thread through the main queue, at most once.
// Only http:// and https:// are fetched (anything else fails at once, as a normal completion),
// redirects go to http/https only, bodies are capped. Traced: "http" when a request is sent,
// "http_done" when its completion is delivered. Depends on transfer_worker.h, main_queue.h,
// trace.h. Main thread only; it never calls back from the worker thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/net/transfer_worker.h"

namespace tulip {

struct HttpResponse {
    std::string url;         // as requested
    std::string tag;
    long status = 0;         // of the last response; 0 when none arrived
    bool succeeded = false;  // a complete response with a 2xx status
    std::string body;        // of a complete response, whatever its status; empty otherwise
    std::string error;       // why it did not succeed; empty when it did
};

class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    static HttpClient& instance();

    // Settings apply to requests sent after the call. Seconds; 0 or less: curl's default for the
    // connect time-out, no limit for the whole-transfer time-out.
    void setConnectTimeout(double seconds) { connectTimeout_ = seconds; }
    double connectTimeout() const { return connectTimeout_; }
    void setTimeout(double seconds) { timeout_ = seconds; }
    double timeout() const { return timeout_; }
    // A larger body fails the request. 0: no limit.
    void setMaxBodyBytes(uint64_t bytes) { maxBodyBytes_ = bytes; }
    uint64_t maxBodyBytes() const { return maxBodyBytes_; }

    void get(const std::string& url, const std::string& tag, Completion completion);
    // The completion is not called when owner has expired by the time it is delivered
    // (pass a node's weak_from_this()).
    void get(const std::string& url, const std::string& tag, std::weak_ptr<const void> owner,
             Completion completion);

    // Abandons every request sent so far: none of their completions is ever called, including
    // ones already waiting in the main queue. The client stays usable: a later get() starts the
    // worker thread again.
    void shutdown();
    // Requests sent whose completion has not been delivered yet.
    size_t pendingCount() const { return requests_->size(); }

    static constexpr double kDefaultConnectTimeout = 10.0;
    static constexpr double kDefaultTimeout = 30.0;
    static constexpr uint64_t kDefaultMaxBodyBytes = 8u << 20;

private:
    struct Request {
        std::string url;
        std::string tag;
        bool hasOwner = false;
        std::weak_ptr<const void> owner;
        Completion completion;
    };
    using RequestTable = std::map<uint64_t, Request>;

    HttpClient();
    void send(Request request);
    static void deliver(const std::weak_ptr<RequestTable>& table, uint64_t id, HttpResponse response);

    double connectTimeout_ = kDefaultConnectTimeout;
    double timeout_ = kDefaultTimeout;
    uint64_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    uint64_t nextId_ = 1;
    std::shared_ptr<RequestTable> requests_;
    TransferWorker worker_;
};

}  // namespace tulip
