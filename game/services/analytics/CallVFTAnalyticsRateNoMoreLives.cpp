/*
 * Reads the slider when called and reports its whole stars; without a facade or a slider nothing
 * is sent.
 */
#include "game/services/analytics/CallVFTAnalyticsRateNoMoreLives.h"

#include <cmath>

#include "game/services/analytics/VFTAnalytics.h"

void CallVFTAnalyticsRateNoMoreLives::Rate() {
    VFTAnalytics* facade = VFTAnalytics::Instance();
    if (!facade || !_slider) return;
    const float stars = std::trunc(_slider->Value());
    // 4.6 gives 4, and NaN or infinity gives 0. The clamp is needed because converting an
    // out-of-range float to int is undefined.
    facade->EventRateNoMoreLives(std::isfinite(stars) ? static_cast<int>(std::clamp(stars, -1e6f, 1e6f)) : 0);
}
