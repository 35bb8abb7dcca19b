/*
 * Gates the base class's polling: a refusal here leaves the press untaken.
 */
#include "game/ui/AndroidBackButtonPushedWithInteraction.h"

bool AndroidBackButtonPushedWithInteraction::AcceptsBackPress() const {
    return canvasGroup && canvasGroup->IsActiveAndEnabled() &&
           engine::CanvasGroup::EffectiveInteractable(canvasGroup->Owner());
}
