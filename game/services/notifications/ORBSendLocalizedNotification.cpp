/*
 * Sends one translated notification through the manager, timed by a game timer or by a fixed
 * delay. The two send methods differ in whether waiting notifications are cancelled first, and
 * without a manager neither does anything.
 */
#include "game/services/notifications/ORBSendLocalizedNotification.h"

#include "game/localisation/ORBTranslation.h"

namespace ORBNotification {

void ORBSendLocalizedNotification::OnEnable() {
    if (fireOnActivate) SendNotification();
}

double ORBSendLocalizedNotification::Delay() const { return timer ? timer->SecondsLeft() : DelayWithoutTimer; }

// A key without a translation gives an empty text, which makes the manager reuse its stored title
// or body.
std::string ORBSendLocalizedNotification::Text(const std::string& key) const {
    return ORBTranslation::Instance().Translate(key).value_or("");
}

void ORBSendLocalizedNotification::SendNotification() {
    if (notificationManager)
        notificationManager->ClearNotificationsAndSendNew(Delay(), Text(titleKeyTranslation), Text(bodyKeyTranslation));
}

void ORBSendLocalizedNotification::SendNotificationWithoutCancel() {
    if (notificationManager)
        notificationManager->SendNotification(Delay(), Text(titleKeyTranslation), Text(bodyKeyTranslation));
}

}  // namespace ORBNotification
