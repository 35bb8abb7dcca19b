#pragma once

#include <string_view>
#include <vector>

namespace engine {

/// The parts of `text` between the `separator`s, empty parts included: "a,,b" gives "a", "", "b",
/// and "" gives one empty part. The parts view `text`.
inline std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace engine
