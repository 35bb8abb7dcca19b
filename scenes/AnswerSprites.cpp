#include "scenes/AnswerSprites.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/util/Vector2.h"
#include "scenes/Palette.h"

namespace scenes {

namespace {

using engine::Vector2;

enum class Mark { None, Tick, Cross };

/// The mark's disc, in button heights: its centre from the right edge and its radius.
constexpr float DiscCentreFromRight = 0.55f;
constexpr float DiscRadius = 0.3f;

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab{b.x - a.x, b.y - a.y};
    const Vector2 ap{p.x - a.x, p.y - a.y};
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    const float dx = ap.x - ab.x * t;
    const float dy = ap.y - ab.y * t;
    return std::sqrt(dx * dx + dy * dy);
}

/// How much of the pixel around a point `distance` inside an edge is covered (soft edges).
float Coverage(float distanceInside) { return std::clamp(distanceInside + 0.5f, 0.0f, 1.0f); }

engine::Color Over(engine::Color below, engine::Color above, float amount) {
    return engine::Color::Lerp(below, above, amount);
}

/// How far inside the rounded rectangle of the whole picture a point lies (negative: outside).
float InsideRoundedRect(Vector2 p, float width, float height, float radius) {
    const float qx = std::max(std::abs(p.x - width * 0.5f) - (width * 0.5f - radius), 0.0f);
    const float qy = std::max(std::abs(p.y - height * 0.5f) - (height * 0.5f - radius), 0.0f);
    // Along a straight edge the distance is the other one exactly, without the costly root.
    return radius - (qx == 0.0f || qy == 0.0f ? std::max(qx, qy) : std::hypot(qx, qy));
}

std::shared_ptr<engine::Sprite> Draw(int width, int height, float radius, engine::Color fill, Mark mark,
                                     const char* name) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float disc = h * DiscRadius;
    const Vector2 centre{w - h * DiscCentreFromRight, h * 0.5f};
    const float stroke = h * 0.045f;
    // The strokes in units of the disc's radius, from its centre.
    const auto at = [&](float x, float y) { return Vector2{centre.x + x * disc, centre.y + y * disc}; };
    const std::vector<std::pair<Vector2, Vector2>> strokes =
        mark == Mark::Tick    ? std::vector{std::pair{at(-0.48f, 0.02f), at(-0.14f, 0.38f)},
                                         std::pair{at(-0.14f, 0.38f), at(0.5f, -0.34f)}}
        : mark == Mark::Cross ? std::vector{std::pair{at(-0.36f, -0.36f), at(0.36f, 0.36f)},
                                            std::pair{at(0.36f, -0.36f), at(-0.36f, 0.36f)}}
                              : std::vector<std::pair<Vector2, Vector2>>{};

    // Most pixels lie well inside the edge and away from the mark, where the picture is the plain
    // fill: it is worked out once (the same sums as below give exactly it there).
    const float inner = Coverage(radius);
    const engine::Color32 plain = [&] {
        engine::Color colour = fill;
        colour.a *= inner;
        return colour.ToColor32();
    }();

    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), plain);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float edge = Coverage(InsideRoundedRect(p, w, h, radius));
            // Beyond the disc's box the mark leaves the fill as it is.
            const bool nearMark = mark != Mark::None && std::abs(p.x - centre.x) < disc + 1.0f &&
                                  std::abs(p.y - centre.y) < disc + 1.0f;
            if (!nearMark && edge == inner) continue;
            engine::Color colour = fill;
            if (nearMark) {
                const float fromCentre = std::hypot(p.x - centre.x, p.y - centre.y);
                colour = Over(colour, palette::Text, Coverage(disc - fromCentre));
                float nearest = disc;
                for (const auto& [a, b] : strokes) nearest = std::min(nearest, SegmentDistance(p, a, b));
                colour = Over(colour, fill, Coverage(stroke - nearest));
            }
            colour.a *= edge;
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                colour.ToColor32();
        }
    }
    auto texture = std::make_shared<engine::Texture>(width, height, std::move(pixels));
    texture->SetName(name);
    texture->Apply();
    return engine::Sprite::Whole(texture);
}

}  // namespace

AnswerSprites AnswerSprites::Make(int width, int height, float radius) {
    return {Neutral(width, height, radius, palette::Panel),
            Draw(width, height, radius, palette::Right, Mark::Tick, "AnswerRight"),
            Draw(width, height, radius, palette::Wrong, Mark::Cross, "AnswerWrong")};
}

std::shared_ptr<engine::Sprite> AnswerSprites::Neutral(int width, int height, float radius, engine::Color colour) {
    return Draw(width, height, radius, colour, Mark::None, "AnswerNeutral");
}

float AnswerSprites::MarkLeft(float width, float height) {
    return width - height * (DiscCentreFromRight + DiscRadius);
}

}  // namespace scenes
