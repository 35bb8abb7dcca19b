#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/ui/Slider.h"

/// Reports where a slider came to rest: once it has not moved for `timeWithoutChange` seconds,
/// whether its last value reached `valueMinToThrowEvent`, then that it rested.
class SliderActionGreaterThan : public engine::Component {
public:
    engine::Handle<engine::Slider> _slider;
    float timeWithoutChange = 0.0f;
    float valueMinToThrowEvent = 0.0f;
    engine::EventList<> onValueChangeGreaterOrEqual;
    engine::EventList<> onValueChangeLower;
    engine::EventList<> onValueChangeAfterTime;
    /// The last value seen.
    float sliderTmpValue = 0.0f;

    /// Bound to the slider's change event: starts the wait again for the slider's new value.
    void OnValueChange();
    void OnValueChangeGreaterOrEqual();
    void OnValueChangeLower();
};
