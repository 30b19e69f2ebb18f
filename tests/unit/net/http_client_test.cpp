/*
 * Exercises the process-wide HttpClient against a loopback server: responses, refused addresses,
 * the body cap, time-outs, shutdown, expired owners and tracing. A request starts with get, its
 * completion is posted to the main queue, and it runs when the test drains that queue; fetch joins
 * these steps into one call. Tests about undelivered completions use waitUntil, which does not
 * drain. The client outlives each fixture, so SetUp stops leftover work and restores the limits
 * that single tests change.
 */
#include "engine/net/http_client.h"
#include "engine/net/network_activity.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <optional>
#include <sstream>

#include "engine/core/main_queue.h"
#include "engine/core/trace.h"
#include "unit/net/loopback_server.h"
#include "unit/net/polling.h"

namespace tulip {
namespace {

using namespace std::chrono_literals;
using test::drainFor;
using test::drainUntil;
using test::Reply;
using test::waitUntil;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        client().shutdown();
        // Both time-outs are in seconds; the time-out tests replace one of them with 0.3 so as to
        // fail quickly.
        client().setConnectTimeout(5);
        client().setTimeout(10);
        client().setMaxBodyBytes(HttpClient::kDefaultMaxBodyBytes);
        server.route("/ok", Reply::of(200, "hello"));
        server.route("/empty", Reply::of(200, ""));
        server.route("/missing", Reply::of(404, "not here"));
        server.route("/fail", Reply::of(500, "broken"));
        server.route("/to-ok", Reply::redirect("/ok"));
        server.route("/to-file", Reply::redirect("file:///etc/passwd"));
        // Redirects to itself, so a limit in the client is what has to end the chain.
        server.route("/loop", Reply::redirect("/loop"));
        server.route("/stall", Reply::never());
    }
    void TearDown() override {
        // Completions capture locals of the test body by reference. Shutting down before the drain
        // makes sure that none of them runs after those locals are gone.
        client().shutdown();
        MainQueue::instance().drain();
    }

    static HttpClient& client() { return HttpClient::instance(); }

    // Sends one GET and drives the main queue until its completion arrives.
    std::optional<HttpResponse> fetch(const std::string& url, const std::string& tag = "tag") {
        std::optional<HttpResponse> result;
        client().get(url, tag, [&result](const HttpResponse& response) { result = response; });
        // If the polling bound passes without a completion the result stays empty, which is why
        // callers assert has_value() first.
        drainUntil([&result] { return result.has_value(); });
        return result;
    }

    test::LoopbackServer server;
};

struct StatusCase {
    const char* path;
    long status;
    // Also decides whether an error text is expected.
    bool succeeded;
    const char* body;
};

TEST_F(HttpClientTest, DeliversStatusAndBodyOfEachResponse) {
    const StatusCase cases[] = {
        {"/ok", 200, true, "hello"},       {"/empty", 200, true, ""},     {"/missing", 404, false, "not here"},
        {"/fail", 500, false, "broken"},   {"/to-ok", 200, true, "hello"}, {"/loop", 302, false, ""},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.path);
        // The server's counts grow for the life of the fixture, so only the difference belongs to
        // this request.
        const int before = server.requestsFor(c.path);
        std::optional<HttpResponse> response = fetch(server.url(c.path), "Get Response");
        ASSERT_TRUE(response.has_value());
        // The address is the one asked for, not the one a redirect led to: /to-ok delivers the
        // body of /ok but keeps its own url.
        EXPECT_EQ(response->url, server.url(c.path));
        EXPECT_EQ(response->tag, "Get Response");
        EXPECT_EQ(response->status, c.status);
        EXPECT_EQ(response->succeeded, c.succeeded);
        EXPECT_EQ(response->body, c.body);
        // A 404 or 500 carries an error text although a complete response arrived, and its body is
        // still delivered.
        EXPECT_EQ(response->error.empty(), c.succeeded);
        // Four allows for the first request and three followed redirects.
        EXPECT_LE(server.requestsFor(c.path) - before, 4) << "a redirect loop is cut off";
    }
}

TEST_F(HttpClientTest, ManyRequestsAtOnceEachCompleteOnceWithTheirOwnTag) {
    std::map<std::string, int> calls;
    std::map<std::string, long> statuses;
    for (int i = 0; i < 6; ++i) {
        const std::string tag = "request " + std::to_string(i);
        // The lambda needs its own copy of tag, which ends with the loop pass; the two maps
        // outlive the loop and are taken by reference.
        client().get(server.url(i % 2 == 0 ? "/ok" : "/missing"), tag, [&, tag](const HttpResponse& response) {
            // Counted under the tag in the response, while the status is filed under the captured
            // one, so a mix-up between requests would show in the checks below.
            ++calls[response.tag];
            statuses[tag] = response.status;
        });
    }
    ASSERT_TRUE(drainUntil([&] { return calls.size() == 6; }));
    // Gives a repeated completion time to arrive and raise a count above 1.
    drainFor(100ms);
    for (int i = 0; i < 6; ++i) {
        const std::string tag = "request " + std::to_string(i);
        EXPECT_EQ(calls[tag], 1) << tag;
        EXPECT_EQ(statuses[tag], i % 2 == 0 ? 200 : 404) << tag;
    }
    EXPECT_EQ(client().pendingCount(), 0u);
}

