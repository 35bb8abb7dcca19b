#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A number as the player reads it: decimal digits in the shortest form that reads back as the
/// same value, never in scientific notation ("100000", "2.5", "-1", "0.1"), and the same in every
/// locale. Not a number reads "0"; an infinity is written as the largest finite value of its sign.
std::string DecimalText(float value);
std::string DecimalText(double value);

/// `text` read whole, without the locale, as a 32-bit or 64-bit integer ("12", "-3") or a decimal
/// number ("1.5", "3e2"); none when it is not one.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace engine
