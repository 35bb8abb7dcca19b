#include "engine/util/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

template <class Number>
std::string Fixed(Number value) {
    if (std::isnan(value)) return "0";
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<Number>::max(), value);
    // The largest double in fixed form has 309 digits before the point.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string DecimalText(float value) { return Fixed(value); }

std::string DecimalText(double value) { return Fixed(value); }

}  // namespace engine
