#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/graphics/Color.h"
#include "game/services/notifications/LocalNotification.h"

namespace ORBNotification {

/// Schedules the game's local notifications: keeps the last title and text and the look, and
/// hands each notification to the device's notifications (the world's LocalNotifications).
class ORBNotificationManager : public engine::Component {
public:
    /// Longest delay scheduled (ten years): a longer one is a mistake, and would not fit a date.
    static constexpr double MaxDelaySeconds = 10.0 * 366 * 86400;

    std::string title;
    std::string body;
    SmallIcon smallIcon = SmallIcon::Heart;
    engine::Color smallIconColor{1, 0, 0, 1};
    std::string largeIcon = "app_icon";
    bool soundOn = false;
    bool lightOn = true;

    /// Unless the remote switch turns notifications off: non-empty texts replace the stored
    /// ones, then one notification with the stored texts is scheduled `secondsToAdd` from now.
    void SendNotification(double secondsToAdd, const std::string& newTitle, const std::string& newBody,
                          int badgeNumber);
    void SendNotification(double secondsToAdd, const std::string& newTitle, const std::string& newBody);
    void SendNotification(float secondsToAdd);
    void ClearNotificationsAndSendNew(double secondsToAdd, const std::string& newTitle, const std::string& newBody);
    void CancelLocalNotifications();
    void CancelLocalNotificationsAndroid();
    /// One notification with the stored texts. Nothing without both texts; a delay of 0 or less
    /// (a timer that has run out) or past MaxDelaySeconds is not scheduled either.
    void ScheduleCustomAndroid(double secondsToAdd);
    /// Empties the stored texts: nothing is scheduled until texts are given again.
    void ClearBadgeNumber();
};

}  // namespace ORBNotification
