/*
 * Turns a delay and two texts into a LocalNotification for the world's current backend. Every
 * SendNotification overload ends in the one with four arguments, which checks the remote switch,
 * stores the texts and calls ScheduleCustomAndroid. The stored title and body carry over between
 * calls, so a call without texts sends the last ones again.
 */
#include "game/services/notifications/ORBNotificationManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/services/notifications/LocalNotifications.h"
#include "game/services/remote/VFQABTesting.h"

namespace ORBNotification {

namespace {
/// IDs are drawn again while they meet a scheduled one; this many tries is plenty for the few
/// notifications a game keeps.
constexpr int IdDraws = 64;
}  // namespace

void ORBNotificationManager::SendNotification(double secondsToAdd, const std::string& newTitle,
                                              const std::string& newBody, int badgeNumber) {
    (void)badgeNumber;  // no badges on this platform
    // Checked before the texts are stored: while notifications are off, a call leaves the earlier
    // title and body in place.
    if (!VFQABTesting::ShowNotifications(false)) return;
    if (!newTitle.empty()) title = newTitle;
    if (!newBody.empty()) body = newBody;
    ScheduleCustomAndroid(secondsToAdd);
}

void ORBNotificationManager::SendNotification(double secondsToAdd, const std::string& newTitle,
                                              const std::string& newBody) {
    SendNotification(secondsToAdd, newTitle, newBody, 0);
}

// Empty texts leave the stored ones as they are, so this repeats the last title and body with a
// new delay.
void ORBNotificationManager::SendNotification(float secondsToAdd) { SendNotification(secondsToAdd, {}, {}, 0); }

void ORBNotificationManager::ClearNotificationsAndSendNew(double secondsToAdd, const std::string& newTitle,
                                                          const std::string& newBody) {
    // The cancel takes effect even if the send then schedules nothing, for example because the
    // delay is 0.
    CancelLocalNotifications();
    SendNotification(secondsToAdd, newTitle, newBody);
}

void ORBNotificationManager::CancelLocalNotifications() { CancelLocalNotificationsAndroid(); }

void ORBNotificationManager::CancelLocalNotificationsAndroid() {
    GetWorld().Service<LocalNotifications>().Backend().CancelAll();
}

void ORBNotificationManager::ScheduleCustomAndroid(double secondsToAdd) {
    if (title.empty() || body.empty()) return;
    // The negated test also refuses NaN, which a plain comparison with 0 would let through. The
    // upper limit keeps the conversion to ticks below within range.
    if (!(secondsToAdd > 0.0) || secondsToAdd > MaxDelaySeconds) {
        engine::Log::Info("Notification not scheduled, its delay is out of range: " + title, "notifications");
        return;
    }
    auto& world = GetWorld();
    auto& backend = world.Service<LocalNotifications>().Backend();
    int id = 0;
    for (int draw = 0; draw < IdDraws; ++draw) {
        // StoredLocalNotifications::Parse accepts IDs from 0 to 2147483646 and rejects the whole
        // file for another, so the two ranges must be changed together.
        id = world.GetRandom().Range(0, 2147483647);
        // A repeated ID would replace the waiting notification that has it. If all draws meet
        // taken ones, the last is used and does replace it.
        if (!backend.IsScheduled(id)) break;
    }
    LocalNotification notification;
    notification.id = id;
    notification.due = world.GetClock().NowInstant().AddTicks(
        std::llround(secondsToAdd * static_cast<double>(engine::Instant::TicksPerSecond)));
    notification.title = title;
    notification.message = body;
    notification.sound = soundOn;
    notification.vibrate = false;
    notification.light = lightOn;
    notification.smallIcon = smallIcon;
    notification.smallIconColor = smallIconColor;
    notification.largeIcon = largeIcon;
    backend.Schedule(notification);
}

// Notifications already handed to the backend stay scheduled; cancelling them is a separate call.
void ORBNotificationManager::ClearBadgeNumber() {
    title.clear();
    body.clear();
}

}  // namespace ORBNotification
