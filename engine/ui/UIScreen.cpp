/*
 * Holds the logical size and text scale, and maps between window pixels and logical points.
 * WindowToLogical inverts the rectangle Viewport computes, so drawing and input agree as long as
 * both use the same window size.
 */
#include "engine/ui/UIScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

UIScreen::UIScreen(World& world) { (void)world; }

void UIScreen::SetLogicalSize(Vector2 size) {
    // Both sides must stay above zero because Viewport divides by them.
    const auto valid = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (!valid(size.x) || !valid(size.y)) {
        Log::Error("UIScreen: the logical size must be positive", "ui");
        return;
    }
    logicalSize_ = size;
}

void UIScreen::SetTextScale(float scale) {
    // Clamp would let NaN through, as its comparisons with NaN are all false.
    if (std::isnan(scale)) return;
    textScale_ = std::clamp(scale, MinTextScale, MaxTextScale);
}

Rect UIScreen::Viewport(Vector2 windowSize) const {
    // The smaller ratio makes both sides fit. A 1080x1280 window with a 720x1280 screen gives
    // min(1.5, 1) = 1, so the view is 720 wide and starts at x = 180.
    const float scale = std::min(windowSize.x / logicalSize_.x, windowSize.y / logicalSize_.y);
    const Vector2 size = logicalSize_ * std::max(scale, 0.0f);
    return {(windowSize.x - size.x) * 0.5f, (windowSize.y - size.y) * 0.5f, size.x, size.y};
}

std::optional<Vector2> UIScreen::WindowToLogical(Vector2 windowPoint, Vector2 windowSize) const {
    const Rect view = Viewport(windowSize);
    if (view.width <= 0.0f || view.height <= 0.0f || !view.Contains(windowPoint)) return std::nullopt;
    // In that window, x = 540 becomes (540 - 180) * 720 / 720 = 360, the middle of the screen.
    return Vector2{(windowPoint.x - view.x) * logicalSize_.x / view.width,
                   (windowPoint.y - view.y) * logicalSize_.y / view.height};
}

}  // namespace engine
