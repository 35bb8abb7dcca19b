#pragma once

#include <optional>

#include "engine/time/Instant.h"
#include "game/services/notifications/LocalNotification.h"

namespace ORBNotification {

/// The device's local notifications: what the game schedules is shown when it falls due.
class LocalNotificationsBackend {
public:
    virtual ~LocalNotificationsBackend() = default;
    /// Adds a notification; one with the same ID replaces it.
    virtual void Schedule(const LocalNotification& notification) = 0;
    /// Cancels every notification of the game that has not been shown.
    virtual void CancelAll() = 0;
    virtual bool IsScheduled(int id) const = 0;
    /// Called every frame with the current time: shows what fell due.
    virtual void Update(engine::Instant now) { (void)now; }
    /// When the next notification falls due, for a backend that shows them itself (the game
    /// asks for a frame by then); none otherwise.
    virtual std::optional<engine::Instant> NextDue() const { return std::nullopt; }
};

}  // namespace ORBNotification
