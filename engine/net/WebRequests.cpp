/*
 * Runs web requests on one worker thread and delivers their results in the frame loop. Send checks
 * the address, starts the worker on first use and puts a Job in queued_; Run wraps it in a
 * Transfer and drives it through curl's multi handle. Finish moves the ended Job to finished_, and
 * OnFrameBegin runs its callback. mutex_ guards both queues and stopping_, while progress and
 * cancelling pass through the shared WebRequestState. While the worker runs, other threads only
 * wake the multi handle.
 */
#include "engine/net/WebRequests.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/net/CurlLibrary.h"
#include "engine/util/Printable.h"
#include "engine/util/WebAddress.h"

namespace engine {

namespace {

constexpr const char* kCategory = "web";

const char* MethodName(WebRequest::Method method) { return method == WebRequest::Method::Post ? "POST" : "GET"; }

}  // namespace

// Finished counts as 1 even for a failed request, and an unknown size reads 0 until the end. With
// 50 of 200 bytes in it gives 0.25; the cap covers a body that outgrows the expected size.
float WebRequestHandle::Progress() const {
    if (!state_) return 0;
    if (state_->finished.load()) return 1;
    const auto expected = state_->expected.load();
    if (expected == 0) return 0;
    return std::min(1.0f, static_cast<float>(state_->received.load()) / static_cast<float>(expected));
}

/// One transfer on the worker: its curl handle and the buffers curl points into.
struct WebRequests::Transfer {
    Transfer(const CurlLibrary& library, FrameSchedule& frameSchedule) : curl(library), frames(frameSchedule) {}
    // curl holds the addresses of this object and its error buffer, so a Transfer must stay where
    // it was made; the worker's list holds pointers for that reason.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    const CurlLibrary& curl;
    FrameSchedule& frames;
    std::unique_ptr<Job> job;
    std::uint64_t wokenAt = 0;  ///< bytes received when the frame loop was last woken
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;

    ~Transfer() {
        // The handle goes before the header list, which it still refers to.
        if (easy) curl.easy_cleanup(easy);
        curl.slist_free_all(headers);
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        auto& body = t.job->result.body;
        const std::size_t bytes = size * count;
        // Tested before the bytes are added, so the body never passes the limit. With a limit of
        // 1000 and 900 held, a chunk of 200 is dropped whole. The flag lets Complete tell this
        // stop from other write errors.
        if (body.size() + bytes > t.job->request.maxBytes) {
            t.tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        body.insert(body.end(), data, data + bytes);
        t.job->state->received.store(body.size());
        if (t.job->request.wakeOnProgress) t.WakeForProgress(body.size());
        return bytes;
    }

    void WakeForProgress(std::uint64_t received) {
        const std::uint64_t expected = job->state->expected.load();
        // One wake per hundredth of the expected size, or per 64 KiB while the size is unknown:
        // 5,000,000 bytes give a step of 50,000. The minimum of 1 matters below 100 bytes, where a
        // step of 0 would wake the frame loop on each progress call with nothing new.
        const std::uint64_t step = expected > 0 ? std::max<std::uint64_t>(expected / 100, 1) : 64u * 1024u;
        if (received - wokenAt < step) return;
        wokenAt = received;
        frames.Wake();
    }

    static int OnProgress(void* self, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
        auto& t = *static_cast<Transfer*>(self);
        // curl reports 0 while it does not know the size, and Progress reads 0 the same way.
        if (total > 0) t.job->state->expected.store(static_cast<std::uint64_t>(total));
        // The size may be known only after the first bytes came in.
        if (t.job->request.wakeOnProgress) t.WakeForProgress(t.job->state->received.load());
        // A value other than 0 makes curl abort, which stops a transfer cancelled in the middle of
        // multi_perform.
        return t.job->state->cancelled.load() ? 1 : 0;
    }

    void Configure() {
        const WebRequest& r = job->request;
        easy = curl.easy_init();
        // setopt is variadic and converts nothing, so each number must already have the type curl
        // reads: long for most options, curl_off_t for the _LARGE one.
        curl.easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Send checks only the first address; this holds redirects to the same two protocols.
        curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl.easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        // Keeps curl from using signals for timeouts, which do not suit a worker thread.
        curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000.0));
        curl.easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl.easy_setopt(easy, CURLOPT_USERAGENT, "VantorFlick/0.1");
        curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl.easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl.easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
        curl.easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        // Without this curl never calls OnProgress, which supplies the expected size and the
        // abort.
        curl.easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        if (r.method == WebRequest::Method::Post) {
            curl.easy_setopt(easy, CURLOPT_POST, 1L);
            // curl keeps this pointer without copying the body, so the job must live as long as
            // the transfer. The explicit size lets the body hold zero bytes.
            curl.easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
            curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        }
        for (const auto& [name, value] : r.headers) headers = curl.slist_append(headers, (name + ": " + value).c_str());
        if (headers) curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }

    /// Fills the job's result from how the transfer ended.
    void Complete(CURLcode code) {
        WebResult& result = job->result;
        curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        if (code != CURLE_OK) {
            if (tooLarge) {
                result.error = "response larger than " + std::to_string(job->request.maxBytes) + " bytes";
                result.failure = WebResult::Failure::TooLarge;
            } else {
                result.error = error[0] != '\0' ? error : curl.easy_strerror(code);
                const bool address = code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL;
                result.failure = address ? WebResult::Failure::Address : WebResult::Failure::Network;
            }
        } else if (result.status >= 400) {
            result.error = "HTTP " + std::to_string(result.status);
            result.failure = WebResult::Failure::Status;
        }
        result.ok = result.error.empty();
    }
};

