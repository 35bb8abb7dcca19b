#pragma once

#include <algorithm>
#include <set>
#include <vector>

#include "game/services/notifications/LocalNotificationsBackend.h"

namespace testing_support {

/// Keeps what the game schedules and cancels, for tests to read; shows nothing.
class RecordingLocalNotifications final : public ORBNotification::LocalNotificationsBackend {
public:
    void Schedule(const ORBNotification::LocalNotification& notification) override {
        scheduled.push_back(notification);
    }
    void CancelAll() override {
        scheduled.clear();
        ++cancels;
    }
    bool IsScheduled(int id) const override {
        asked.push_back(id);
        return taken.contains(id) || std::any_of(scheduled.begin(), scheduled.end(), [&](auto& n) { return n.id == id; });
    }

    std::vector<ORBNotification::LocalNotification> scheduled;
    int cancels = 0;
    /// IDs that read as already scheduled (by another app's component, say).
    std::set<int> taken;
    mutable std::vector<int> asked;
};

}  // namespace testing_support