TEST_F(HttpClientTest, AddressesOtherThanHttpFailOnTheNextDrainWithoutStatus) {
    // Covers other schemes, text without a scheme, an empty address, a scheme without a host, and
    // a scheme that merely begins with http.
    const std::string refused[] = {"file:///etc/passwd", "ftp://127.0.0.1/file", "garbage", "", "http://",
                                   "httpx://127.0.0.1/"};
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        std::optional<HttpResponse> result;
        client().get(url, "tag", [&result](const HttpResponse& response) { result = response; });
        // There is no polling here, so the refusal must already be queued when get returns.
        MainQueue::instance().drain();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->url, url);
        EXPECT_EQ(result->status, 0);
        EXPECT_FALSE(result->succeeded);
        EXPECT_FALSE(result->error.empty());
        EXPECT_TRUE(result->body.empty());
    }
}

TEST_F(HttpClientTest, SchemeIsMatchedWithoutRegardToCase) {
    std::string url = server.url("/ok");
    // Overwrites the four letters of the scheme and leaves the host, port and path as they were.
    url.replace(0, 4, "HTTP");
    std::optional<HttpResponse> response = fetch(url);
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->succeeded);
}

TEST_F(HttpClientTest, RedirectToAFileAddressIsNotFollowed) {
    std::optional<HttpResponse> response = fetch(server.url("/to-file"));
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->succeeded);
    // Nothing of the file the redirect points at may reach the caller.
    EXPECT_TRUE(response->body.empty());
    EXPECT_FALSE(response->error.empty());
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithoutStatus) {
    std::optional<HttpResponse> response = fetch("http://127.0.0.1:" + std::to_string(test::closedPort()) + "/ok");
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->status, 0);
    EXPECT_FALSE(response->succeeded);
    EXPECT_FALSE(response->error.empty());
}

struct SizeCase {
    size_t bodyBytes;
    // A chunked body has no Content-Length, so the cap must be applied to the bytes as they come
    // in.
    bool chunked;
    bool succeeded;
};

TEST_F(HttpClientTest, BodyLargerThanTheCapFailsTheRequest) {
    client().setMaxBodyBytes(4096);
    // The cap is inclusive: 4096 bytes pass and 4097 fail, with the limit itself tried in both
    // encodings.
    const SizeCase cases[] = {
        {4096, false, true}, {4097, false, false}, {4096, true, true}, {5000, true, false},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.bodyBytes) + (c.chunked ? " chunked" : " with length"));
        std::string body(c.bodyBytes, 'x');
        // Setting the same path again replaces the reply of the previous round.
        server.route("/sized", c.chunked ? Reply::chunks(body) : Reply::of(200, body));
        std::optional<HttpResponse> response = fetch(server.url("/sized"));
        ASSERT_TRUE(response.has_value());
        EXPECT_EQ(response->succeeded, c.succeeded);
        // A request that exceeds the cap delivers no partial body.
        EXPECT_EQ(response->body.size(), c.succeeded ? c.bodyBytes : 0u);
        EXPECT_EQ(response->error.empty(), c.succeeded);
    }
}

TEST_F(HttpClientTest, DefaultBodyCapIsEightMebibytes) {
    // 8388608 bytes. SetUp has just set the cap from kDefaultMaxBodyBytes, so it is that constant
    // which is checked here.
    EXPECT_EQ(client().maxBodyBytes(), 8u * 1024 * 1024);
}

// A server that accepts and never answers: the whole-transfer time-out ends the request.
TEST_F(HttpClientTest, SilentServerFailsAtTheTimeOut) {
    // The stalled reply lasts until the server is destroyed, so this limit is what ends the
    // request.
    client().setTimeout(0.3);
    std::optional<HttpResponse> response = fetch(server.url("/stall"));
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->status, 0);
    EXPECT_FALSE(response->succeeded);
    EXPECT_FALSE(response->error.empty());
}

// The listener's queue is full, so the handshake never completes; only the connect time-out
// (not the 60 s whole-transfer one) can end the request within the polling bound.
TEST_F(HttpClientTest, UnansweredConnectFailsAtTheConnectTimeOut) {
    test::FullBacklogListener listener;
    client().setConnectTimeout(0.3);
    client().setTimeout(60);
    std::optional<HttpResponse> response = fetch(listener.url("/ok"));
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->status, 0);
    EXPECT_FALSE(response->succeeded);
    EXPECT_FALSE(response->error.empty());
}

TEST_F(HttpClientTest, ShutdownDuringARequestDeliversNothing) {
    bool called = false;
    client().get(server.url("/stall"), "tag", [&called](const HttpResponse&) { called = true; });
    // The server counts a request before it begins to stall, so from here on the transfer is known
    // to be in flight.
    ASSERT_TRUE(drainUntil([this] { return server.requestsFor("/stall") == 1; }));
    client().shutdown();
    drainFor(300ms);
    EXPECT_FALSE(called);
    EXPECT_EQ(client().pendingCount(), 0u);
}

