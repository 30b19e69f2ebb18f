/*
 * Runs HTTP transfers on one worker thread: submit() queues a request and wakes the thread, which
 * prepares the sink, adds a curl easy handle to the multi handle and drives all the handles
 * together. Curl's callbacks feed body bytes and progress to the sink, and a completed transfer is
 * reported through finish() and then dropped. The mutex guards the queue and the stop flag while
 * the thread runs; the map of active transfers belongs to that thread alone. Live sinks are
 * counted in an atomic, so networkBusy() also covers requests still waiting in the queue.
 */
#include "engine/net/transfer_worker.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <map>

#include "engine/net/network_activity.h"

namespace tulip {

namespace {
// Sinks alive: transfers whose outcome has not been handed on yet (see network_activity.h).
std::atomic<int> liveSinks{0};
}  // namespace

TransferSink::TransferSink() { liveSinks.fetch_add(1); }
TransferSink::~TransferSink() { liveSinks.fetch_sub(1); }

bool networkBusy() { return liveSinks.load() > 0; }

namespace {

constexpr long kMaxRedirects = 3;
constexpr int kIdlePollMs = 1000;

// Curl keeps raw pointers to this struct and its errorText, so it must stay at one address and
// outlive its easy handle. That is why the map holds it through a unique_ptr.
struct ActiveTransfer {
    TransferRequest request;
    CURL* easy = nullptr;
    uint64_t received = 0;
    bool tooLarge = false;
    bool sinkRefused = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// Returning fewer bytes than offered makes curl abort with a write error; the two flags record
// which reason it was, for outcomeOf() to read. The limit is tested before the sink sees the
// chunk: with a limit of 1000 and 900 received, 100 more bytes pass, while 200 are refused whole.
size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<ActiveTransfer*>(user);
    const size_t bytes = size * count;
    if (bytes == 0) return 0;
    const uint64_t limit = transfer->request.maxBodyBytes;
    if (limit != 0 && transfer->received + bytes > limit) {
        transfer->tooLarge = true;
        return 0;
    }
    if (!transfer->request.sink->write(data, bytes)) {
        transfer->sinkRefused = true;
        return 0;
    }
    transfer->received += bytes;
    return bytes;
}

// A non-zero return would abort the transfer. Curl passes 0 as the expected size while it is
// unknown.
int onProgress(void* user, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<ActiveTransfer*>(user);
    transfer->request.sink->progress(static_cast<uint64_t>(received), static_cast<uint64_t>(expected));
    return 0;
}

// Longer than any transfer should take, and far from overflowing a long.
constexpr double kLongestLimitSeconds = 7.0 * 24 * 3600;

long millisecondsOf(double seconds) {
    if (!(seconds > 0)) return 0L;
    return static_cast<long>(std::min(seconds, kLongestLimitSeconds) * 1000.0 + 0.5);
}

void configure(ActiveTransfer& transfer) {
    CURL* easy = transfer.easy;
    const TransferRequest& request = transfer.request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Curl must not use signals for its timeouts, because transfers run outside the main thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "tulip");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, millisecondsOf(request.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, millisecondsOf(request.timeout));
    // Lets curl refuse early when the server announces a larger body; onWrite() counts the bytes
    // for responses that announce no size.
    if (request.maxBodyBytes != 0) {
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
}

// Must run while the easy handle still exists. The flags are tested before the curl code because a
// refusal in onWrite() reaches here as a plain write error. An HTTP error such as 404 is not a
// failure here: curl reports success, and the caller tells it apart by status.
TransferOutcome outcomeOf(ActiveTransfer& transfer, CURLcode code) {
    TransferOutcome outcome;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &outcome.status);
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        outcome.failure = TransferOutcome::Failure::TooLarge;
        outcome.error = "response body larger than " + std::to_string(transfer.request.maxBodyBytes) + " bytes";
    } else if (transfer.sinkRefused) {
        outcome.failure = TransferOutcome::Failure::Sink;
        outcome.error = transfer.request.sink->writeError();
    } else if (code != CURLE_OK) {
        outcome.failure = TransferOutcome::Failure::Network;
        outcome.error = transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(code);
    }
    return outcome;
}

