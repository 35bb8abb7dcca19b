#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

/// A line holds at most this much of its message; a longer one (a whole table cell, a document)
/// is cut, so one bad value cannot write megabytes into the log.
constexpr std::size_t MaxMessageBytes = 2000;

/// `message` as one line: control characters escaped (a line break in a table cell must not start
/// a log line of its own), cut to MaxMessageBytes on a character boundary.
std::string OneLine(std::string_view message) {
    std::string line;
    line.reserve(std::min(message.size(), MaxMessageBytes) + 16);
    std::size_t i = 0;
    for (; i < message.size() && line.size() < MaxMessageBytes; ++i) {
        const auto byte = static_cast<unsigned char>(message[i]);
        if (byte >= 0x20 && byte != 0x7F) {
            line += message[i];
            continue;
        }
        constexpr char Hex[] = "0123456789ABCDEF";
        switch (byte) {
            case '\n':
                line += "\\n";
                break;
            case '\r':
                line += "\\r";
                break;
            case '\t':
                line += "\\t";
                break;
            default:
                line += "\\x";
                line += Hex[byte >> 4];
                line += Hex[byte & 0xF];
        }
    }
    if (i < message.size()) {
        // Back to the start of the last character, so the cut never splits a UTF-8 sequence.
        while (i > 0 && !line.empty() && (static_cast<unsigned char>(message[i]) & 0xC0) == 0x80) {
            --i;
            line.pop_back();
        }
        line += "... (" + std::to_string(message.size() - i) + " more bytes)";
    }
    return line;
}

}  // namespace

void CaptureSink::Write(const LogEntry& entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
}

std::vector<LogEntry> CaptureSink::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

int CaptureSink::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.message.find(text) != std::string::npos;
    }));
}

void CaptureSink::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

void Log::Info(std::string_view message, std::string_view category) { Write(LogLevel::Info, category, message); }

void Log::Warning(std::string_view message, std::string_view category) { Write(LogLevel::Warning, category, message); }

void Log::Error(std::string_view message, std::string_view category) { Write(LogLevel::Error, category, message); }

void Log::Write(LogLevel level, std::string_view category, std::string_view message) {
    LogState& state = State();
    LogEntry entry{level, std::string(category), OneLine(message)};
    std::lock_guard lock(state.mutex);
    if (state.echo) {
        std::fprintf(stderr, "[%s] %s: %s\n", LevelName(level), entry.category.c_str(), entry.message.c_str());
    }
    for (const auto& sink : state.sinks) sink->Write(entry);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.sinks, sink);
}

void Log::SetEcho(bool echo) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

}  // namespace engine
