#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

/// One parameter of an analytics event: its name and its value, a whole number, a decimal or a
/// text. The services decide how to send it from its text form.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;

    /// The value as text, without the locale ("3", "1.5", "Ads").
    std::string Text() const;
};

/// An event's parameters, in the order they are sent.
using AnalyticsParameters = std::vector<AnalyticsParameter>;
