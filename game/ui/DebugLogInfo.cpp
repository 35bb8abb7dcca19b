/*
 * The popup registers itself on creation and starts hidden. Show sets the text, switches the popup
 * on and then sets the dismiss button; Dismiss fires the closing trigger and starts the timed
 * switch-off. Each linked part is optional and is skipped when absent.
 */
#include "game/ui/DebugLogInfo.h"

#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "game/localisation/ORBUITranslatedText.h"
#include "game/ui/ActivateObjects.h"
#include "game/ui/ActivateObjectsByTime.h"
#include "game/ui/AnimationModifyParameter.h"

namespace {
engine::Handle<DebugLogInfo> g_instance;
const engine::StaticState::Registrar g_reset([] { g_instance = nullptr; });
}  // namespace

DebugLogInfo* DebugLogInfo::Instance() {
    if (DebugLogInfo* registered = g_instance.Get()) return registered;
    // The search takes in inactive objects, and its result is not stored, so IsRegistered stays
    // false until OnCreate has run.
    return engine::World::Current().Scenes().FindComponent<DebugLogInfo>(true);
}

bool DebugLogInfo::IsRegistered() { return static_cast<bool>(g_instance); }

void DebugLogInfo::OnCreate() {
    g_instance = this;
    Owner().SetActive(false);
}

void DebugLogInfo::Show(const std::string& translationKey, bool canDismiss) {
    if (translatedText) translatedText->SetTranslationKey(translationKey);
    if (activateIfDeactivated) activateIfDeactivated->Activate(true);
    CanDismiss(canDismiss);
}

void DebugLogInfo::CanDismiss(bool canDismiss) {
    if (dismissButton) dismissButton->SetEnabled(canDismiss);
}

void DebugLogInfo::Dismiss() {
    if (animationModifyParameterDismiss) animationModifyParameterDismiss->ChangeTrigger();
    // Passing false turns off the entries of objectsToActivate after their delays and turns on
    // those of objectsToDeactivate.
    if (activateObjectByTimeDismiss) activateObjectByTimeDismiss->ActivateObjects(false);
}
