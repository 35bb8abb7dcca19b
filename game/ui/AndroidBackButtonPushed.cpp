/*
 * Polls for a back press on each update and runs the handler once the press is taken.
 */
#include "game/ui/AndroidBackButtonPushed.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"

void AndroidBackButtonPushed::BackButtonPushed() { onBackPushed.Invoke(); }

void AndroidBackButtonPushed::OnUpdate() {
    auto* platform = GetWorld().FindService<engine::Platform>();
    // Acceptance is checked before taking, so a refusing handler leaves the press to others.
    if (!platform || !platform->BackPressed() || !AcceptsBackPress()) return;
    if (platform->TakeBackPress()) BackButtonPushed();
}
