#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/net/WebRequests.h"

/// Sends analytics records to a collector over HTTP, in batches. Records wait in a queue kept in
/// a file of the data folder, so a restart loses none; a full queue drops its oldest records. A
/// batch that fails is sent again later, after a wait that doubles with every failure. With no
/// queue file the queue is kept in memory only.
class AnalyticsCollector {
public:
    static constexpr std::size_t DefaultCapacity = 2000;
    static constexpr std::size_t BatchSize = 100;
    /// Seconds between batches while records wait, and the first wait after a failure.
    static constexpr double SendEverySeconds = 5.0;
    static constexpr double LongestRetrySeconds = 300.0;

    AnalyticsCollector(engine::World& world, std::filesystem::path queueFile, std::size_t capacity = DefaultCapacity);
    AnalyticsCollector(const AnalyticsCollector&) = delete;
    AnalyticsCollector& operator=(const AnalyticsCollector&) = delete;
    ~AnalyticsCollector();

    /// Where batches go (http or https); empty sends nothing and queues nothing.
    void SetAddress(std::string address) { address_ = std::move(address); }
    /// Queues one record (a JSON object).
    void Add(std::string record);
    /// Once a frame: sends the next batch when one is due.
    void Update();
    std::size_t Queued() const { return queue_.size(); }

private:
    void Load();
    /// Writes the queue anew (after a batch went, or once dropped records pile up in the file).
    void Rewrite();
    void Sent(bool ok);

    engine::World& world_;
    std::filesystem::path file_;
    std::size_t capacity_;
    std::string address_;
    std::deque<std::string> queue_;
    /// Lines in the file: the queue, plus the dropped records it still holds.
    std::size_t fileLines_ = 0;
    engine::WebRequestHandle request_;
    /// Records of the batch in flight, the oldest of the queue; 0 when none is in flight.
    std::size_t sending_ = 0;
    /// Real time of the next batch.
    double nextSend_ = 0;
    double retryWait_ = SendEverySeconds;
};
