/*
 * Rebinds the animator on each enable when `onActivate` is set.
 */
#include "game/ui/RebindAnimatorOnActivate.h"

void RebindAnimatorOnActivate::RebindAnimator() {
    if (animator) animator->Rebind();
}

void RebindAnimatorOnActivate::OnEnable() {
    if (onActivate) RebindAnimator();
}
