/*
 * Computes closed outlines as plain point lists, without drawing anything or keeping state.
 * RoundedRect builds the shape, CornerSegments picks how finely its corners are cut for a size in
 * pixels, and Grow pushes an existing outline outwards. Points follow the edge in order, and the
 * last connects back to the first.
 */
#include "app/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {

std::vector<engine::Vector2> Shapes::RoundedRect(const engine::Rect& rect, float radius, int segments) {
    // A 100 x 40 rectangle with radius 30 gets 20, which makes its short sides half circles; a
    // negative radius becomes 0 and gives the plain rectangle.
    const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    if (r <= 0.0f || segments <= 0) {
        return {rect.Min(), {rect.x + rect.width, rect.y}, rect.Max(), {rect.x, rect.y + rect.height}};
    }
    // Corner centres clockwise from the top-left, each swept over its quarter (angles with y down).
    const engine::Vector2 centres[4] = {{rect.x + r, rect.y + r},
                                        {rect.x + rect.width - r, rect.y + r},
                                        {rect.x + rect.width - r, rect.y + rect.height - r},
                                        {rect.x + r, rect.y + rect.height - r}};
    std::vector<engine::Vector2> outline;
    outline.reserve(static_cast<std::size_t>(4 * (segments + 1)));
    constexpr float quarter = std::numbers::pi_v<float> * 0.5f;
    for (int corner = 0; corner < 4; ++corner) {
        // Corner 0 starts at pi, pointing left, and ends a quarter later pointing up, as y runs
        // down. Each next corner starts where the one before stopped turning.
        const float start = std::numbers::pi_v<float> + quarter * static_cast<float>(corner);
        // Both ends of the arc are included, hence segments + 1 points a corner; the straight
        // sides are the gaps between arcs.
        for (int i = 0; i <= segments; ++i) {
            const float angle = start + quarter * static_cast<float>(i) / static_cast<float>(segments);
            outline.push_back({centres[corner].x + r * std::cos(angle), centres[corner].y + r * std::sin(angle)});
        }
    }
    return outline;
}

int Shapes::CornerSegments(float pixels) {
    // A chord strays from its arc by about r * angle² / 8, so a count growing with the square root
    // keeps the error near 0.08 pixels. Radius 16 gives 8 segments; 24 is reached at 144.
    return std::clamp(static_cast<int>(std::sqrt(std::max(pixels, 0.0f)) * 2.0f), 2, 24);
}

std::vector<engine::Vector2> Shapes::Grow(const std::vector<engine::Vector2>& outline, float distance) {
    const std::size_t n = outline.size();
    if (n < 3) return outline;
    // The winding decides which side is outside.
    float area = 0.0f;
    // Sums twice the signed area. With y down it is positive for a clockwise outline, as
    // RoundedRect makes.
    for (std::size_t i = 0; i < n; ++i) {
        const auto& a = outline[i];
        const auto& b = outline[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    const float side = area >= 0.0f ? 1.0f : -1.0f;
    const auto normal = [&](engine::Vector2 a, engine::Vector2 b) {
        const engine::Vector2 d = b - a;
        const float length = std::hypot(d.x, d.y);
        // Repeated points have no direction; a zero normal leaves the choice to the other edge.
        if (length <= 0.0f) return engine::Vector2{};
        return engine::Vector2{d.y / length * side, -d.x / length * side};
    };
    std::vector<engine::Vector2> grown(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& prev = outline[(i + n - 1) % n];
        const auto& here = outline[i];
        const auto& next = outline[(i + 1) % n];
        engine::Vector2 m = normal(prev, here) + normal(here, next);
        const float length = std::hypot(m.x, m.y);
        // The vertex itself moves by `distance`: a square's corner grown by 1 shifts about 0.71
        // along each axis. Opposite normals cancel out and leave the point in place.
        grown[i] = length > 0.0f ? here + m * (distance / length) : here;
    }
    return grown;
}

}  // namespace app
