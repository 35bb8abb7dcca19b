/*
 * Keeps a value within its range and mirrors it in the anchors of a fill and a handle. Changes of
 * value, bounds or rounding go through Set, which limits the value, updates the visuals and then
 * tells listeners. Pointer input is first turned into a fraction of the slider's rectangle and
 * then takes the same path.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetMinValue(float min) {
    if (std::isnan(min)) return;
    minValue_ = min;
    Set(value_, true);
}

void Slider::SetMaxValue(float max) {
    if (std::isnan(max)) return;
    maxValue_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    // The bounds may be given in either order, while std::clamp needs the lower one first.
    float v = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    // Runs even when the value is unchanged, since a moved bound alone shifts its place in the
    // range.
    UpdateVisuals();
    if (changed && notify) onValueChanged_.Invoke(value_);
}

float Slider::NormalizedValue() const {
    // Avoids dividing by zero.
    if (minValue_ == maxValue_) return 0.0f;
    // Works for reversed bounds too: 4 between minimum 10 and maximum 0 gives -6 / -10 = 0.6.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized)) return;
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    fillRect_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handleRect_ = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::BottomToTop;
    // Along the slider's axis, in the orientation of the layout (y down).
    const float lo = reversed ? 1.0f - n : 0.0f;
    // Reversed with n = 0.3, the fill spans 0.7 to 1 and the handle sits at 0.7.
    const float hi = reversed ? 1.0f : n;
    const float at = reversed ? 1.0f - n : n;
    const auto onAxis = [&](Vector2 v, float a) { return horizontal ? Vector2{a, v.y} : Vector2{v.x, a}; };
    if (RectTransform* fill = fillRect_.Get()) {
        fill->SetAnchors(onAxis({0.0f, 0.0f}, lo), onAxis({1.0f, 1.0f}, hi));
    }
    if (RectTransform* handle = handleRect_.Get()) {
        // Replaces just the coordinate along the axis, so the handle keeps its own anchors across
        // it; the fill always spans the full breadth.
        handle->SetAnchors(onAxis(handle->AnchorMin(), at), onAxis(handle->AnchorMax(), at));
    }
}

void Slider::SetValueFromPoint(Vector2 point) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const auto toLocal = rect->LocalToWorld().Inverse();
    if (!toLocal) return;
    const Vector2 p = toLocal->Apply(point);
    const Rect r = rect->LocalRect();
    const bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    const float length = horizontal ? r.width : r.height;
    if (length <= 0.0f) return;
    // The local origin is the pivot, so the rectangle's start is subtracted: 200 wide with pivot
    // 0.5, a point at 50 gives 150 / 200 = 0.75, or 0.25 from right to left.
    float n = horizontal ? (p.x - r.x) / length : (p.y - r.y) / length;
    if (direction_ == Direction::RightToLeft || direction_ == Direction::BottomToTop) n = 1.0f - n;
    // Clamped there, so dragging past an end holds the value at that end.
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(Vector2 point) {
    // Marks the slider pressed before listeners hear of the new value.
    Selectable::OnPointerDown(point);
    SetValueFromPoint(point);
}

void Slider::OnPointerDrag(Vector2 point) { SetValueFromPoint(point); }

}  // namespace engine
