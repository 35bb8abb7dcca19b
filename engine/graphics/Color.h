#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

/// One pixel as stored in a texture and in a PNG file: 8 bits per channel, straight (not
/// premultiplied) alpha.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Color32&, const Color32&) = default;
};

/// A colour with float channels in 0..1, for tinting and for arithmetic on pixels.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    /// `t` is clamped to 0..1, so an overshooting animation never leaves the segment a..b.
    static Color Lerp(const Color& a, const Color& b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }

    /// Channels outside 0..1 saturate (NaN reads as 0); the nearest 8-bit value is taken, so 8-bit colours survive
    /// a round trip through Color unchanged.
    Color32 ToColor32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }
    static Color FromColor32(Color32 c) {
        return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
                static_cast<float>(c.a) / 255.0f};
    }

private:
    static std::uint8_t ToByte(float channel) {
        const float saturated = channel > 0.0f ? std::min(channel, 1.0f) : 0.0f;
        return static_cast<std::uint8_t>(std::lround(saturated * 255.0f));
    }
};

}  // namespace engine
