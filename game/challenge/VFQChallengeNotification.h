#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "game/challenge/VFQChallenge.h"
#include "game/services/notifications/ORBSendLocalizedNotification.h"

namespace Challenge {

/// Tells the player that a challenge has just been unlocked: on reaching the level the current
/// challenge asks for, in the normal mode.
class VFQChallengeNotification : public engine::Component {
public:
    engine::Handle<ORBNotification::ORBSendLocalizedNotification> notificiation;
    engine::EventList<> onUnlockChallengeEvent;
    /// Found (the last loaded panel with a challenge) when not set.
    engine::Handle<VFQChallenge> challenge;
    bool sendSystemNotification = false;

    void CheckChallenge();
};

}  // namespace Challenge
