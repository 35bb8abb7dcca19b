#pragma once

#include <optional>

#include "engine/core/World.h"
#include "engine/graphics/Rect.h"
#include "engine/util/Vector2.h"

namespace engine {

/// The logical screen the UI is laid out on (720x1280 portrait unless changed) and how it sits in
/// a window of another size: scaled to fit, centred, with bars on the sides that are left over.
class UIScreen : public WorldService {
public:
    static constexpr Vector2 DefaultLogicalSize{720.0f, 1280.0f};

    explicit UIScreen(World& world);

    Vector2 LogicalSize() const { return logicalSize_; }
    /// A size with a side that is not a positive finite number is refused with an error line.
    void SetLogicalSize(Vector2 size);
    Rect LogicalRect() const { return {0.0f, 0.0f, logicalSize_.x, logicalSize_.y}; }

    /// Where the logical screen is drawn inside a window of `windowSize` pixels.
    Rect Viewport(Vector2 windowSize) const;
    /// The logical point under a window pixel, or none on the bars (and for an empty window).
    std::optional<Vector2> WindowToLogical(Vector2 windowPoint, Vector2 windowSize) const;

    /// How much larger than authored every label is drawn (the player's text size); labels
    /// that would then overflow their rectangle are drawn as large as still fits.
    float TextScale() const { return textScale_; }
    /// Values outside MinTextScale..MaxTextScale are clamped; NaN is ignored.
    void SetTextScale(float scale);
    static constexpr float MinTextScale = 0.5f;
    static constexpr float MaxTextScale = 2.0f;

private:
    Vector2 logicalSize_ = DefaultLogicalSize;
    float textScale_ = 1.0f;
};

}  // namespace engine
