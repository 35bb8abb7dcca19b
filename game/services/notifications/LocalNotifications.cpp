/*
 * Owns the backend that keeps the scheduled notifications and drives it once per frame. It starts
 * with the stored desktop backend, and SetBackend can replace that one later.
 */
#include "game/services/notifications/LocalNotifications.h"

#include <cassert>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/services/notifications/StoredLocalNotifications.h"

namespace ORBNotification {

LocalNotifications::LocalNotifications(engine::World& world) : world_(world) {
    // The callback keeps a reference to the world, so the world must outlive this backend. Its
    // result tells the backend whether the notification was shown.
    backend_ = std::make_unique<StoredLocalNotifications>(
        world.DataDir(), world.GetClock().NowInstant(), [&world](const LocalNotification& shown) {
            return world.Service<engine::Platform>().ShowDesktopNotification(shown.title, shown.message);
        });
}

void LocalNotifications::SetBackend(std::unique_ptr<LocalNotificationsBackend> backend) {
    assert(backend && "local notifications need a backend");
    // What the former backend had scheduled is not carried over to the new one.
    backend_ = std::move(backend);
}

void LocalNotifications::OnFrameEnd() {
    const engine::Instant now = world_.GetClock().NowInstant();
    // Update comes before NextDue, so what was just shown no longer counts, and both work from the
    // same reading of the clock.
    backend_->Update(now);
    // A still screen must not sleep past the next notification.
    if (const auto due = backend_->NextDue()) world_.Frames().WakeIn(now.SecondsUntil(*due));
}

}  // namespace ORBNotification
