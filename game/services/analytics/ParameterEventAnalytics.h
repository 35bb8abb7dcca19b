#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

/// One parameter as this service takes it: a 64-bit integer or a text.
struct EventParameter {
    std::string name;
    std::variant<std::int64_t, std::string> value;
};

/// The events service: events by name, with an array of integer or text parameters.
class ParameterEventAnalytics {
public:
    virtual ~ParameterEventAnalytics() = default;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) = 0;
};
