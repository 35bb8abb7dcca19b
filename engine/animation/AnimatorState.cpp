/*
 * Turns the seconds spent in a state into a clip position, held at the end or wrapped around.
 */
#include "engine/animation/AnimatorState.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimatorState::AnimatorState(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}

AnimatorTransition& AnimatorState::AddTransition(std::string destination) {
    return transitions_.emplace_back(std::move(destination));
}

float AnimatorState::ClipTime(float seconds) const {
    if (duration_ <= 0.0f) return 1.0f;
    const float t = seconds / duration_;
    if (!loop_) return std::min(t, 1.0f);
    // 2.5 s into a 2 s loop gives 1.25, so 0.25.
    return t - std::floor(t);
}

}  // namespace engine
