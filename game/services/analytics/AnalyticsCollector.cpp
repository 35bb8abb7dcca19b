/*
 * Queues analytics records in memory and in a file, and posts them in batches as a JSON array. Add
 * puts a record at the back, Update sends the front of the queue when no batch is in flight, and
 * Sent erases that front or schedules a retry. Load and Rewrite tie the queue to its file. Records
 * stay queued until their batch succeeds, unless the capacity pushes them out.
 */
#include "game/services/analytics/AnalyticsCollector.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

AnalyticsCollector::AnalyticsCollector(engine::World& world, std::filesystem::path queueFile, std::size_t capacity)
    : world_(world), file_(std::move(queueFile)), capacity_(std::max<std::size_t>(capacity, 1)) {
    Load();
}

// The request's callback holds a bare this, so it must not run after destruction.
AnalyticsCollector::~AnalyticsCollector() {
    if (auto* requests = world_.FindService<engine::WebRequests>()) requests->Cancel(request_);
}

void AnalyticsCollector::Add(std::string record) {
    if (address_.empty()) return;
    if (!file_.empty()) {
        std::error_code error;
        std::filesystem::create_directories(file_.parent_path(), error);
        std::ofstream out(file_, std::ios::app | std::ios::binary);
        out << record << '\n';
    }
    queue_.push_back(std::move(record));
    ++fileLines_;
    // The oldest records go first; a batch in flight keeps its own copy of them.
    while (queue_.size() > capacity_) {
        queue_.pop_front();
        // The popped record led the batch, so Sent must erase one fewer: after 30 drops from a
        // batch of 100 it erases 70.
        if (sending_ > 0) --sending_;
    }
    // Rewriting at each drop would be costly; with capacity 2000 the file is cut back once it
    // passes 2500 lines.
    if (fileLines_ > capacity_ + capacity_ / 4) Rewrite();
}

void AnalyticsCollector::Update() {
    const double now = world_.GetTime().RealTime();
    if (address_.empty() || queue_.empty() || sending_ > 0 || now < nextSend_) return;
    sending_ = std::min(queue_.size(), BatchSize);
    std::string body = "[";
    // Records are joined as they are, so each must already be valid JSON.
    for (std::size_t i = 0; i < sending_; ++i) body += (i ? "," : "") + queue_[i];
    body += "]";
    engine::WebRequest request;
    request.url = address_;
    request.method = engine::WebRequest::Method::Post;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = std::move(body);
    request.onComplete = [this](const engine::WebResult& result) { Sent(result.ok); };
    request_ = world_.Service<engine::WebRequests>().Send(std::move(request));
}

void AnalyticsCollector::Sent(bool ok) {
    const double now = world_.GetTime().RealTime();
    if (ok) {
        // Records dropped while the batch was on its way were among those it carried.
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(std::min(sending_, queue_.size())));
        sending_ = 0;
        Rewrite();
        retryWait_ = SendEverySeconds;
        nextSend_ = now;
    } else {
        sending_ = 0;
        // Failures in a row wait 5, 10, 20, 40, 80, 160 and then 300 seconds; a success resets
        // this.
        nextSend_ = now + retryWait_;
        retryWait_ = std::min(retryWait_ * 2, LongestRetrySeconds);
    }
}

void AnalyticsCollector::Load() {
    if (file_.empty()) return;
    std::ifstream in(file_, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) queue_.push_back(std::move(line));
    }
    // Counted before trimming, because the file still holds the lines dropped below.
    fileLines_ = queue_.size();
    while (queue_.size() > capacity_) queue_.pop_front();
}

void AnalyticsCollector::Rewrite() {
    if (file_.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    // Written aside and renamed, so a crash leaves the old queue or the new one, never half.
    std::filesystem::path written = file_;
    written += ".new";
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        for (const std::string& record : queue_) out << record << '\n';
        if (!out) {
            engine::Log::Warning("Analytics queue " + file_.string() + " cannot be written", "analytics");
            return;
        }
    }
    std::filesystem::rename(written, file_, error);
    // After a failed rename the old count stays, as the old file is still in place.
    if (!error) fileLines_ = queue_.size();
}
