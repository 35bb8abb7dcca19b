#pragma once

#include <string>
#include <vector>

namespace engine {

/// A test on one animator parameter. Bools and triggers use If / IfNot; ints and floats compare
/// with the threshold.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    double threshold = 0.0;
};

/// A move from a state (or from any state) to `Destination()` once all conditions hold and,
/// with an exit time, the state has played to that point. Triggers it tests are consumed when
/// it is taken.
class AnimatorTransition {
public:
    explicit AnimatorTransition(std::string destination) : destination_(std::move(destination)) {}

    AnimatorTransition& When(std::string parameter, AnimatorCondition::Mode mode, double threshold = 0.0);
    AnimatorTransition& WhenTrigger(std::string trigger);
    AnimatorTransition& WhenBool(std::string parameter, bool value);
    /// Waits until the state's normalized time reaches `normalizedTime` (1: its end).
    AnimatorTransition& WithExitTime(float normalizedTime = 1.0f);
    /// For transitions from any state: also taken while already in the destination (restarts it).
    AnimatorTransition& AllowSelf();

    const std::string& Destination() const { return destination_; }
    const std::vector<AnimatorCondition>& Conditions() const { return conditions_; }
    bool HasExitTime() const { return hasExitTime_; }
    float ExitTime() const { return exitTime_; }
    bool CanTransitionToSelf() const { return canTransitionToSelf_; }

private:
    std::string destination_;
    std::vector<AnimatorCondition> conditions_;
    bool hasExitTime_ = false;
    float exitTime_ = 1.0f;
    bool canTransitionToSelf_ = false;
};

}  // namespace engine
