#pragma once

#include "engine/core/SceneObject.h"
#include "game/rewards/LivesRefill.h"
#include "game/rewards/UITimer.h"
#include "game/services/notifications/ORBSendLocalizedNotification.h"

namespace scenes {

/// A reminder for when `timer` runs out (the wheel can turn again, the next present is ready),
/// through the game's notification manager. Added to what is scheduled, never replacing it.
ORBNotification::ORBSendLocalizedNotification& TimerReminder(engine::SceneObject& host, UITimer& timer,
                                                             const char* titleKey, const char* bodyKey);

/// Each time `popup` opens (no lives left), a reminder for when the next life is back; opened
/// again for the same life, it adds no second one.
void LivesReminder(engine::SceneObject& popup, LivesRefill& refill);

}  // namespace scenes
