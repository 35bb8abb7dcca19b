#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

/// Shows or hides its own object, and can lock it hidden for good (only `test` lifts the lock).
class ForceDeactivate : public engine::Component {
public:
    /// Lifts the lock, for trying screens out.
    bool test = false;
    engine::EventList<> onActivate;
    engine::EventList<> onDeactivateWasActive;
    engine::EventList<> onDeactivateWasNotActive;
    bool forceDeactivate = false;

    bool Activate() const { return activate_; }
    /// Stores the value and applies it at once.
    void SetActivate(bool activate);

    /// Shows the object when `activate` is true, unless it is locked; otherwise hides it.
    void ActivateNow();
    /// Locks the object hidden and hides it now.
    void ForceDeactivateNow();
    /// `onDeactivateWasActive` if the object was on before hiding, `onDeactivateWasNotActive` if not.
    void InvokeOnDeactivate(bool activeSelf);

private:
    bool activate_ = false;
};
