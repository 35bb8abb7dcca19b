#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

/// Collects the lines written while it lives: a capture sink added when made, removed when gone.
/// Tools use it to turn a loader's warnings and errors into their own report.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The warnings and errors caught so far, in order; only those of `category` unless it is empty.
    std::vector<LogEntry> Problems(std::string_view category = {}) const;
    void Clear();

private:
    std::shared_ptr<CaptureSink> sink_;
};

}  // namespace engine
