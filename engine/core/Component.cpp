/*
 * Forwards a component's calls to its owner and, through the owner, to the world's routine and
 * delayed-call services, passing itself as the host. All of this goes through owner_, which is
 * still null while a constructor runs, so names, routines and delayed calls are out of reach
 * there.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

const std::string& Component::Name() const { return owner_->Name(); }

World& Component::GetWorld() const { return owner_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the liveness check, so the setting is kept even when no hook can run yet.
    enabled_ = enabled;
    if (!owner_->IsLive() || !owner_->ActiveInHierarchy()) return;
    if (enabled) {
        owner_->CreateAndEnable(*this);
    } else {
        owner_->DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) { GetWorld().Routines().Stop(routine); }

void Component::StopAllRoutines() { GetWorld().Routines().StopAll(*this); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
    // A rate of 0 stands for a single call; InvokeRepeating with rate 0 would pass the same
    // arguments.
    GetWorld().Delayed().Invoke(*this, name, delay, 0, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call) {
    GetWorld().Delayed().Invoke(*this, name, delay, rate, std::move(call));
}

void Component::CancelInvoke(const std::string& name) { GetWorld().Delayed().Cancel(*this, name); }

void Component::CancelInvoke() { GetWorld().Delayed().CancelAll(*this); }

bool Component::IsInvoking(const std::string& name) const { return GetWorld().Delayed().IsInvoking(*this, name); }

bool Component::IsInvoking() const { return GetWorld().Delayed().IsInvoking(*this); }

}  // namespace engine
