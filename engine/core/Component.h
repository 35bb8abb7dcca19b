#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class SceneObject;
class World;

/// A piece of behaviour on a scene object. The engine calls the hooks below; a component never
/// calls its own hooks. Hooks run on the main thread, one at a time.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& Owner() const { return *owner_; }
    /// The name of the owning scene object.
    const std::string& Name() const;
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    /// Enabling or disabling calls OnEnable/OnDisable when the owner is active in the hierarchy.
    void SetEnabled(bool enabled);
    /// Enabled, and its scene object active in the hierarchy of a live scene.
    bool IsActiveAndEnabled() const { return enableCalled_; }

    template <class T>
    T* GetComponent() const;

    /// Starts a routine hosted by this component; it runs at once up to its first wait. A routine
    /// stops when this component is disabled, its object deactivated, or it is destroyed. On an
    /// inactive object nothing starts: one error line is logged and the handle reads as finished.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    /// Calls `call` after `delay` seconds of game time, under `name` (delayed calls survive the
    /// host being disabled, and end with its destruction).
    void Invoke(const std::string& name, float delay, std::function<void()> call);
    /// Like Invoke, then again every `rate` seconds until cancelled.
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

protected:
    /// Once, when the owner first becomes active in a live scene (fields set by the scene builder
    /// are in place). Do not rely on other components' OnCreate having run.
    virtual void OnCreate() {}
    /// Each time the component becomes enabled and active in the hierarchy.
    virtual void OnEnable() {}
    /// Each time it stops being enabled and active; its routines are already stopped.
    virtual void OnDisable() {}
    /// Once, before the first frame update in which it is enabled and active.
    virtual void OnStart() {}
    /// Every frame while enabled and active. Read time from GetWorld().GetTime(), never the clock.
    virtual void OnUpdate() {}
    /// Once, when destroyed, if OnCreate ran. Other objects may already be gone.
    virtual void OnDestroy() {}
    /// The system paused (true) or resumed (false) the app; unrelated to the game's own pause.
    virtual void OnAppPause(bool paused) { (void)paused; }
    /// The app window gained (true) or lost (false) focus.
    virtual void OnAppFocus(bool focused) { (void)focused; }
    /// The app is about to quit; the preference store is still open.
    virtual void OnAppQuit() {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;       ///< OnCreate has run
    bool enableCalled_ = false;  ///< OnEnable ran and OnDisable has not yet
    bool started_ = false;       ///< OnStart has run
};

}  // namespace engine

// Component::GetComponent is defined there, once SceneObject is complete.
#include "engine/core/SceneObject.h"
