/*
 * Starts the app-events service when the component is created and reports the app active once it
 * is ready. A service that already runs is only activated, with no new callbacks. The callbacks
 * can come after this component is gone, so they hold a checked handle.
 */
#include "game/services/analytics/FacebookAnalyticsInit.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/services/analytics/AnalyticsServices.h"

void FacebookAnalyticsInit::OnCreate() {
    auto& service = AnalyticsServices::Of(GetWorld());
    if (service.IsInitialized()) {
        service.ActivateApp();
        return;
    }
    service.Initialize(
        [self = engine::Handle<FacebookAnalyticsInit>(this)] {
            if (!self) return;
            auto& started = AnalyticsServices::Of(self->GetWorld());
            // Being called back does not prove success, so the state is asked again.
            if (started.IsInitialized()) {
                started.ActivateApp();
            } else {
                engine::Log::Error("Failed to Initialize the Facebook SDK", "analytics");
            }
        },
        [self = engine::Handle<FacebookAnalyticsInit>(this)](bool shown) {
            if (!self) return;
            auto& time = self->GetWorld().GetTime();
            // Without the hidden_ check a second cover would store 0 as the scale to restore: from
            // 0.5, cover, cover, uncover must end at 0.5.
            if (!shown && !self->hidden_) {
                self->hidden_ = true;
                self->timeScaleBeforeHidden_ = time.TimeScale();
                time.SetTimeScale(0);
            } else if (shown && self->hidden_) {
                // The game may have been slowed or paused for its own reasons before.
                self->hidden_ = false;
                time.SetTimeScale(self->timeScaleBeforeHidden_);
            }
        });
}
