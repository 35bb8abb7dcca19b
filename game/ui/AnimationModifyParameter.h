#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"

/// Sets or fires one parameter of an animator, for buttons, event lists and code.
class AnimationModifyParameter : public engine::Component {
public:
    std::string parameter;
    engine::Handle<engine::Animator> animator;

    /// Inverts the bool `parameter`.
    void ChangeBool();
    void SetBool(bool value);
    void SetInt(int value);
    /// Fires the trigger `parameter`.
    void ChangeTrigger() { ChangeTrigger(parameter); }
    void ChangeTriggerVoid() { ChangeTrigger(); }
    /// Fires the trigger `trigger`.
    void ChangeTrigger(const std::string& trigger);

private:
    /// The animator, or none after the warning that names this object: a scene that wired a
    /// parameter change without its animator changes nothing.
    engine::Animator* AnimatorOrWarn() const;
};
