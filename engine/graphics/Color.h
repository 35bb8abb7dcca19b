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

    /// Hue, saturation and value of the colour (the usual hexcone model, alpha ignored), each in 0..1;
    /// the hue runs red 0, yellow 1/6, green 1/3, cyan 1/2, blue 2/3, magenta 5/6 and stays below 1.
    /// A grey has hue and saturation 0.
    static void RGBToHSV(const Color& c, float& h, float& s, float& v) {
        const float max = std::max({c.r, c.g, c.b});
        const float min = std::min({c.r, c.g, c.b});
        const float delta = max - min;
        v = max;
        s = max > 0.0f ? delta / max : 0.0f;
        if (delta <= 0.0f) {
            h = 0.0f;
            return;
        }
        float sixths = 0.0f;
        if (max == c.r) {
            sixths = (c.g - c.b) / delta;
            if (sixths < 0.0f) sixths += 6.0f;
        } else if (max == c.g) {
            sixths = 2.0f + (c.b - c.r) / delta;
        } else {
            sixths = 4.0f + (c.r - c.g) / delta;
        }
        h = sixths / 6.0f;
        if (h >= 1.0f) h = 0.0f;
    }
    /// The colour of hue `h` (wrapped into 0..1), saturation and value `s`, `v` (clamped to 0..1);
    /// alpha 1.
    static Color HSVToRGB(float h, float s, float v) {
        s = std::clamp(s, 0.0f, 1.0f);
        v = std::clamp(v, 0.0f, 1.0f);
        h = h - std::floor(h);
        if (!(h >= 0.0f && h < 1.0f)) h = 0.0f;
        if (s <= 0.0f) return {v, v, v, 1.0f};
        const float sixths = h * 6.0f;
        const int sector = std::min(static_cast<int>(sixths), 5);
        const float f = sixths - static_cast<float>(sector);
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
            case 0: return {v, t, p, 1.0f};
            case 1: return {q, v, p, 1.0f};
            case 2: return {p, v, t, 1.0f};
            case 3: return {p, q, v, 1.0f};
            case 4: return {t, p, v, 1.0f};
            default: return {v, p, q, 1.0f};
        }
    }
    /// The colour's hue at full saturation and value (a grey gives red); alpha 1.
    static Color PureHue(const Color& c) {
        float h = 0.0f;
        float s = 0.0f;
        float v = 0.0f;
        RGBToHSV(c, h, s, v);
        return HSVToRGB(h, 1.0f, 1.0f);
    }
    /// Euclidean distance of the (r, g, b) channels; alpha is ignored.
    static float Distance(const Color& a, const Color& b) {
        const float dr = a.r - b.r;
        const float dg = a.g - b.g;
        const float db = a.b - b.b;
        return std::sqrt(dr * dr + dg * dg + db * db);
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
