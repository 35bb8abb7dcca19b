#pragma once

#include <memory>

#include "engine/core/World.h"
#include "game/services/notifications/LocalNotificationsBackend.h"

namespace ORBNotification {

/// The world's local notifications: the desktop backend (stored in the data folder, shown while
/// the game runs) unless another is installed, as tests do with a recording one.
class LocalNotifications final : public engine::WorldService {
public:
    explicit LocalNotifications(engine::World& world);

    LocalNotificationsBackend& Backend() { return *backend_; }
    void SetBackend(std::unique_ptr<LocalNotificationsBackend> backend);

    void OnFrameEnd() override;

private:
    engine::World& world_;
    std::unique_ptr<LocalNotificationsBackend> backend_;
};

}  // namespace ORBNotification
