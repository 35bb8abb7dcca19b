#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace engine {

struct CurlLibrary;

/// What a finished request hands its callback.
struct WebResult {
    bool ok = false;  ///< transfer succeeded and the status is below 400
    long status = 0;  ///< HTTP status; 0 when no response arrived
    std::vector<std::uint8_t> body;
    std::string error;  ///< why it failed; empty when ok
    /// Why it failed, for a caller that decides whether asking again can help.
    enum class Failure {
        None,
        Address,   ///< refused before connecting: not http or https, or malformed
        Network,   ///< no connection, a timeout, a transfer cut short
        Status,    ///< the server answered with an error status
        TooLarge,  ///< the response was larger than the request allows
    };
    Failure failure = Failure::None;
};

struct WebRequest {
    enum class Method { Get, Post };

    std::string url;
    Method method = Method::Get;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;            ///< sent with Post
    double timeoutSeconds = 10;  ///< the whole transfer, connection included
    /// A larger response is cut off and fails, so a wrong address cannot fill the memory.
    std::size_t maxBytes = 64u * 1024u * 1024u;
    std::function<void(const WebResult&)> onComplete;
    /// Wake the frame loop as the body arrives (about once per hundredth of it, or per 64 KiB
    /// while the size is unknown), for a progress shown on screen.
    bool wakeOnProgress = false;
};

/// Shared between the main thread and the worker; the handle reads it while the transfer runs.
struct WebRequestState {
    std::atomic<std::uint64_t> received{0};
    std::atomic<std::uint64_t> expected{0};  ///< 0 while the size is unknown
    std::atomic<bool> finished{false};       ///< the transfer ended; the callback waits for a frame
    std::atomic<bool> cancelled{false};
    bool delivered = false;  ///< main thread only
};

/// A request in flight. Copies refer to the same request; a default handle refers to none.
class WebRequestHandle {
public:
    WebRequestHandle() = default;
    explicit WebRequestHandle(std::shared_ptr<WebRequestState> state) : state_(std::move(state)) {}

    bool Valid() const { return state_ != nullptr; }
    /// Downloaded fraction in [0, 1]: 0 while the size is unknown, 1 once the transfer ended.
    float Progress() const;
    std::uint64_t BytesReceived() const { return state_ ? state_->received.load() : 0; }
    /// The transfer ended (or failed); the callback runs at the start of the next frame.
    bool Finished() const { return state_ && state_->finished.load(); }
    /// The callback has run, or the request was cancelled.
    bool Done() const { return state_ && (state_->delivered || state_->cancelled.load()); }

private:
    friend class WebRequests;
    std::shared_ptr<WebRequestState> state_;
};

/// Asynchronous HTTP and HTTPS requests. Transfers run on one worker thread; callbacks run only
/// on the main thread, at the start of a frame, so game code never sees another thread.
class WebRequests final : public WorldService {
public:
    explicit WebRequests(World& world);
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;
    /// Cancels whatever still runs and joins the worker; no callback runs after this.
    ~WebRequests() override;

    /// Starts a request. An address that is not http or https fails at once (one log line) and
    /// its callback still arrives in the next frame, like any other failure.
    WebRequestHandle Send(WebRequest request);
    WebRequestHandle Get(std::string url, std::function<void(const WebResult&)> onComplete);
    /// Stops the transfer; its callback never runs. Safe on finished and invalid handles.
    void Cancel(const WebRequestHandle& handle);

    void OnFrameBegin() override;

private:
    struct Job {
        WebRequest request;
        std::shared_ptr<WebRequestState> state;
        WebResult result;
    };
    struct Transfer;

    /// Loads the network library and starts the worker, on the first request; false when the
    /// library cannot be loaded.
    bool StartWorker();
    void Fail(std::unique_ptr<Job> job, std::string error);
    void Run();
    void Finish(std::unique_ptr<Job> job);

    std::mutex mutex_;
    std::vector<std::unique_ptr<Job>> queued_;    ///< sent, not yet taken by the worker
    std::vector<std::unique_ptr<Job>> finished_;  ///< waiting for the next frame
    bool stopping_ = false;
    const CurlLibrary* curl_ = nullptr;  ///< set once the worker runs
    void* multi_ = nullptr;              ///< the worker's curl multi handle
    FrameSchedule& frames_;              ///< woken when a transfer finishes
    std::thread worker_;
};

}  // namespace engine
