#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/animation/AnimationTrack.h"
#include "engine/animation/AnimatorTransition.h"
#include "engine/core/EventList.h"

namespace engine {

/// A state of an animator: how long it plays, what its clip moves and where it may go next.
class AnimatorState {
public:
    AnimatorState(std::string name, float duration);

    const std::string& Name() const { return name_; }
    /// Seconds; 0 (or less) is a state that is at its end at once.
    float Duration() const { return duration_; }
    /// A looping state starts its clip again each time it reaches the end.
    bool Loop() const { return loop_; }
    AnimatorState& SetLoop(bool loop) {
        loop_ = loop;
        return *this;
    }

    AnimatorState& Animate(AnimationTrack track) {
        tracks_.push_back(std::move(track));
        return *this;
    }
    const std::vector<AnimationTrack>& Tracks() const { return tracks_; }

    /// Transitions out of this state, tried in the order they were added; the reference stays valid.
    AnimatorTransition& AddTransition(std::string destination);
    const std::deque<AnimatorTransition>& Transitions() const { return transitions_; }

    /// Invoked once each time the state is entered (after its clip is at its start).
    EventList<>& OnEnter() { return onEnter_; }

    /// Where the clip is (0..1) after `seconds` in the state.
    float ClipTime(float seconds) const;

private:
    std::string name_;
    float duration_;
    bool loop_ = false;
    std::vector<AnimationTrack> tracks_;
    std::deque<AnimatorTransition> transitions_;  ///< a deque: references stay valid
    EventList<> onEnter_;
};

}  // namespace engine