WebRequests::WebRequests(World& world) : frames_(world.Frames()) {}

WebRequests::~WebRequests() {
    // Without curl_ no worker was ever started, so there is nothing to join.
    if (!curl_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Cuts the worker's poll short so it sees stopping_ at once. The multi handle may be freed
    // only after the join, as the worker detaches its transfers on the way out. Requests still
    // waiting get no callback.
    curl_->multi_wakeup(multi_);
    worker_.join();
    curl_->multi_cleanup(multi_);
}

bool WebRequests::StartWorker() {
    if (curl_) return true;
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return false;
    multi_ = curl->multi_init();
    if (!multi_) return false;
    // Set only once the multi handle exists and before the thread starts, since Run reads both. A
    // failure leaves it null, so a later Send tries again.
    curl_ = curl;
    worker_ = std::thread([this] { Run(); });
    return true;
}

WebRequestHandle WebRequests::Get(std::string url, std::function<void(const WebResult&)> onComplete) {
    WebRequest request;
    request.url = std::move(url);
    request.onComplete = std::move(onComplete);
    return Send(std::move(request));
}

WebRequestHandle WebRequests::Send(WebRequest request) {
    assert(request.timeoutSeconds > 0 && "a request needs a positive timeout");
    auto job = std::make_unique<Job>();
    job->state = std::make_shared<WebRequestState>();
    job->request = std::move(request);
    WebRequestHandle handle(job->state);
    if (!IsWebAddress(job->request.url)) {
        job->result.failure = WebResult::Failure::Address;
        // Goes through Finish like any other end, so the callback runs at a frame start and never
        // inside Send.
        Fail(std::move(job), "only http and https addresses are fetched");
        return handle;
    }
    if (!StartWorker()) {
        job->result.failure = WebResult::Failure::Network;
        Fail(std::move(job), "the network library is not available");
        return handle;
    }
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(job));
    }
    // The worker may be asleep in its poll; a wake sent just before the poll starts still counts,
    // so the job is not left waiting.
    curl_->multi_wakeup(multi_);
    return handle;
}

void WebRequests::Cancel(const WebRequestHandle& handle) {
    if (!handle.state_ || handle.state_->delivered) return;
    handle.state_->cancelled.store(true);
    if (curl_) curl_->multi_wakeup(multi_);
}

void WebRequests::Fail(std::unique_ptr<Job> job, std::string error) {
    job->result.error = std::move(error);
    Finish(std::move(job));
}

void WebRequests::Finish(std::unique_ptr<Job> job) {
    if (!job->result.ok) {
        Log::Warning(std::string(MethodName(job->request.method)) + " " + Printable(job->request.url) +
                         " failed: " + job->result.error,
                     kCategory);
    }
    // Set before the job is queued, so Progress can read 1 before the callback has run.
    job->state->finished.store(true);
    {
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(job));
    }
    // The callback runs at the start of the next frame: have one come at once.
    frames_.Wake();
}

void WebRequests::OnFrameBegin() {
    std::vector<std::unique_ptr<Job>> ready;
    {
        std::lock_guard lock(mutex_);
        // Takes the list and releases the lock before any callback runs, as a callback that calls
        // Send needs mutex_ itself. Requests that fail meanwhile go into finished_ for a later
        // frame, not into the list being walked.
        ready.swap(finished_);
    }
    // A callback may send or cancel requests; a request it cancels here is skipped below.
    for (auto& job : ready) {
        if (job->state->cancelled.load()) continue;
        // Set before the callback, so cancelling a request from its own callback does nothing.
        job->state->delivered = true;
        if (job->request.onComplete) job->request.onComplete(job->result);
    }
}

void WebRequests::Run() {
    std::vector<std::unique_ptr<Transfer>> transfers;
    for (;;) {
        std::vector<std::unique_ptr<Job>> incoming;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            incoming.swap(queued_);
        }
        for (auto& job : incoming) {
            auto transfer = std::make_unique<Transfer>(*curl_, frames_);
            transfer->job = std::move(job);
            transfer->Configure();
            curl_->multi_add_handle(multi_, transfer->easy);
            transfers.push_back(std::move(transfer));
        }
        // Cancelled transfers leave before the next perform and never reach Finish, so they cause
        // neither a log line nor a callback.
        std::erase_if(transfers, [&](const std::unique_ptr<Transfer>& t) {
            if (!t->job->state->cancelled.load()) return false;
            curl_->multi_remove_handle(multi_, t->easy);
            return true;
        });

        int running = 0;
        curl_->multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_->multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto it = std::find_if(transfers.begin(), transfers.end(),
                                         [&](const auto& t) { return t->easy == message->easy_handle; });
            if (it == transfers.end()) continue;
            std::unique_ptr<Transfer> done = std::move(*it);
            transfers.erase(it);
            curl_->multi_remove_handle(multi_, done->easy);
            done->Complete(message->data.result);
            Finish(std::move(done->job));
        }
        // Sleeps until there is network activity, a wake from Send, Cancel or the destructor, or
        // one second has passed.
        curl_->multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Each handle must leave the multi handle before its Transfer cleans it up when this function
    // returns.
    for (auto& t : transfers) curl_->multi_remove_handle(multi_, t->easy);
}

}  // namespace engine
