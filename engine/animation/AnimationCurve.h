#pragma once

#include <vector>

namespace engine {

/// One point of a curve: the value at a time and the slopes on either side of it (value per unit of
/// time), which shape the piece of curve that leaves or reaches the key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A value authored over time as keys with tangents. Between two keys the curve is the cubic that
/// passes through both with the first key's out-slope and the second key's in-slope; before the
/// first key and after the last the curve holds their values. A curve without keys reads 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (`timeStart`, `valueStart`) to (`timeEnd`, `valueEnd`).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// Flat at both ends: starts and ends slowly.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    /// Inserts `key` in time order; a key at a time already keyed replaces that key.
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys_; }

    /// The curve's value at `time`; NaN reads as the first key's time.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;  ///< sorted by time, no two at one time
};

}  // namespace engine
