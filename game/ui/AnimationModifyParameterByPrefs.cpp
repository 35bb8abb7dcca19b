/*
 * Reads the saved number afresh at each activation, so a later change shows at the next one.
 */
#include "game/ui/AnimationModifyParameterByPrefs.h"

#include "engine/core/World.h"

void AnimationModifyParameterByPrefs::OnEnable() {
    if (!animatorToModify) return;
    animatorToModify->SetInteger(paramName, GetWorld().Prefs().GetInt(indexPrefsStringID, -1));
}
