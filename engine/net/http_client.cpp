/*
 * Sends GET requests to a worker thread and brings each answer back to the main thread. A request
 * waits in a table under its id while a ResponseSink gathers the body; the sink's posted closure
 * then finds the request by that id and runs its completion. The closures hold the table weakly
 * and hold no request, so emptying the table is enough to cancel them.
 */
#include "engine/net/http_client.h"

#include <utility>

#include "engine/core/main_queue.h"
#include "engine/core/trace.h"
#include "engine/net/url_scheme.h"

namespace tulip {

namespace {

using Delivery = std::function<void(HttpResponse)>;

// Collects the body on the worker thread and posts the result; holds nothing of the requester.
class ResponseSink : public TransferSink {
public:
    explicit ResponseSink(Delivery deliver) : deliver_(std::move(deliver)) {}

    bool write(const char* data, size_t size) override {
        body_.append(data, size);
        return true;
    }

    // The status is kept even when the transfer failed. A complete 404 keeps its body too, with
    // succeeded false and the error "HTTP status 404"; an incomplete transfer drops the partial
    // body.
    void finish(const TransferOutcome& outcome) override {
        HttpResponse response;
        response.status = outcome.status;
        response.succeeded = outcome.ok2xx();
        if (outcome.ok()) {
            response.body = std::move(body_);
            if (!response.succeeded) response.error = "HTTP status " + std::to_string(outcome.status);
        } else {
            response.error = outcome.error;
        }
        MainQueue::instance().post([deliver = std::move(deliver_), response = std::move(response)]() mutable {
            deliver(std::move(response));
        });
    }

private:
    Delivery deliver_;
    std::string body_;
};

}  // namespace

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : requests_(std::make_shared<RequestTable>()) {
    // Completions are posted until the worker is joined, so the queue must outlive this object.
    MainQueue::instance();
}

void HttpClient::get(const std::string& url, const std::string& tag, Completion completion) {
    send(Request{url, tag, false, {}, std::move(completion)});
}

void HttpClient::get(const std::string& url, const std::string& tag, std::weak_ptr<const void> owner,
                     Completion completion) {
    send(Request{url, tag, true, std::move(owner), std::move(completion)});
}

void HttpClient::send(Request request) {
    trace::Event("http").str("url", request.url).str("tag", request.tag).emit();
    const uint64_t id = nextId_++;
    // Copied first because request is moved into the table on the next line.
    const std::string url = request.url;
    requests_->emplace(id, std::move(request));
    Delivery onResponse = [table = std::weak_ptr<RequestTable>(requests_), id](HttpResponse response) {
        deliver(table, id, std::move(response));
    };
    if (!isFetchableUrl(url)) {
        HttpResponse refused;
        refused.error = "only http:// and https:// addresses are fetched";
        // Posted rather than called directly, so a completion never runs before get() has
        // returned.
        MainQueue::instance().post([onResponse = std::move(onResponse), refused = std::move(refused)]() mutable {
            onResponse(std::move(refused));
        });
        return;
    }
    TransferRequest transfer;
    transfer.url = url;
    transfer.connectTimeout = connectTimeout_;
    transfer.timeout = timeout_;
    transfer.maxBodyBytes = maxBodyBytes_;
    transfer.sink = std::make_unique<ResponseSink>(std::move(onResponse));
    worker_.submit(std::move(transfer));
}

void HttpClient::deliver(const std::weak_ptr<RequestTable>& table, uint64_t id, HttpResponse response) {
    std::shared_ptr<RequestTable> requests = table.lock();
    if (!requests) return;
    auto found = requests->find(id);
    if (found == requests->end()) return;
    // Taken out of the table before the completion runs, which may send new requests or call
    // shutdown. This also ensures a completion runs at most once.
    Request request = std::move(found->second);
    requests->erase(found);
    response.url = request.url;
    response.tag = request.tag;
    trace::Event("http_done").str("url", response.url).integer("status", response.status).emit();
    // An empty weak pointer also counts as expired, so hasOwner is what lets requests sent without
    // an owner through. The request has been removed and traced by now in either case.
    if (request.hasOwner && request.owner.expired()) return;
    if (request.completion) request.completion(response);
}

// The ids keep counting afterwards, so a response still queued from before cannot be matched with
// a later request.
void HttpClient::shutdown() {
    worker_.stop();
    // Completions may own objects whose destruction sends new requests: empty the table first.
    RequestTable abandoned;
    abandoned.swap(*requests_);
}

}  // namespace tulip
