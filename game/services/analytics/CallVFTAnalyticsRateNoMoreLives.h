#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"

/// The no-more-lives popup's star rating: reports the stars given (the slider's whole part).
class CallVFTAnalyticsRateNoMoreLives : public engine::Component {
public:
    engine::Handle<engine::Slider> _slider;

    void Rate();
};
