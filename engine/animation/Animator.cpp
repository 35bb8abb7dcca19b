/*
 * Runs a state machine whose states move UI properties through their tracks. Each update advances
 * the current state's time, writes the clip's values to the scene, then tests transitions against
 * the named parameters. Every change of state, whether by Play, a transition, enabling or Rebind,
 * goes through Enter, which restarts the time and calls the enter listeners. Frames are requested
 * only while a clip moves or after a change, so a settled animator asks for none.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

const char* TypeName(Animator::ParameterType type) {
    switch (type) {
        case Animator::ParameterType::Bool:
            return "bool";
        case Animator::ParameterType::Integer:
            return "int";
        case Animator::ParameterType::Float:
            return "float";
        case Animator::ParameterType::Trigger:
            return "trigger";
    }
    return "";
}

// CurrentStateName returns a reference, so the empty name must outlive the call.
const std::string kNoState;

}  // namespace

// All types share one double, which holds any 32-bit int or float exactly. Declaring a name again
// replaces its type, value and default.
void Animator::Declare(const std::string& name, ParameterType type, double value) {
    parameters_[name] = Parameter{type, value, value};
}

void Animator::AddBool(const std::string& name, bool value) { Declare(name, ParameterType::Bool, value ? 1 : 0); }
void Animator::AddInteger(const std::string& name, int value) { Declare(name, ParameterType::Integer, value); }
void Animator::AddFloat(const std::string& name, float value) { Declare(name, ParameterType::Float, value); }
void Animator::AddTrigger(const std::string& name) { Declare(name, ParameterType::Trigger, 0); }

bool Animator::HasParameter(const std::string& name, ParameterType type) const {
    const auto it = parameters_.find(name);
    return it != parameters_.end() && it->second.type == type;
}

// Templated on constness so that getters receive a const pointer and setters a mutable one. A name
// declared with another type counts as undeclared: a warning is logged and null returned, which
// getters turn into false or 0.
template <class Self>
auto* Animator::Find(Self& self, const std::string& name, ParameterType type, const char* use) {
    const auto it = self.parameters_.find(name);
    if (it == self.parameters_.end() || it->second.type != type) {
        Log::Warning("Animator on " + self.Name() + ": cannot " + use + " " + TypeName(type) + " parameter \"" + name +
                         "\", it is not declared",
                     "animation");
        return static_cast<decltype(&it->second)>(nullptr);
    }
    return &it->second;
}

// The setters request a frame because a settled animator has none coming, and the new value is
// only tested against transitions in the next OnUpdate.
void Animator::SetBool(const std::string& name, bool value) {
    if (Parameter* p = Find(*this, name, ParameterType::Bool, "set")) p->value = value ? 1 : 0;
    Changed();
}
bool Animator::GetBool(const std::string& name) const {
    const Parameter* p = Find(*this, name, ParameterType::Bool, "read");
    return p && p->value != 0;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Parameter* p = Find(*this, name, ParameterType::Integer, "set")) p->value = value;
    Changed();
}
int Animator::GetInteger(const std::string& name) const {
    const Parameter* p = Find(*this, name, ParameterType::Integer, "read");
    return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Parameter* p = Find(*this, name, ParameterType::Float, "set")) p->value = value;
    Changed();
}
float Animator::GetFloat(const std::string& name) const {
    const Parameter* p = Find(*this, name, ParameterType::Float, "read");
    return p ? static_cast<float>(p->value) : 0.0f;
}
void Animator::SetTrigger(const std::string& name) {
    if (Parameter* p = Find(*this, name, ParameterType::Trigger, "set")) p->value = 1;
    Changed();
}
void Animator::ResetTrigger(const std::string& name) {
    if (Parameter* p = Find(*this, name, ParameterType::Trigger, "reset")) p->value = 0;
}
bool Animator::IsTriggerSet(const std::string& name) const {
    const Parameter* p = Find(*this, name, ParameterType::Trigger, "read");
    return p && p->value != 0;
}

void Animator::ResetParameters() {
    for (auto& [name, p] : parameters_) p.value = p.defaultValue;
}

// The first state added becomes the default until SetDefaultState picks another. `default_`,
// `current_` and the returned reference point into `states_`, so states must stay in place as more
// are added.
AnimatorState& Animator::AddState(const std::string& name, float duration) {
    assert(!FindState(name) && "animator state names must be unique");
    AnimatorState& state = states_.emplace_back(name, duration);
    if (!default_) default_ = &state;
    return state;
}

AnimatorState* Animator::FindState(const std::string& name) const {
    for (const AnimatorState& state : states_) {
        if (state.Name() == name) return const_cast<AnimatorState*>(&state);  // NOLINT: states_ is ours
    }
    return nullptr;
}

void Animator::SetDefaultState(const std::string& name) {
    AnimatorState* state = FindState(name);
    assert(state && "the default state must exist");
    if (state) default_ = state;
}

// `from` must already be added, but `to` is only looked up by name when the transition is tested,
// so it may be added later. A destination that matches no state is passed over without a warning.
AnimatorTransition& Animator::AddTransition(const std::string& from, const std::string& to) {
    AnimatorState* source = FindState(from);
    assert(source && "a transition must leave an existing state");
    return source->AddTransition(to);
}

AnimatorTransition& Animator::AddAnyStateTransition(const std::string& to) { return anyState_.emplace_back(to); }

ListenerToken Animator::OnStateEnter(const std::string& state, std::function<void()> call) {
    AnimatorState* target = FindState(state);
    assert(target && "a hook needs an existing state");
    return target ? target->OnEnter().Add(std::move(call)) : 0;
}

// The listener keeps a reference to the hook, which stays valid as `hooks_` grows because only the
// owning pointers move.
AnimatorStateHook& Animator::AddStateHook(const std::string& state, std::unique_ptr<AnimatorStateHook> hook) {
    AnimatorStateHook& ref = *hook;
    hooks_.push_back(std::move(hook));
    OnStateEnter(state, [this, &ref, state] { ref.OnStateEnter(*this, state); });
    return ref;
}

// Needs no transition, and playing the current state restarts it from zero and calls its listeners
// again.
void Animator::Play(const std::string& state) {
    AnimatorState* target = FindState(state);
    if (!target) {
        Log::Warning("Animator on " + Name() + ": no state \"" + state + "\" to play", "animation");
        return;
    }
    Enter(*target);
}

const std::string& Animator::CurrentStateName() const { return current_ ? current_->Name() : kNoState; }

// A looping state counts its rounds: 5 seconds into a 2-second clip reads 2.5, where a clip that
// does not loop stays at 1. A state without duration reads as finished at once.
float Animator::NormalizedTime() const {
    if (!current_) return 0.0f;
    if (current_->Duration() <= 0.0f) return 1.0f;
    const float t = static_cast<float>(stateSeconds_ / current_->Duration());
    return current_->Loop() ? t : std::min(t, 1.0f);
}

// While inactive this leaves no current state, and OnEnable enters the default later.
void Animator::Rebind() {
    ResetParameters();
    current_ = nullptr;
    if (IsActiveAndEnabled() && default_) Enter(*default_);
}

// A state kept through a disable goes on from its old time, without calling its enter listeners
// again.
void Animator::OnEnable() {
    if (!current_ && default_) Enter(*default_);
}

void Animator::OnDisable() {
    if (keepStateOnDisable_) return;
    ResetParameters();
    current_ = nullptr;
}

void Animator::OnUpdate() {
    if (!current_) return;
    const Time& time = GetWorld().GetTime();
    stateSeconds_ += updateMode_ == UpdateMode::GameTime ? time.DeltaTime() : time.RealDeltaTime();
    ApplyClip();
    // Tested after the clip is applied, so a finished clip shows its last values before the state
    // is left. Playing comes after this, so it judges the state just entered, and it copes with a
    // listener having cleared `current_`.
    TryTransitions();
    if (Playing()) GetWorld().Frames().RequestFrame();
}

bool Animator::Playing() const {
    if (!current_ || current_->Duration() <= 0.0f) return false;
    // With game time stopped the clip cannot move, so asking for frames would only redraw the same
    // picture.
    if (updateMode_ == UpdateMode::GameTime && GetWorld().GetTime().TimeScale() <= 0.0) return false;
    return current_->Loop() || stateSeconds_ < current_->Duration();
}

void Animator::Changed() { GetWorld().Frames().RequestFrame(); }

void Animator::Enter(AnimatorState& state) {
    current_ = &state;
    stateSeconds_ = 0.0;
    Changed();
    ApplyClip();
    // Comes last because a listener may call Play and enter another state, and anything done after
    // it would act on the wrong one.
    state.OnEnter().Invoke();
}

void Animator::ApplyClip() {
    const float t = current_->ClipTime(static_cast<float>(stateSeconds_));
    for (const AnimationTrack& track : current_->Tracks()) {
        SceneObject* object = track.target.empty() ? &Owner() : Owner().FindChild(track.target);
        const bool onGroup = track.property == AnimationTrack::Property::Alpha;
        RectTransform* rect = object && !onGroup ? object->GetComponent<RectTransform>() : nullptr;
        CanvasGroup* group = object && onGroup ? object->GetComponent<CanvasGroup>() : nullptr;
        if (!rect && !group) {
            // The clip is applied on every update, so each track warns once, recognised by its
            // address, instead of filling the log.
            if (std::find(warnedTracks_.begin(), warnedTracks_.end(), &track) == warnedTracks_.end()) {
                warnedTracks_.push_back(&track);
                Log::Warning("Animator on " + Name() + ": state \"" + current_->Name() + "\" animates \"" +
                                 track.target + "\", which has no " + (onGroup ? "CanvasGroup" : "RectTransform"),
                             "animation");
            }
            continue;
        }
        const Vector2 v = track.ValueAt(t);
        switch (track.property) {
            case AnimationTrack::Property::Position:
                rect->SetAnchoredPosition(v);
                break;
            case AnimationTrack::Property::Scale:
                rect->SetLocalScale(v);
                break;
            case AnimationTrack::Property::Rotation:
                rect->SetLocalRotation(v.x);
                break;
            case AnimationTrack::Property::Alpha:
                group->SetAlpha(v.x);
                break;
        }
    }
}

// An undeclared parameter fails every mode, even NotEqual and IfNot. A set trigger reads as 1, so
// If is true for it.
bool Animator::Holds(const AnimatorCondition& condition) const {
    const auto it = parameters_.find(condition.parameter);
    if (it == parameters_.end()) return false;
    const double v = it->second.value;
    switch (condition.mode) {
        case AnimatorCondition::Mode::If:
            return v != 0;
        case AnimatorCondition::Mode::IfNot:
            return v == 0;
        case AnimatorCondition::Mode::Greater:
            return v > condition.threshold;
        case AnimatorCondition::Mode::Less:
            return v < condition.threshold;
        case AnimatorCondition::Mode::Equals:
            return v == condition.threshold;
        case AnimatorCondition::Mode::NotEqual:
            return v != condition.threshold;
    }
    return false;
}

// Without conditions `all_of` is true, so the exit time alone decides, and with neither the
// transition is taken at the next test. An exit time above 1 can only be reached by a looping
// state.
bool Animator::Ready(const AnimatorTransition& transition) const {
    if (transition.HasExitTime() && NormalizedTime() < transition.ExitTime()) return false;
    return std::all_of(transition.Conditions().begin(), transition.Conditions().end(),
                       [&](const AnimatorCondition& c) { return Holds(c); });
}

bool Animator::TryTransitions() {
    const auto take = [&](const AnimatorTransition& transition, bool fromAny) {
        AnimatorState* destination = FindState(transition.Destination());
        // Without this check, an any-state transition whose bool stays true would enter its own
        // state on every update and hold the clip at its start.
        if (!destination || (fromAny && destination == current_ && !transition.CanTransitionToSelf())) return false;
        if (!Ready(transition)) return false;
        // Triggers are used up only once the transition is certain, and before Enter, so a
        // listener that sets one again keeps it set. Ready has already found every parameter, so
        // the lookup cannot miss.
        for (const AnimatorCondition& c : transition.Conditions()) {
            auto it = parameters_.find(c.parameter);
            if (it->second.type == ParameterType::Trigger) it->second.value = 0;
        }
        Enter(*destination);
        return true;
    };
    // Any-state transitions go first, and within each list the earliest added wins. At most one is
    // taken per call, and returning at once matters because Enter changes the `current_` whose
    // list is being walked.
    for (const AnimatorTransition& t : anyState_) {
        if (take(t, true)) return true;
    }
    for (const AnimatorTransition& t : current_->Transitions()) {
        if (take(t, false)) return true;
    }
    return false;
}

}  // namespace engine
