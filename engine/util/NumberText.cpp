/*
 * Converts numbers to text and back with to_chars and from_chars, which ignore the locale. Two
 * templates do the work for the public functions, one for each direction.
 */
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
    // Without a precision, to_chars writes the shortest digits that read back the same. Small
    // values need the most room: 5e-324 takes 326 characters. The buffer holds any finite value,
    // so the error code is not read.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

// from_chars stops at the first character it cannot use, so "12x" is refused because stop falls
// short of the end. It skips no leading spaces and takes no plus sign, and a value out of range,
// such as 2147483648 for 32 bits, is an error.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::string DecimalText(float value) { return Fixed(value); }

std::string DecimalText(double value) { return Fixed(value); }

std::optional<std::int32_t> ParseInt32(std::string_view text) { return ParseWhole<std::int32_t>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseWhole<std::int64_t>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseWhole<double>(text); }

}  // namespace engine
