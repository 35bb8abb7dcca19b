/*
 * Answers HTTP requests on a loopback port with responses set by the test. One thread accepts
 * connections and hands each to a thread of its own, which reads the request, looks up the
 * response, records the request and then sends, delays, holds or drops the answer. The scripted
 * responses, recorded requests and the release and stop flags are shared under one mutex, and one
 * condition variable announces new requests, release and stop. Destruction sets the stop flag
 * first, then joins the acceptor, then the connection threads.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace testing_support {

namespace {

/// A TCP socket bound to 127.0.0.1 on a free port; returns the fd and fills `port`.
int BindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname then reads back which one it chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind on 127.0.0.1 failed");
    }
    port = ntohs(address.sin_port);
    return fd;
}

std::string Lower(std::string text) {
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    const auto end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// Loops because send may take only part of the data. MSG_NOSIGNAL turns a vanished client into a
// false result instead of a SIGPIPE that would end the test process.
bool SendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

/// Reads one request (head and a Content-Length body); false if the peer went away first.
bool ReadRequest(int fd, LoopbackHttpServer::Request& request) {
    std::string data;
    char buffer[4096];
    std::size_t headEnd = std::string::npos;
    std::size_t bodyLength = 0;
    // Each round first checks whether the bytes so far complete a request and only then receives
    // more, since head and body may arrive in pieces of any size. `headEnd` stays set once found,
    // so the head is parsed once.
    for (;;) {
        if (headEnd == std::string::npos) {
            headEnd = data.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                std::string_view head(data.data(), headEnd);
                std::size_t lineEnd = head.find("\r\n");
                const std::string_view first = head.substr(0, lineEnd);
                const auto space1 = first.find(' ');
                // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6
                // characters from index 4.
                const auto space2 = first.find(' ', space1 + 1);
                request.method = std::string(first.substr(0, space1));
                request.target = std::string(first.substr(space1 + 1, space2 - space1 - 1));
                // `head` excludes the blank line, so its last header has no line end: the search
                // gives npos, substr clamps to the rest, and the loop stops after that line.
                while (lineEnd != std::string_view::npos) {
                    const std::size_t start = lineEnd + 2;
                    lineEnd = head.find("\r\n", start);
                    const std::string_view line = head.substr(start, lineEnd - start);
                    const auto colon = line.find(':');
                    if (colon == std::string_view::npos) continue;
                    request.headers[Lower(std::string(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
                }
                if (auto it = request.headers.find("content-length"); it != request.headers.end()) {
                    bodyLength = std::strtoul(it->second.c_str(), nullptr, 10);
                }
            }
        }
        // The 4 is the length of the blank-line marker. Without a Content-Length the body length
        // stays 0 and the request is complete at the end of its head.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + bodyLength) {
            request.body = data.substr(headEnd + 4, bodyLength);
            return true;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listenFd_ = BindLoopback(port_);
    refusingFd_ = BindLoopback(refusingPort_);
    // Listening starts before the constructor returns, so a client may connect at once and wait in
    // the backlog until the acceptor gets to it.
    if (::listen(listenFd_, 16) != 0) throw std::runtime_error("listen failed");
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // Setting the flag under the mutex keeps a waiting thread from missing it between its
        // check and its sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // The acceptor must end first, as it adds to `connections_`; after this join the list can no
    // longer change while it is walked.
    acceptor_.join();
    for (auto& connection : connections_) connection.join();
    ::close(listenFd_);
    ::close(refusingFd_);
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string LoopbackHttpServer::RefusingUrl(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(refusingPort_) + std::string(path);
}

void LoopbackHttpServer::Serve(const std::string& path, Response response) {
    std::lock_guard lock(mutex_);
    responses_[path] = std::move(response);
}

void LoopbackHttpServer::Serve(const std::string& path, int status, std::string body) {
    Response response;
    response.status = status;
    response.body = std::move(body);
    Serve(path, std::move(response));
}

void LoopbackHttpServer::ReleaseHeld() {
    {
        std::lock_guard lock(mutex_);
        // The flag is not reset, so answers that reach their hold point after this call go
        // straight on.
        released_ = true;
    }
    changed_.notify_all();
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool LoopbackHttpServer::WaitForRequests(std::size_t count, double maxSeconds) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                             [&] { return requests_.size() >= count; });
}

LoopbackHttpServer::Response LoopbackHttpServer::Scripted(const std::string& target) const {
    std::lock_guard lock(mutex_);
    // Cuts the target at the query: "/a?x=1" looks up "/a". The response is returned as a copy, so
    // a later Serve cannot change an answer being sent.
    const auto it = responses_.find(target.substr(0, target.find('?')));
    if (it != responses_.end()) return it->second;
    Response missing;
    missing.status = 404;
    missing.body = "not found";
    return missing;
}

bool LoopbackHttpServer::Wait(double seconds) {
    std::unique_lock lock(mutex_);
    // Only stopping ends the delay early; wake-ups for new requests or a release find the
    // condition false and the wait goes on.
    changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping_; });
    return !stopping_;
}

void LoopbackHttpServer::AcceptLoop() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        pollfd waiting{listenFd_, POLLIN, 0};
        // The short timeout brings the loop back to the stop flag about every 20 ms when no client
        // connects.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        timeval limit{10, 0};  // a stuck client must not keep the test waiting forever
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        // `connections_` needs no lock: only this thread touches it until the destructor has
        // joined it.
        connections_.emplace_back([this, fd] { Handle(fd); });
    }
}

void LoopbackHttpServer::Handle(int fd) {
    Request request;
    if (ReadRequest(fd, request)) {
        const Response response = Scripted(request.target);
        {
            // Recorded before the delay or hold, so WaitForRequests can return while the answer is
            // still pending. The response was already chosen above, so a Serve made after that
            // affects later requests only.
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        changed_.notify_all();
        const bool answer = !response.closeWithoutReply && (response.delaySeconds <= 0 || Wait(response.delaySeconds));
        if (answer) {
            std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
            head += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n";
            for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
            head += "\r\n";
            // Without a hold this is the whole body and no wait follows. With a body of 10 bytes
            // and a hold after 4, the client is told 10, gets 4, and gets the other 6 on release.
            const std::size_t held =
                std::min(response.holdAfterBytes.value_or(response.body.size()), response.body.size());
            std::string_view body(response.body);
            if (SendAll(fd, head) && SendAll(fd, body.substr(0, held)) && held < body.size()) {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return released_ || stopping_; });
                // When the server is stopping the rest is not sent, so the client sees the
                // connection close short of the announced length.
                const bool go = !stopping_;
                lock.unlock();
                if (go) SendAll(fd, body.substr(held));
            }
        }
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

}  // namespace testing_support
