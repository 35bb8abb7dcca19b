#pragma once

#include <array>
#include <string>
#include <string_view>

/// The name of enum value `index` in `names`; a value outside the list reads as its number.
template <std::size_t N>
std::string EnumName(const std::array<std::string_view, N>& names, int index) {
    if (index < 0 || index >= static_cast<int>(N)) return std::to_string(index);
    return std::string(names[static_cast<std::size_t>(index)]);
}