TransferOutcome failedOutcome(TransferOutcome::Failure failure, std::string error) {
    TransferOutcome outcome;
    outcome.failure = failure;
    outcome.error = std::move(error);
    return outcome;
}

using ActiveMap = std::map<CURL*, std::unique_ptr<ActiveTransfer>>;

// Each early return reports through finish() first, and the sink is destroyed as its owner leaves
// scope. Only a transfer that curl accepted enters the map, so finish() runs at most once per
// request.
void begin(CURLM* multi, TransferRequest request, ActiveMap& active) {
    std::string refusal = request.sink->prepare();
    if (!refusal.empty()) {
        request.sink->finish(failedOutcome(TransferOutcome::Failure::Sink, std::move(refusal)));
        return;
    }
    auto transfer = std::make_unique<ActiveTransfer>();
    transfer->request = std::move(request);
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) {
        transfer->request.sink->finish(failedOutcome(TransferOutcome::Failure::Network, "could not create a transfer"));
        return;
    }
    configure(*transfer);
    if (curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        transfer->request.sink->finish(failedOutcome(TransferOutcome::Failure::Network, "could not start a transfer"));
        curl_easy_cleanup(transfer->easy);
        return;
    }
    // The key is copied out first, since the unique_ptr is moved away in the same call.
    CURL* easy = transfer->easy;
    active.emplace(easy, std::move(transfer));
}

void finishCompleted(CURLM* multi, ActiveMap& active) {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto found = active.find(message->easy_handle);
        if (found == active.end()) continue;
        ActiveTransfer& transfer = *found->second;
        // The result is read before the handle is removed, because removal invalidates the
        // message. The entry is erased last, as transfer refers into it.
        TransferOutcome outcome = outcomeOf(transfer, message->data.result);
        curl_multi_remove_handle(multi, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        transfer.request.sink->finish(outcome);
        active.erase(found);
    }
}

// Handles go before the map is cleared, since they still point into the transfers. Clearing
// destroys the sinks without finish().
void abandonAll(CURLM* multi, ActiveMap& active) {
    for (auto& [easy, transfer] : active) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    active.clear();
}

}  // namespace

TransferWorker::TransferWorker() {
    // A function-local static runs the global initialisation once, however many workers are
    // created.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)curlReady;
}

TransferWorker::~TransferWorker() { stop(); }

// Creates the multi handle and the thread on first use and again after stop().
void TransferWorker::submit(TransferRequest request) {
    if (!thread_.joinable()) {
        multi_ = curl_multi_init();
        if (multi_ == nullptr) {
            request.sink->finish(failedOutcome(TransferOutcome::Failure::Network, "could not start the network"));
            return;
        }
        thread_ = std::thread(&TransferWorker::run, this);
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(request));
    }
    // The thread sleeps in one of two places: on the condition variable when nothing is active, or
    // in curl's poll otherwise. Both are woken, as this side cannot tell which applies.
    wake_.notify_one();
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void TransferWorker::stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // The multi handle may be freed only after the join, because the thread uses it until it
    // returns. Clearing the flag then lets a later submit() start a new thread that does not quit
    // at once.
    thread_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = nullptr;
    stopping_ = false;
}

void TransferWorker::run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    ActiveMap active;
    std::vector<TransferRequest> incoming;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // With transfers active the wait is skipped, so they keep being driven.
            if (active.empty()) wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            // Swapping before the stop test empties the queue in either case, so no old request is
            // left for a restarted thread. It also lets begin() call sinks without holding the
            // lock.
            incoming.swap(pending_);
            if (stopping_) break;
        }
        for (TransferRequest& request : incoming) begin(multi, std::move(request), active);
        incoming.clear();
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        finishCompleted(multi, active);
        // Sleeps until there is socket activity, a wakeup or the poll limit. A wakeup sent before
        // this call is remembered by curl and ends the wait at once.
        if (!active.empty()) curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
    }
    incoming.clear();
    abandonAll(multi, active);
}

}  // namespace tulip
