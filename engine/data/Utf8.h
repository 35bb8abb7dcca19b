#pragma once

#include <string_view>

namespace engine {

/// Whether `text` is well-formed UTF-8: no stray continuation bytes, no truncated or overlong
/// sequences, no surrogates and nothing above U+10FFFF. Text in another encoding (a sheet saved
/// as Windows-1252, say) fails this as soon as it holds one accented letter.
bool IsValidUtf8(std::string_view text);

}  // namespace engine
