#pragma once

#include "engine/core/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

/// A value between a minimum and a maximum, shown by a fill and a handle whose anchors the slider
/// moves, and set by pressing or dragging along it.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    /// Changing a bound moves the value into the new range (and reports it when it moves).
    /// NaN is ignored. A minimum above the maximum is allowed: the range runs between the two.
    void SetMinValue(float min);
    void SetMaxValue(float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float Value() const { return value_; }
    /// Clamped to the range and rounded to the nearest whole number when asked; listeners hear
    /// only real changes. NaN is ignored.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// Where the value lies in the range, 0..1 (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);
    /// The fill is stretched from the start of the slider to the value; the handle sits at it.
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    EventList<float>& OnValueChanged() { return onValueChanged_; }

    /// Sets the value from a point of the logical screen along the slider's own rectangle.
    void SetValueFromPoint(Vector2 point);
    void OnPointerDown(Vector2 point) override;
    void OnPointerDrag(Vector2 point) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Direction direction_ = Direction::LeftToRight;
    Handle<RectTransform> fillRect_;
    Handle<RectTransform> handleRect_;
    EventList<float> onValueChanged_;
};

}  // namespace engine
