#include "scenes/TimerReminder.h"

#include "engine/core/World.h"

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

}  // namespace scenes
