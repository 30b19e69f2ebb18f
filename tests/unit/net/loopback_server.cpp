#include "unit/net/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tulip::test {

namespace {

// Bounds a single wait, and so about how long an idle thread takes to notice stopping_.
constexpr int kPollMs = 20;

sockaddr_in loopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Binds a TCP socket to 127.0.0.1 on a free port; returns the socket and sets port.
int boundSocket(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    // Port 0 lets the system choose a free port, which getsockname then reads back.
    sockaddr_in address = loopbackAddress(0);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        throw std::runtime_error("bind failed");
    }
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

bool readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    // Also true on a hang-up or socket error, which poll reports unasked; the recv or accept that
    // follows then tells the cases apart.
    return poll(&entry, 1, kPollMs) > 0;
}

void sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has gone away into an error return, where SIGPIPE would end the test process.
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

std::string reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

std::string hex(size_t value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%zx", value);
    return buffer;
}

std::string encode(const Reply& reply) {
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    head += "Connection: close\r\n";
    if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
    if (!reply.chunked) return head + "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n" + reply.body;
    std::string message = head + "Transfer-Encoding: chunked\r\n\r\n";
    // Each chunk is headed by its size in hex: 5000 bytes become five chunks headed 3e8, and 4096
    // bytes become four of those and one headed 60.
    for (size_t at = 0; at < reply.body.size(); at += 1000) {
        std::string chunk = reply.body.substr(at, 1000);
        message += hex(chunk.size()) + "\r\n" + chunk + "\r\n";
    }
    return message + "0\r\n\r\n";
}

}  // namespace

LoopbackServer::LoopbackServer() {
    // Binding and listening come before the thread starts, so url() is usable and connections can
    // queue as soon as the constructor returns.
    listener_ = boundSocket(port_);
    if (listen(listener_, 16) != 0) throw std::runtime_error("listen failed");
    acceptor_ = std::thread(&LoopbackServer::acceptLoop, this);
}

LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    // The acceptor is the thread that adds to connections_, so it must have ended before the list
    // is walked.
    acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    close(listener_);
}

void LoopbackServer::route(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(reply);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LoopbackServer::requestsFor(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = counts_.find(path);
    return found == counts_.end() ? 0 : found->second;
}

Reply LoopbackServer::replyFor(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counted before the lookup and before anything is sent, so unknown paths count too, and a
    // client that holds its reply finds its request already counted.
    ++counts_[path];
    auto found = routes_.find(path);
    if (found != routes_.end()) return found->second;
    return Reply::of(404, "no such path");
}

void LoopbackServer::acceptLoop() {
    while (!stopping_) {
        if (!readable(listener_)) continue;
        int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        connections_.emplace_back(&LoopbackServer::serve, this, connection);
    }
}

void LoopbackServer::serve(int connection) {
    std::string request;
    char buffer[4096];
    while (!stopping_ && request.find("\r\n\r\n") == std::string::npos) {
        if (!readable(connection)) continue;
        ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
    }
    // The path lies between the first two spaces: in "GET /ok HTTP/1.1" they are at 3 and 7, which
    // gives "/ok". A head cut off earlier is neither counted nor answered.
    const size_t pathStart = request.find(' ');
    const size_t pathEnd = pathStart == std::string::npos ? std::string::npos : request.find(' ', pathStart + 1);
    if (pathEnd != std::string::npos) {
        Reply reply = replyFor(request.substr(pathStart + 1, pathEnd - pathStart - 1));
        // A stalled reply keeps the connection open without sending a byte until the server stops.
        if (reply.stall) {
            while (!stopping_) readable(connection);
        } else {
            sendAll(connection, encode(reply));
        }
    }
    close(connection);
}

int closedPort() {
    int port = 0;
    int fd = boundSocket(port);
    // Once closed, the port has no listener, so a connection to it is refused.
    close(fd);
    return port;
}

FullBacklogListener::FullBacklogListener() {
    listener_ = boundSocket(port_);
    if (listen(listener_, 0) != 0) throw std::runtime_error("listen failed");
    const sockaddr_in address = loopbackAddress(port_);
    for (int i = 0; i < 2; ++i) {
        // Non-blocking, since the second connect would otherwise wait for a handshake that cannot
        // complete.
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        fillers_.push_back(fd);
        // The first filler's handshake completes into the queue, which is then full.
        pollfd entry{fd, POLLOUT, 0};
        if (i == 0) poll(&entry, 1, 2000);
    }
}

FullBacklogListener::~FullBacklogListener() {
    // The fillers are held open until now because nothing accepts them, and that is what keeps the
    // queue full.
    for (int fd : fillers_) close(fd);
    close(listener_);
}

std::string FullBacklogListener::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace tulip::test
