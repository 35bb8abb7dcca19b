#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/graphics/Color.h"

namespace engine {

/// A decoded picture: rows from the top, left to right.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

/// PNG reading and writing. Pictures come from content and downloads, so decoding trusts nothing:
/// every PNG colour type, bit depth and interlacing is turned into RGBA8, and anything malformed,
/// truncated or too large is refused with one log line (category "resources") and no result.
class PngCodec {
public:
    /// Wider or higher pictures are refused before any pixel memory is taken.
    static constexpr int MaxSide = 8192;
    /// 16 Mpixel is 64 MB of RGBA8: far beyond any picture the game shows or captures.
    static constexpr std::int64_t MaxPixels = std::int64_t{16} * 1024 * 1024;

    /// `source` names the picture in the log line (a path, or what the bytes are).
    static std::optional<PngImage> Decode(std::span<const std::uint8_t> bytes, std::string_view source);

    /// RGBA8 rows from the top; `pixels` must hold width × height colours. Empty on failure
    /// (a picture with no pixels cannot be a PNG), with a log line.
    static std::vector<std::uint8_t> Encode(int width, int height, std::span<const Color32> pixels);
    /// The same as RGB8 without alpha (screenshots: the screen is opaque), a quarter smaller.
    static std::vector<std::uint8_t> EncodeOpaque(int width, int height, std::span<const Color32> pixels);
};

}  // namespace engine
