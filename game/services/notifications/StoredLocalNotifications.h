#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/notifications/LocalNotificationsBackend.h"

namespace ORBNotification {

/// The desktop's local notifications: scheduled ones are kept in "notifications.json" in the
/// data folder, so they survive restarts, and each is shown through `show` (a desktop
/// notification) in the first frame at or after its time while the game runs, then removed.
/// The file is the player's and may be damaged: it is read with limits and a bad one is moved
/// aside. Reminders that fell due while the game was closed are dropped when it starts: their
/// moment has passed and the player is back anyway.
class StoredLocalNotifications final : public LocalNotificationsBackend {
public:
    using Shower = std::function<bool(const LocalNotification& notification)>;
    static constexpr const char* FileName = "notifications.json";
    /// Beyond this many waiting notifications, those due last are dropped.
    static constexpr std::size_t MaxScheduled = 256;
    /// A notification found at start this late is still shown (the game was restarted quickly).
    static constexpr std::int64_t StartGraceSeconds = 60;

    StoredLocalNotifications(std::filesystem::path dataDir, engine::Instant now, Shower show);

    void Schedule(const LocalNotification& notification) override;
    void CancelAll() override;
    bool IsScheduled(int id) const override;
    void Update(engine::Instant now) override;
    std::optional<engine::Instant> NextDue() const override;

    /// Waiting notifications, soonest first.
    const std::vector<LocalNotification>& Scheduled() const { return scheduled_; }

    /// The file's text for these notifications (times as whole seconds since 1970, UTC).
    static std::string Format(const std::vector<LocalNotification>& notifications);
    /// The notifications of a file's text, or none when it is not one this game wrote.
    static std::optional<std::vector<LocalNotification>> Parse(std::string_view text);

private:
    void Load(engine::Instant now);
    void Save() const;

    std::filesystem::path file_;
    Shower show_;
    std::vector<LocalNotification> scheduled_;
};

}  // namespace ORBNotification
