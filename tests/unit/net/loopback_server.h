// A small HTTP/1.1 server on 127.0.0.1 (a free port) for the network tests, one thread per
// connection. Routes answer with a fixed reply, a chunked reply, a redirect, or never (stall:
// the request is read, nothing is sent until the server stops). Also: a port nobody listens on,
// and a listener whose backlog is full so connects to it hang.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tulip::test {

struct Reply {
    int status = 200;
    std::string body;
    std::string location;  // sent as Location when not empty
    bool chunked = false;  // no Content-Length; the body in chunks of 1000 bytes
    bool stall = false;

    static Reply of(int status, std::string body) { return {status, std::move(body), "", false, false}; }
    static Reply chunks(std::string body) { return {200, std::move(body), "", true, false}; }
    static Reply redirect(std::string location) { return {302, "", std::move(location), false, false}; }
    static Reply never() { return {200, "", "", false, true}; }
};

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void route(const std::string& path, Reply reply);
    std::string url(const std::string& path) const;
    // Requests read for a path so far (any thread).
    int requestsFor(const std::string& path) const;

private:
    void acceptLoop();
    void serve(int connection);
    Reply replyFor(const std::string& path);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Reply> routes_;
    std::map<std::string, int> counts_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

// A loopback port with no listener: connects are refused.
int closedPort();

// Listens with a backlog of 0 and fills it with connections it never accepts, so that the
// kernel drops further connection attempts and they time out.
class FullBacklogListener {
public:
    FullBacklogListener();
    ~FullBacklogListener();
    FullBacklogListener(const FullBacklogListener&) = delete;
    FullBacklogListener& operator=(const FullBacklogListener&) = delete;
    std::string url(const std::string& path) const;

private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> fillers_;
};

}  // namespace tulip::test
