/*
 * Registers a capture sink with the log for the object's lifetime and filters what it caught.
 */
#include "engine/core/LogCapture.h"

namespace engine {

LogCapture::LogCapture() : sink_(std::make_shared<CaptureSink>()) { Log::AddSink(sink_); }

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

std::vector<LogEntry> LogCapture::Problems(std::string_view category) const {
    std::vector<LogEntry> problems;
    // Entries returns a copy, so moving lines out leaves the sink's own intact.
    for (auto& entry : sink_->Entries()) {
        if (entry.level == LogLevel::Info) continue;
        if (!category.empty() && entry.category != category) continue;
        problems.push_back(std::move(entry));
    }
    return problems;
}

void LogCapture::Clear() { sink_->Clear(); }

}  // namespace engine
