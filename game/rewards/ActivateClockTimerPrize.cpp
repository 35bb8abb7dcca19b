/*
 * Sets a UITimer's wait to the whole seconds until the next hh:mm, then asks it to start; at 12:00
 * a setting of 12:30 gives 1800.
 */
#include "game/rewards/ActivateClockTimerPrize.h"

#include "engine/core/World.h"

void ActivateClockTimerPrize::InitTimer() {
    UITimer* target = timer.Get();
    if (!target) return;
    const engine::DateTime now = GetWorld().GetClock().Now();
    // At hh:mm itself the next one is tomorrow's.
    const auto seconds = static_cast<int>(now.SecondsUntil(now.NextAt(hours, minutes)));
    target->SetSecondsToWaitActual(static_cast<float>(seconds));
    target->InitTimerIfThereIsNoTime();
}

void ActivateClockTimerPrize::OnEnable() {
    if (initOnActivate) InitTimer();
}
