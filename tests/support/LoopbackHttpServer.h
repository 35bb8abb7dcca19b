#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

/// A small HTTP/1.1 server on 127.0.0.1 for tests of code that downloads: each path answers with
/// a scripted response. Every connection is served on its own thread and closed after one answer.
class LoopbackHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        double delaySeconds = 0;         ///< wait before answering
        bool closeWithoutReply = false;  ///< read the request, then hang up
        /// Send this many body bytes, then wait for ReleaseHeld() before the rest.
        std::optional<std::size_t> holdAfterBytes;
    };
    struct Request {
        std::string method;
        std::string target;                          ///< path and query as sent
        std::map<std::string, std::string> headers;  ///< names in lower case
        std::string body;
    };

    LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    /// Ends held and delayed answers at once and joins every thread.
    ~LoopbackHttpServer();

    int Port() const { return port_; }
    /// "http://127.0.0.1:<port>" + path.
    std::string Url(std::string_view path) const;
    /// An address on a port that is bound but never listens, so connecting is refused.
    std::string RefusingUrl(std::string_view path = "/") const;

    /// What `path` (query ignored) answers from now on; unscripted paths answer 404.
    void Serve(const std::string& path, Response response);
    void Serve(const std::string& path, int status, std::string body);
    /// Lets held answers send the rest of their bodies.
    void ReleaseHeld();

    std::vector<Request> Requests() const;
    /// Waits (at most `maxSeconds` of real time) until `count` requests have been read.
    bool WaitForRequests(std::size_t count, double maxSeconds = 10) const;

private:
    void AcceptLoop();
    void Handle(int fd);
    Response Scripted(const std::string& target) const;
    /// Sleeps up to `seconds`, or until the server stops; false when it stopped.
    bool Wait(double seconds);

    int listenFd_ = -1;
    int refusingFd_ = -1;
    int port_ = 0;
    int refusingPort_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, Response> responses_;
    std::vector<Request> requests_;
    bool released_ = false;
    bool stopping_ = false;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace testing_support
