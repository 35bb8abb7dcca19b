#pragma once

#include <array>
#include <cstdint>

namespace app {

/// Blends rows of a fading group's picture over what lies behind the group, pixel for pixel as
/// SDL's software renderer blends a picture without alpha of its own over a frame of the same
/// byte order with one alpha for the whole picture: each 8-bit channel becomes
/// behind + floor((picture - behind) * alpha / 256), and the frame's alpha bits are set.
/// Alpha 255 copies the picture (the renderer copies at full alpha).
class FadeBlend {
public:
    /// `opaque`: the frame's alpha mask, a whole byte of the pixel.
    FadeBlend(std::uint8_t alpha, std::uint32_t opaque);

    /// `count` pixels of `picture` over `behind` into `out`, which overlaps neither.
    void Row(const std::uint32_t* picture, const std::uint32_t* behind, std::uint32_t* out, int count) const;
    /// The same over a row behind the group of one colour, `behind`.
    void RowOverColour(const std::uint32_t* picture, std::uint32_t behind, std::uint32_t* out, int count) const;
    /// The same over what `frame` holds, into it.
    void RowInPlace(const std::uint32_t* picture, std::uint32_t* frame, int count) const;

    /// The weights of four pixels' bytes, 16 bits each (see the source).
    using Weights = std::array<std::uint16_t, 16>;

private:
    std::uint8_t alpha_;
    std::uint32_t opaque_;
    Weights picture_{};
    Weights behind_{};
    Weights add_{};
};

}  // namespace app
