/*
 * Looks up a scene object by name and switches two object lists to opposite states, depending on
 * whether its UITimer has seconds left. Nothing here watches the timer, so a run that ends later
 * changes nothing until FindTimer or ActivateIfTimerCount is called again.
 */
#include "game/rewards/ActivateByTimerFinder.h"

#include "engine/core/World.h"
#include "game/rewards/UITimer.h"

namespace {

void SetAllActive(const std::vector<engine::Handle<engine::SceneObject>>& objects, bool active) {
    for (const auto& object : objects) {
        if (engine::SceneObject* target = object.Get()) target->SetActive(active);
    }
}

}  // namespace

void ActivateByTimerFinder::FindTimer() {
    engine::SceneObject* found = GetWorld().Scenes().FindObject(objectToFindName);
    const UITimer* timer = found ? found->GetComponent<UITimer>() : nullptr;
    if (!timer) {
        SetAllActive(objectToActivateIfCounting, false);
        SetAllActive(objectToActivateIfTimerIsNoCounting, false);
        return;
    }
    ActivateIfTimerCount(timer->SecondsLeft() > 0);
}

void ActivateByTimerFinder::ActivateIfTimerCount(bool isTimerCounting) {
    SetAllActive(objectToActivateIfCounting, isTimerCounting);
    // Set last, so an object in both lists ends up in this state.
    SetAllActive(objectToActivateIfTimerIsNoCounting, !isTimerCounting);
}
