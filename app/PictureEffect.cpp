#include "app/PictureEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/minigames/MiniGame03PixelManager.h"

namespace app {

namespace {

/// A repeatable grain value in 0..255 for a pixel: the same picture gives the same grain.
std::uint8_t Grain(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<std::uint8_t>((h ^ (h >> 16)) & 0xFFu);
}

}  // namespace

PictureEffect::Params PictureEffect::Params::Quantised() const {
    Params q;
    q.posterize = std::max(1.0f, std::floor(posterize));
    q.rotation = std::round(rotation * 20.0f) / 20.0f;
    q.noise = std::clamp(std::round(noise * 64.0f) / 64.0f, 0.0f, 1.0f);
    return q;
}

std::optional<PictureEffect::Params> PictureEffect::FromMaterial(const engine::Material& material, int width) {
    Params params;
    const float pixels = static_cast<float>(std::max(width, 1));
    params.posterize = material.GetFloat(MiniGame03PixelManager::POSTERIZE, pixels);
    params.rotation = material.GetFloat(MiniGame03PixelManager::ROTATION, 0.0f);
    params.noise = material.GetFloat(MiniGame03PixelManager::NOISE_SLIDER, 1.0f);
    // NaN reads as the undistorted value of its parameter.
    if (std::isnan(params.posterize)) params.posterize = pixels;
    if (std::isnan(params.rotation)) params.rotation = 0.0f;
    if (std::isnan(params.noise)) params.noise = 1.0f;
    params = params.Quantised();
    if (params.posterize >= pixels && params.rotation == 0.0f && params.noise >= 1.0f) return std::nullopt;
    return params;
}

engine::Texture PictureEffect::Apply(const engine::Texture& source, const engine::Rect& rect, const Params& params) {
    const int x0 = static_cast<int>(rect.x);
    const int y0 = static_cast<int>(rect.y);
    const int w = std::max(0, static_cast<int>(rect.width));
    const int h = std::max(0, static_cast<int>(rect.height));
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (pixels.empty()) return engine::Texture(w, h, std::move(pixels));

    // Swirl: each pixel reads the source turned back by an angle that is largest at the centre
    // and nothing at the edge of the inscribed circle. The angle depends on the distance alone,
    // so its sine and cosine come from a table over the distance.
    const float cx = static_cast<float>(w) * 0.5f;
    const float cy = static_cast<float>(h) * 0.5f;
    const float radius = std::min(cx, cy);
    const float turn = params.rotation * 0.1f;
    constexpr int Steps = 1024;
    std::vector<float> cosines;
    std::vector<float> sines;
    if (turn != 0.0f) {
        cosines.resize(Steps + 1);
        sines.resize(Steps + 1);
        for (int i = 0; i <= Steps; ++i) {
            const float d = static_cast<float>(i) / Steps;
            const float angle = turn * (1.0f - d) * (1.0f - d);
            cosines[static_cast<std::size_t>(i)] = std::cos(angle);
            sines[static_cast<std::size_t>(i)] = std::sin(angle);
        }
    }
    const std::vector<engine::Color32>& from = source.GetPixels();
    const int stride = source.Width();
    const auto at = [&](int x, int y) {
        const int px = std::clamp(x0 + std::clamp(x, 0, w - 1), 0, source.Width() - 1);
        const int py = std::clamp(y0 + std::clamp(y, 0, h - 1), 0, source.Height() - 1);
        return from[static_cast<std::size_t>(py * stride + px)];
    };
    const float radius2 = radius * radius;
    for (int y = 0; y < h; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - cy;
        for (int x = 0; x < w; ++x) {
            int sx = x;
            int sy = y;
            const float dx = static_cast<float>(x) + 0.5f - cx;
            const float r2 = dx * dx + dy * dy;
            if (turn != 0.0f && r2 < radius2) {
                const auto step = static_cast<std::size_t>(std::sqrt(r2) / radius * Steps);
                const float c = cosines[step];
                const float s = sines[step];
                // Truncation differs from rounding down only left of or above the picture, where
                // the clamp below gives the edge either way.
                sx = static_cast<int>(cx + dx * c - dy * s);
                sy = static_cast<int>(cy + dx * s + dy * c);
            }
            pixels[static_cast<std::size_t>(y * w + x)] = at(sx, sy);
        }
    }

    // Blocks: each shows the average of its pixels, weighted by their opacity so transparent
    // surroundings do not darken the colour.
    const int blocks = std::max(1, static_cast<int>(params.posterize));
    const bool pixelated = blocks < w;
    if (pixelated) {
        const int rowsOfBlocks = std::max(1, static_cast<int>(std::lround(static_cast<float>(blocks) * h / w)));
        for (int by = 0; by < rowsOfBlocks; ++by) {
            const int top = by * h / rowsOfBlocks;
            const int bottom = (by + 1) * h / rowsOfBlocks;
            for (int bx = 0; bx < blocks; ++bx) {
                const int left = bx * w / blocks;
                const int right = (bx + 1) * w / blocks;
                if (left == right || top == bottom) continue;
                std::uint64_t r = 0, g = 0, b = 0, a = 0;
                for (int y = top; y < bottom; ++y) {
                    for (int x = left; x < right; ++x) {
                        const engine::Color32 p = pixels[static_cast<std::size_t>(y * w + x)];
                        r += std::uint64_t{p.r} * p.a;
                        g += std::uint64_t{p.g} * p.a;
                        b += std::uint64_t{p.b} * p.a;
                        a += p.a;
                    }
                }
                const std::uint64_t count = static_cast<std::uint64_t>(right - left) * (bottom - top);
                const engine::Color32 average =
                    a == 0 ? engine::Color32{0, 0, 0, 0}
                           : engine::Color32{static_cast<std::uint8_t>(r / a), static_cast<std::uint8_t>(g / a),
                                             static_cast<std::uint8_t>(b / a), static_cast<std::uint8_t>(a / count)};
                for (int y = top; y < bottom; ++y) std::fill_n(pixels.begin() + y * w + left, right - left, average);
            }
        }
    }

    // Grain over the whole square, transparent parts included, as on an untuned screen; the picture
    // shows through it even at its strongest.
    const int grain = static_cast<int>(std::lround(std::clamp(1.0f - params.noise, 0.0f, 1.0f) * 0.6f * 256.0f));
    if (grain > 0) {
        const auto mix = [grain](int a, int b) { return static_cast<std::uint8_t>(a + (((b - a) * grain) >> 8)); };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                engine::Color32& p = pixels[static_cast<std::size_t>(y * w + x)];
                const int grey = Grain(x, y);
                p = {mix(p.r, grey), mix(p.g, grey), mix(p.b, grey), mix(p.a, 255)};
            }
        }
    }

    engine::Texture drawn(w, h, std::move(pixels));
    drawn.SetName(source.Name());
    drawn.SetFilter(pixelated ? engine::FilterMode::Point : source.Filter());
    drawn.Apply();
    return drawn;
}

}  // namespace app
