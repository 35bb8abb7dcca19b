/*
 * Every change goes through AnimatorOrWarn, so without an animator a call logs one warning and
 * does nothing else. The bool and int setters use the stored parameter name, while a trigger's
 * name comes in as an argument.
 */
#include "game/ui/AnimationModifyParameter.h"

#include "engine/core/Log.h"

void AnimationModifyParameter::ChangeBool() {
    // The current value is read back from the animator, so no copy is kept here that could drift.
    if (engine::Animator* target = AnimatorOrWarn()) target->SetBool(parameter, !target->GetBool(parameter));
}

void AnimationModifyParameter::SetBool(bool value) {
    if (engine::Animator* target = AnimatorOrWarn()) target->SetBool(parameter, value);
}

void AnimationModifyParameter::SetInt(int value) {
    if (engine::Animator* target = AnimatorOrWarn()) target->SetInteger(parameter, value);
}

void AnimationModifyParameter::ChangeTrigger(const std::string& trigger) {
    if (engine::Animator* target = AnimatorOrWarn()) target->SetTrigger(trigger);
}

engine::Animator* AnimationModifyParameter::AnimatorOrWarn() const {
    if (!animator) engine::Log::Warning("There is no animator assigned " + Name());
    return animator.Get();
}
