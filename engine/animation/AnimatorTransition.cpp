/*
 * Builds a transition through chained calls: the trigger and bool forms reduce to When, which
 * appends a condition, and each call returns the same object.
 */
#include "engine/animation/AnimatorTransition.h"

namespace engine {

AnimatorTransition& AnimatorTransition::When(std::string parameter, AnimatorCondition::Mode mode, double threshold) {
    conditions_.push_back({std::move(parameter), mode, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenTrigger(std::string trigger) {
    return When(std::move(trigger), AnimatorCondition::Mode::If);
}

AnimatorTransition& AnimatorTransition::WhenBool(std::string parameter, bool value) {
    // The mode carries the wanted value, so the threshold keeps its default of 0.
    return When(std::move(parameter), value ? AnimatorCondition::Mode::If : AnimatorCondition::Mode::IfNot);
}

AnimatorTransition& AnimatorTransition::WithExitTime(float normalizedTime) {
    hasExitTime_ = true;
    exitTime_ = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::AllowSelf() {
    canTransitionToSelf_ = true;
    return *this;
}

}  // namespace engine
