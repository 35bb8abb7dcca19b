#pragma once

#include <string>

namespace engine {

class Animator;

/// Game code that runs when an animator enters a state (owned by that animator; see
/// Animator::AddStateHook). It runs inside the animator's update: it may set parameters or play
/// another state, and must not expect the state's clip to have advanced yet.
class AnimatorStateHook {
public:
    virtual ~AnimatorStateHook() = default;
    virtual void OnStateEnter(Animator& animator, const std::string& state) = 0;
};

}  // namespace engine
