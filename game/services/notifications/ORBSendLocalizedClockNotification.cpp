/*
 * Schedules a series of reminders at one time of day. SendNotification cancels what is waiting,
 * then walks through growing hour offsets, and CalculateSecondsLeft turns each into a delay for
 * the manager.
 */
#include "game/services/notifications/ORBSendLocalizedClockNotification.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/time/TimeZone.h"
#include "game/localisation/ORBTranslation.h"

namespace ORBNotification {

void ORBSendLocalizedClockNotification::OnEnable() {
    if (fireOnActivate) SendNotification();
}

double ORBSendLocalizedClockNotification::CalculateSecondsLeft(int hoursOffset) const {
    const auto& clock = GetWorld().GetClock();
    const engine::DateTime now = clock.Now();
    engine::DateTime base = now.Date();
    // The target minute itself counts as passed: at 9:30:20 a 9:30 reminder moves to tomorrow,
    // since today's would give a negative delay, which the manager refuses.
    if (now.Hour() > hour || (now.Hour() == hour && now.Minute() >= minutes)) base = base.AddDays(1);
    const engine::DateTime target =
        base.AddSeconds((static_cast<double>(hoursOffset) + hour) * 3600.0 + static_cast<double>(minutes) * 60.0);
    // With 20:00 as the target and 18:30 now, offset 0 gives 5400 seconds.
    return clock.NowInstant().SecondsUntil(clock.Zone().ToInstant(target));
}

void ORBSendLocalizedClockNotification::SendNotification() {
    const auto& translation = ORBTranslation::Instance();
    // A missing translation becomes an empty text, for which the manager keeps its previous one.
    const std::string titleText = translation.Translate(titleKeyTranslation).value_or("");
    const std::string bodyText = translation.Translate(bodyKeyTranslation).value_or("");
    // Cancelled once before the loop; the plain SendNotification used below adds to the list, so
    // the reminders do not remove one another.
    if (notificationManager) notificationManager->CancelLocalNotifications();
    double offset = 0;
    for (int i = 0; i < std::min(times, MaxTimes); ++i) {
        // A gap that grows (or is made of nonsense) stops before dates run out.
        if (!(offset >= 0.0 && offset <= MaxHoursOffset)) break;
        if (notificationManager)
            notificationManager->SendNotification(CalculateSecondsLeft(static_cast<int>(offset)), titleText, bodyText);
        // The gap is added before multiplying: 24 hours with a factor of 2 gives offsets 0, 48,
        // 144, 336, and with a factor of 1 it gives 0, 24, 48.
        offset = (offset + hoursBetweenThrow) * static_cast<double>(multiplierBetweenThrow);
    }
    notificationsInitialized.Invoke();
}

}  // namespace ORBNotification
