#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/rewards/UITimer.h"
#include "game/services/notifications/ORBNotificationManager.h"

namespace ORBNotification {

/// A notification when a timer of the game runs out (a life back, a gift, the wheel), or 3
/// seconds from now without a timer.
class ORBSendLocalizedNotification : public engine::Component {
public:
    static constexpr double DelayWithoutTimer = 3.0;

    engine::Handle<UITimer> timer;
    std::string titleKeyTranslation;
    std::string bodyKeyTranslation;
    engine::Handle<ORBNotificationManager> notificationManager;
    bool fireOnActivate = false;

    /// Cancels the game's other notifications first.
    void SendNotification();
    /// Adds to what is scheduled.
    void SendNotificationWithoutCancel();

protected:
    void OnEnable() override;

private:
    double Delay() const;
    std::string Text(const std::string& key) const;
};

}  // namespace ORBNotification
