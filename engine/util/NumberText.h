#pragma once

#include <string>

namespace engine {

/// A number as the player reads it: decimal digits in the shortest form that reads back as the
/// same value, never in scientific notation ("100000", "2.5", "-1", "0.1"), and the same in every
/// locale. Not a number reads "0"; an infinity is written as the largest finite value of its sign.
std::string DecimalText(float value);
std::string DecimalText(double value);

}  // namespace engine
