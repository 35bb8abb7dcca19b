#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "game/services/notifications/ORBNotificationManager.h"

namespace ORBNotification {

/// A reminder at a time of day (the daily "we miss you"), optionally repeated over several days
/// with a growing gap. Every call first cancels all of the game's notifications.
class ORBSendLocalizedClockNotification : public engine::Component {
public:
    /// At most this many reminders, and none further ahead than MaxHoursOffset.
    static constexpr int MaxTimes = 64;
    static constexpr double MaxHoursOffset = 24.0 * 366 * 5;

    int hour = 0;
    int minutes = 0;
    std::string titleKeyTranslation;
    std::string bodyKeyTranslation;
    engine::Handle<ORBNotificationManager> notificationManager;
    bool fireOnActivate = false;
    int times = 1;
    int hoursBetweenThrow = 24;
    float multiplierBetweenThrow = 1.0f;
    engine::EventList<> notificationsInitialized;

    void SendNotification();
    /// Seconds from now until the next `hour`:`minutes` on the local clock (tomorrow once it
    /// has passed today), `hoursOffset` hours of wall-clock time later. The target is built as
    /// a wall-clock reading and only then turned into an instant, so a summer-time change in
    /// between keeps it at `hour`:`minutes`.
    double CalculateSecondsLeft(int hoursOffset) const;

protected:
    void OnEnable() override;
};

}  // namespace ORBNotification
