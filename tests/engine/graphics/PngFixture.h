#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace testing_support {

/// Writes PNG files byte by byte, without libpng, so the decoder is checked against an
/// independent writer and tests can build files that no encoder would produce.
class PngFixture {
public:
    enum ColorType : std::uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

    /// The samples of one pixel at (x, y), one per channel, each within the bit depth.
    using Samples = std::function<std::vector<std::uint16_t>(int x, int y)>;

    struct Picture {
        int width = 0;
        int height = 0;
        ColorType colorType = Rgba;
        int bitDepth = 8;
        bool interlaced = false;
        Samples samples;
        std::vector<std::uint8_t> palette;       ///< PLTE: r, g, b per entry
        std::vector<std::uint8_t> transparency;  ///< tRNS, as the file stores it
    };

    /// A complete, valid file.
    static std::vector<std::uint8_t> Write(const Picture& picture);

    static std::vector<std::uint8_t> Signature();
    /// Length, type, data and CRC.
    static std::vector<std::uint8_t> Chunk(std::string_view type, std::span<const std::uint8_t> data);
    static std::vector<std::uint8_t> Header(std::uint32_t width, std::uint32_t height, int bitDepth,
                                            ColorType colorType, bool interlaced = false);
    /// A zlib stream of stored (uncompressed) deflate blocks.
    static std::vector<std::uint8_t> Zlib(std::span<const std::uint8_t> data);
};

/// Appends `more` to `bytes`.
void Append(std::vector<std::uint8_t>& bytes, std::span<const std::uint8_t> more);

}  // namespace testing_support
