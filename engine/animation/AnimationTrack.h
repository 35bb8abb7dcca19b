#pragma once

#include <string>

#include "engine/animation/Easing.h"
#include "engine/util/Vector2.h"

namespace engine {

/// One animated property of a state's clip, moved from `from` to `to` over the state's duration.
/// Position and scale act on a RectTransform (anchored position, local scale), rotation on its
/// local rotation and alpha on a CanvasGroup; single values use `x`.
struct AnimationTrack {
    enum class Property { Position, Scale, Rotation, Alpha };

    Property property = Property::Position;
    Vector2 from;
    Vector2 to;
    Easing easing = Easing::Linear;
    /// A child path from the animator's object ("Panel/Icon"); empty: the object itself.
    std::string target;

    static AnimationTrack Position(Vector2 from, Vector2 to, Easing easing = Easing::Linear, std::string target = {}) {
        return {Property::Position, from, to, easing, std::move(target)};
    }
    static AnimationTrack Scale(Vector2 from, Vector2 to, Easing easing = Easing::Linear, std::string target = {}) {
        return {Property::Scale, from, to, easing, std::move(target)};
    }
    static AnimationTrack Rotation(float from, float to, Easing easing = Easing::Linear, std::string target = {}) {
        return {Property::Rotation, {from, 0.0f}, {to, 0.0f}, easing, std::move(target)};
    }
    static AnimationTrack Alpha(float from, float to, Easing easing = Easing::Linear, std::string target = {}) {
        return {Property::Alpha, {from, 0.0f}, {to, 0.0f}, easing, std::move(target)};
    }

    /// The value at `t` (0..1) of the clip.
    Vector2 ValueAt(float t) const { return Vector2::Lerp(from, to, Ease(easing, t)); }
};

}  // namespace engine
