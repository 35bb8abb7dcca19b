#pragma once

#include <vector>

#include "engine/graphics/Rect.h"
#include "engine/util/Vector2.h"

namespace app {

/// Outlines the renderer fills, in the local space of a RectTransform.
class Shapes {
public:
    /// A rectangle with round corners, clockwise on screen from the top-left arc. The radius is
    /// limited to half the shorter side; `segments` per corner (0: a plain rectangle).
    static std::vector<engine::Vector2> RoundedRect(const engine::Rect& rect, float radius, int segments);
    /// How many segments make a corner of `pixels` radius look round.
    static int CornerSegments(float pixels);
    /// The outline grown outwards by `distance` along each vertex's normal (convex outlines).
    static std::vector<engine::Vector2> Grow(const std::vector<engine::Vector2>& outline, float distance);
};

}  // namespace app
