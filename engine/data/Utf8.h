#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Whether `text` is well-formed UTF-8: no stray continuation bytes, no truncated or overlong
/// sequences, no surrogates and nothing above U+10FFFF. Text in another encoding (a sheet saved
/// as Windows-1252, say) fails this as soon as it holds one accented letter.
bool IsValidUtf8(std::string_view text);

/// What a scan of text as UTF-8 found: well-formed sequences of more than one byte, and bytes
/// that start none.
struct Utf8Scan {
    std::size_t multiByte = 0;
    std::size_t invalidBytes = 0;
};
Utf8Scan ScanUtf8(std::string_view text);

/// `text` read as Windows-1252 (which Latin-1 text also reads as), in UTF-8: what a spreadsheet
/// saved in a Western European encoding holds. The five bytes that encoding leaves undefined
/// become U+FFFD.
std::string Windows1252ToUtf8(std::string_view text);

}  // namespace engine