TEST_F(HttpClientTest, ShutdownDropsCompletionsAlreadyWaitingInTheMainQueue) {
    bool called = false;
    client().get(server.url("/ok"), "tag", [&called](const HttpResponse&) { called = true; });
    client().get("file:///etc/passwd", "tag", [&called](const HttpResponse&) { called = true; });
    // One completion comes from a finished transfer and one from a refused address. The exact
    // count relies on the queue being empty at the start, which the drain in TearDown provides.
    ASSERT_TRUE(waitUntil([] { return MainQueue::instance().pending() == 2; }));
    client().shutdown();
    drainFor(100ms);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, NetworkIsBusyUntilTheOutcomeIsPostedOrAbandoned) {
    EXPECT_FALSE(networkBusy());
    client().get(server.url("/ok"), "tag", [](const HttpResponse&) {});
    // Must hold as soon as get returns, before the transfer has had time to finish.
    EXPECT_TRUE(networkBusy());
    ASSERT_TRUE(waitUntil([] { return MainQueue::instance().pending() == 1; }));
    // Polled because the busy state may end slightly after the completion has been posted.
    EXPECT_TRUE(waitUntil([] { return !networkBusy(); }));
    drainFor(50ms);
    client().get(server.url("/stall"), "tag", [](const HttpResponse&) {});
    ASSERT_TRUE(drainUntil([this] { return server.requestsFor("/stall") == 1; }));
    EXPECT_TRUE(networkBusy());
    client().shutdown();
    // Checked at once: shutdown has to have abandoned the request by the time it returns.
    EXPECT_FALSE(networkBusy());
}

TEST_F(HttpClientTest, RequestsAfterShutdownWorkAgain) {
    // SetUp has already shut the client down, so this also covers two shutdowns in a row.
    client().shutdown();
    std::optional<HttpResponse> response = fetch(server.url("/ok"));
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->succeeded);
    EXPECT_EQ(response->body, "hello");
}

TEST_F(HttpClientTest, CompletionOfAnExpiredOwnerIsNotCalled) {
    for (bool ownerLives : {true, false}) {
        SCOPED_TRACE(ownerLives ? "owner alive" : "owner gone");
        auto owner = std::make_shared<int>(0);
        bool called = false;
        // The client receives a weak reference, so the request does not keep its owner alive.
        client().get(server.url("/ok"), "tag", std::weak_ptr<const void>(owner),
                     [&called](const HttpResponse&) { called = true; });
        ASSERT_TRUE(waitUntil([] { return MainQueue::instance().pending() == 1; }));
        // The owner goes after the completion was queued but before it runs, so expiry has to be
        // tested at delivery and not when posting.
        if (!ownerLives) owner.reset();
        MainQueue::instance().drain();
        EXPECT_EQ(called, ownerLives);
        // A completion that is skipped still counts as finished.
        EXPECT_EQ(client().pendingCount(), 0u);
    }
}

// The trace lines of a run whose events are given in order as "ev" plus selected fields.
std::vector<std::string> traceLines(const std::string& path, const std::vector<const char*>& keys) {
    std::vector<std::string> lines;
    std::istringstream in(test::readWholeFile(path));
    for (std::string line; std::getline(in, line);) {
        json_t* event = json_loads(line.c_str(), 0, nullptr);
        if (event == nullptr) continue;
        // The value goes straight into a std::string, so each event that parses must have a text
        // field ev.
        std::string summary = json_string_value(json_object_get(event, "ev"));
        for (const char* key : keys) {
            // A missing key gives null, which fails both type checks below and adds nothing. The
            // reference is borrowed from event, so the value is copied into summary before the
            // event is released.
            json_t* value = json_object_get(event, key);
            if (json_is_string(value)) summary += std::string(" ") + key + "=" + json_string_value(value);
            if (json_is_integer(value)) summary += std::string(" ") + key + "=" + std::to_string(json_integer_value(value));
        }
        lines.push_back(summary);
        json_decref(event);
    }
    return lines;
}

TEST_F(HttpClientTest, TraceRecordsEachRequestAndItsDelivery) {
    test::ScratchFolder folder;
    ASSERT_TRUE(trace::open(folder.file("trace.jsonl")));
    // Since fetch waits for the completion, both lines of this request are written before the next
    // one begins.
    ASSERT_TRUE(fetch(server.url("/missing"), "Get Response").has_value());
    ASSERT_TRUE(fetch("file:///etc/passwd", "other").has_value());
    trace::close();
    const std::vector<std::string> expected = {
        "http url=" + server.url("/missing") + " tag=Get Response",
        "http_done url=" + server.url("/missing") + " status=404",
        "http url=file:///etc/passwd tag=other",
        "http_done url=file:///etc/passwd status=0",
    };
    // The whole list is compared, so an additional event in the trace would fail the test too.
    EXPECT_EQ(traceLines(folder.file("trace.jsonl"), {"url", "tag", "status"}), expected);
}

}  // namespace
}  // namespace tulip
