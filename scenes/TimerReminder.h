#pragma once

#include "engine/core/SceneObject.h"
#include "game/rewards/UITimer.h"
#include "game/services/notifications/ORBSendLocalizedNotification.h"

namespace scenes {

/// A reminder for when `timer` runs out (the wheel can turn again, the next present is ready),
/// through the game's notification manager. Added to what is scheduled, never replacing it.
ORBNotification::ORBSendLocalizedNotification& TimerReminder(engine::SceneObject& host, UITimer& timer,
                                                             const char* titleKey, const char* bodyKey);

}  // namespace scenes
