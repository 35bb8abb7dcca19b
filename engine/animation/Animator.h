#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorStateHook.h"
#include "engine/core/Component.h"

namespace engine {

/// A state machine that plays the motion of a UI object: named parameters (bool, int, float,
/// trigger) set by game code, states that play a clip over their duration, transitions between
/// states on the parameters, and hooks run when a state is entered.
///
/// The first state added is the default. When the animator becomes active it enters the default
/// state unless it is already in one; when it becomes inactive its state and parameters go back
/// to the start (unless KeepStateOnDisable), so a popup plays its opening each time it is shown.
/// Each update advances the current state by the frame's time, applies its clip and then takes
/// at most one transition: from any state first, then from the current state, in the order they
/// were added.
class Animator : public Component {
public:
    enum class UpdateMode { GameTime, UnscaledTime };
    enum class ParameterType { Bool, Integer, Float, Trigger };

    // Parameters are declared with their default values before use.
    void AddBool(const std::string& name, bool value = false);
    void AddInteger(const std::string& name, int value = 0);
    void AddFloat(const std::string& name, float value = 0.0f);
    void AddTrigger(const std::string& name);
    bool HasParameter(const std::string& name, ParameterType type) const;

    // Setting or reading an undeclared parameter (or one of another type) logs a warning and
    // changes nothing; a read then gives false or 0.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    /// Stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    /// Adds a state; a name already used asserts. The reference stays valid.
    AnimatorState& AddState(const std::string& name, float duration);
    AnimatorState* FindState(const std::string& name) const;
    void SetDefaultState(const std::string& name);
    /// A transition out of state `from` (which must exist).
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
    /// A transition tried from whichever state is current.
    AnimatorTransition& AddAnyStateTransition(const std::string& to);

    /// Runs `call` each time state `state` is entered; an unknown state asserts.
    ListenerToken OnStateEnter(const std::string& state, std::function<void()> call);
    /// Gives the animator a hook object for state `state`; returns it.
    AnimatorStateHook& AddStateHook(const std::string& state, std::unique_ptr<AnimatorStateHook> hook);

    /// Enters a state now, from its start (hooks included); an unknown name logs a warning.
    void Play(const std::string& state);
    /// Empty until a state has been entered.
    const std::string& CurrentStateName() const;
    bool IsInState(const std::string& state) const { return current_ && current_->Name() == state; }
    /// Time in the current state over its duration: 0..1, growing past 1 in a looping state.
    float NormalizedTime() const;

    /// Parameters back to their defaults and the default state entered again.
    void Rebind();
    /// In a state (it has been active, or played, since the last reset).
    bool IsInitialized() const { return current_ != nullptr; }

    UpdateMode GetUpdateMode() const { return updateMode_; }
    /// UnscaledTime keeps menus moving while the game is paused by a time scale of 0.
    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }
    bool KeepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct Parameter {
        ParameterType type;
        double value;
        double defaultValue;
    };

    void Declare(const std::string& name, ParameterType type, double value);
    /// The declared parameter, or nullptr after a warning naming `use` ("set", "read").
    template <class Self>
    static auto* Find(Self& self, const std::string& name, ParameterType type, const char* use);
    void ResetParameters();
    void Enter(AnimatorState& state);
    void ApplyClip();
    bool Holds(const AnimatorCondition& condition) const;
    /// Takes the first transition whose conditions hold; true when one was taken.
    bool TryTransitions();
    bool Ready(const AnimatorTransition& transition) const;
    /// The current state's clip still plays (or loops), so every frame shows it further on.
    bool Playing() const;
    /// A parameter or the state changed: the next frame looks at transitions again.
    void Changed();

    std::map<std::string, Parameter> parameters_;
    std::deque<AnimatorState> states_;
    std::deque<AnimatorTransition> anyState_;
    std::vector<std::unique_ptr<AnimatorStateHook>> hooks_;
    AnimatorState* default_ = nullptr;
    AnimatorState* current_ = nullptr;
    double stateSeconds_ = 0.0;
    /// Tracks already reported as lacking their target, so the warning is written once.
    std::vector<const AnimationTrack*> warnedTracks_;
    UpdateMode updateMode_ = UpdateMode::GameTime;
    bool keepStateOnDisable_ = false;
};

}  // namespace engine
