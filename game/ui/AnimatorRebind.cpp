/*
 * Rebinds only an animator that is not initialised, so one already running is left alone.
 */
#include "game/ui/AnimatorRebind.h"

void AnimatorRebind::OnEnable() {
    engine::Animator* target = anim ? anim.Get() : GetComponent<engine::Animator>();
    if (target && !target->IsInitialized()) target->Rebind();
}
