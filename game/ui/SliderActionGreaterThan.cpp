/*
 * Waits for a slider to settle, then fires the event for its side of the threshold, followed by
 * the common one.
 */
#include "game/ui/SliderActionGreaterThan.h"

void SliderActionGreaterThan::OnValueChange() {
    // Each move drops the pending report, so only the last value's timer runs out.
    CancelInvoke();
    if (!_slider) return;
    sliderTmpValue = _slider->Value();
    if (sliderTmpValue >= valueMinToThrowEvent) {
        Invoke("OnValueChangeGreaterOrEqual", timeWithoutChange, [this] { OnValueChangeGreaterOrEqual(); });
    } else {
        Invoke("OnValueChangeLower", timeWithoutChange, [this] { OnValueChangeLower(); });
    }
}

void SliderActionGreaterThan::OnValueChangeGreaterOrEqual() {
    onValueChangeGreaterOrEqual.Invoke();
    onValueChangeAfterTime.Invoke();
}

void SliderActionGreaterThan::OnValueChangeLower() {
    onValueChangeLower.Invoke();
    onValueChangeAfterTime.Invoke();
}
