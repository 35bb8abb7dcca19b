/*
 * Schedules notifications for things the player waits for. TimerReminder attaches a component that
 * is given a timer, two text keys and the notification manager, while LivesReminder hooks the
 * popup's activation and sends directly, remembering the due time it last used.
 */
#include "scenes/TimerReminder.h"

#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/World.h"
#include "game/localisation/ORBTranslation.h"
#include "game/ui/CallOnActivate.h"

namespace scenes {

ORBNotification::ORBSendLocalizedNotification& TimerReminder(engine::SceneObject& host, UITimer& timer,
                                                             const char* titleKey, const char* bodyKey) {
    auto& reminder = host.AddComponent<ORBNotification::ORBSendLocalizedNotification>();
    reminder.timer = &timer;
    reminder.titleKeyTranslation = titleKey;
    reminder.bodyKeyTranslation = bodyKey;
    // The main scene's manager, built before any popup scene.
    reminder.notificationManager =
        host.GetWorld().Scenes().FindComponent<ORBNotification::ORBNotificationManager>(true);
    return reminder;
}

void LivesReminder(engine::SceneObject& popup, LivesRefill& refill) {
    auto& call = popup.AddComponent<CallOnActivate>();
    // Shared state, so the due time outlives each call and is still there when the popup opens
    // again.
    auto reminded = std::make_shared<std::optional<engine::Instant>>();  // the life last reminded of
    call.callOnActivate.Add([refill = engine::Handle<LivesRefill>(&refill), reminded] {
        if (!refill) return;
        const auto seconds = refill->SecondsToNextLife();
        auto& world = refill->GetWorld();
        auto* manager = world.Scenes().FindComponent<ORBNotification::ORBNotificationManager>(true);
        // Returns before the due time is stored, so a later opening can still send the reminder.
        if (!seconds || !manager) return;
        const engine::Instant due = world.GetClock().NowInstant().AddSeconds(std::llround(*seconds));
        // The due time is worked out afresh from rounded seconds, so the same life can come out
        // slightly different. With 600 seconds left, then 540 a minute later, both give the same
        // instant and nothing is sent; a difference of 2 seconds or more counts as another life.
        if (*reminded && std::abs((*reminded)->SecondsUntil(due)) < 2.0) return;
        *reminded = due;
        const auto& translation = ORBTranslation::Instance();
        manager->SendNotification(*seconds, translation.Translate("NOTIFICATION_LIVES_TITLE").value_or(""),
                                  translation.Translate("NOTIFICATION_LIVES_BODY").value_or(""));
    });
}

}  // namespace scenes
