#pragma once

#include <string_view>

namespace engine {

/// `text` without the leading and trailing characters that are in `characters` (typed numbers
/// and spreadsheet cells come padded now and then).
constexpr std::string_view Trim(std::string_view text, std::string_view characters) {
    const auto first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

}  // namespace engine
