#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string category;  ///< the subsystem that wrote the line ("game", "prefs", "web", ...)
    std::string message;   ///< the exact text; tests compare it with the texts the game promises
};

class LogSink {
public:
    virtual ~LogSink() = default;
    /// Called with the log's lock held, possibly from a worker thread: keep it short.
    virtual void Write(const LogEntry& entry) = 0;
};

/// Keeps every line in memory so tests can assert on the exact texts.
class CaptureSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override;
    std::vector<LogEntry> Entries() const;
    /// Number of captured lines whose message contains `text`.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

/// The one logging entry point. Lines go to every sink and, unless echo is off, to stderr. Each
/// message is one line: control characters are written escaped ("\\n", "\\x1B") and a message
/// longer than 2000 bytes is cut, saying how many bytes were left out.
class Log {
public:
    static void Info(std::string_view message, std::string_view category = "game");
    static void Warning(std::string_view message, std::string_view category = "game");
    static void Error(std::string_view message, std::string_view category = "game");
    static void Write(LogLevel level, std::string_view category, std::string_view message);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    /// Whether lines are also printed to stderr (on by default; tests switch it off).
    static void SetEcho(bool echo);
};

}  // namespace engine
