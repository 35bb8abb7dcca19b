/*
 * Maps linear progress to eased progress, with one polynomial per curve.
 */
#include "engine/animation/Easing.h"

#include <algorithm>

namespace engine {

float Ease(Easing easing, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (easing) {
        case Easing::Linear:
            return t;
        case Easing::EaseIn:
            return t * t * t;
        case Easing::EaseOut: {
            const float u = 1.0f - t;
            // The ease-in cubic mirrored: t = 0.5 gives 1 - 0.125 = 0.875.
            return 1.0f - u * u * u;
        }
        case Easing::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
        case Easing::EaseOutBack: {
            // The usual back overshoot of about 10 percent.
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            // At t = 0, u is -1 and this gives 1 - 2.70158 + 1.70158 = 0.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace engine
