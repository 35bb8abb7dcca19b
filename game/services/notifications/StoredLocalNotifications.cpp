/*
 * Keeps scheduled notifications in memory, ordered by due time, and mirrors them to a JSON file so
 * they survive a restart. The constructor loads that file, and every change to the list is saved
 * at once. Update takes what fell due off the front, saves, and hands it to the callback that
 * shows it. Format and Parse are the two halves of the file format and must agree on keys and
 * ranges.
 */
#include "game/services/notifications/StoredLocalNotifications.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace ORBNotification {

namespace {

constexpr const char* Category = "notifications";
constexpr std::size_t MaxTextBytes = 4096;
// Used in both directions, for writing and for reading. A new icon needs an entry here, or it is
// written as a heart; a renamed one makes files with the old name unreadable.
constexpr std::array<std::pair<SmallIcon, const char*>, 4> IconNames{
    {{SmallIcon::Heart, "heart"}, {SmallIcon::Star, "star"}, {SmallIcon::Clock, "clock"}, {SmallIcon::Gift, "gift"}}};
/// Years 1 to 9999 in Unix seconds: the range an Instant holds without overflowing.
constexpr std::int64_t FirstSecond = -engine::Instant::UnixEpochSeconds;
constexpr std::int64_t LastSecond = 253'402'300'799;

const char* IconName(SmallIcon icon) {
    for (const auto& [value, name] : IconNames) {
        if (value == icon) return name;
    }
    return "heart";
}

// None for an unknown name, which makes Parse reject the file rather than pick another icon.
std::optional<SmallIcon> IconOf(const std::string& name) {
    for (const auto& [value, iconName] : IconNames) {
        if (name == iconName) return value;
    }
    return std::nullopt;
}

/// Due times are written in whole seconds, rounded up, so a reloaded notification is never early.
std::int64_t DueSeconds(engine::Instant due) {
    // The fraction is lost here, so a due time of 100.25 reads as 100, compares as earlier and is
    // written as 101; exactly 100 stays 100.
    const std::int64_t seconds = due.UnixSeconds();
    return engine::Instant::FromUnixSeconds(seconds) < due ? seconds + 1 : seconds;
}

// False means the entry is invalid. An absent optional text counts as valid and leaves `out` at
// the default it came with.
bool Text(const nlohmann::json& entry, const char* key, std::string& out, bool required) {
    const auto it = entry.find(key);
    if (it == entry.end()) return !required;
    if (!it->is_string() || it->get_ref<const std::string&>().size() > MaxTextBytes) return false;
    out = it->get<std::string>();
    return true;
}

// Absent keeps the default, but a present value must be a real boolean: 1 or a quoted true is
// invalid.
bool Flag(const nlohmann::json& entry, const char* key, bool& out) {
    const auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

}  // namespace

// An empty data folder gives an empty path, and then Load and Save do nothing: the list lives in
// memory. The path must be set before Load runs.
StoredLocalNotifications::StoredLocalNotifications(std::filesystem::path dataDir, engine::Instant now, Shower show)
    : file_(dataDir.empty() ? std::filesystem::path() : dataDir / FileName), show_(std::move(show)) {
    Load(now);
}

std::string StoredLocalNotifications::Format(const std::vector<LocalNotification>& notifications) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : notifications) {
        list.push_back({{"id", n.id},
                        {"due", DueSeconds(n.due)},
                        {"title", n.title},
                        {"message", n.message},
                        {"ticker", n.ticker},
                        {"sound", n.sound},
                        {"vibrate", n.vibrate},
                        {"light", n.light},
                        {"smallIcon", IconName(n.smallIcon)},
                        {"smallIconColor", {n.smallIconColor.r, n.smallIconColor.g, n.smallIconColor.b,
                                            n.smallIconColor.a}},
                        {"largeIcon", n.largeIcon}});
    }
    return nlohmann::json{{"notifications", list}}.dump(2) + "\n";
}

// All or nothing: one bad entry makes the whole text invalid, so the caller never gets a partial
// list.
std::optional<std::vector<LocalNotification>> StoredLocalNotifications::Parse(std::string_view text) {
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested next.
    const auto document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    const auto list = document.find("notifications");
    if (list == document.end() || !list->is_array() || list->size() > MaxScheduled) return std::nullopt;
    std::vector<LocalNotification> notifications;
    for (const auto& entry : *list) {
        if (!entry.is_object()) return std::nullopt;
        LocalNotification n;
        const auto id = entry.find("id");
        const auto due = entry.find("due");
        if (id == entry.end() || !id->is_number_integer() || due == entry.end() || !due->is_number_integer())
            return std::nullopt;
        // Read as 64 bits and checked before narrowing, so a large number is refused instead of
        // wrapping into a valid-looking ID. The due range is checked before an Instant is built,
        // as it could overflow.
        const auto idValue = id->get<std::int64_t>();
        const auto dueValue = due->get<std::int64_t>();
        if (idValue < 0 || idValue > 2147483646 || dueValue < FirstSecond || dueValue > LastSecond)
            return std::nullopt;
        n.id = static_cast<int>(idValue);
        n.due = engine::Instant::FromUnixSeconds(dueValue);
        std::string icon = "heart";
        // Title and message are required; the others may be absent and then keep the defaults of
        // LocalNotification.
        if (!Text(entry, "title", n.title, true) || !Text(entry, "message", n.message, true) ||
            !Text(entry, "ticker", n.ticker, false) || !Text(entry, "largeIcon", n.largeIcon, false) ||
            !Text(entry, "smallIcon", icon, false) || !Flag(entry, "sound", n.sound) ||
            !Flag(entry, "vibrate", n.vibrate) || !Flag(entry, "light", n.light))
            return std::nullopt;
        const auto smallIcon = IconOf(icon);
        if (!smallIcon) return std::nullopt;
        n.smallIcon = *smallIcon;
        if (const auto colour = entry.find("smallIconColor"); colour != entry.end()) {
            if (!colour->is_array() || colour->size() != 4) return std::nullopt;
            std::array<float, 4> parts{};
            for (std::size_t i = 0; i < 4; ++i) {
                if (!(*colour)[i].is_number()) return std::nullopt;
                // A component outside the range is pulled in, not refused: 1.5 becomes 1. A wrong
                // type or count still rejects the file.
                parts[i] = std::clamp((*colour)[i].get<float>(), 0.0f, 1.0f);
            }
            n.smallIconColor = {parts[0], parts[1], parts[2], parts[3]};
        }
        notifications.push_back(std::move(n));
    }
    return notifications;
}

void StoredLocalNotifications::Load(engine::Instant now) {
    std::error_code error;
    // A missing file is normal, as on a first start, and leaves the list empty without a log line.
    if (file_.empty() || !std::filesystem::is_regular_file(file_, error)) return;
    std::ifstream in(file_, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto parsed = Parse(text);
    if (!parsed) {
        // Moved aside because the next Save would otherwise overwrite the unreadable file.
        auto aside = file_;
        aside += ".bad";
        std::filesystem::rename(file_, aside, error);
        engine::Log::Error("Scheduled notifications unreadable, kept as " + aside.filename().string() +
                               " and started with none",
                           Category);
        return;
    }
    // An entry that fell due within the grace period stays and is shown by the first Update; an
    // older one is dropped.
    const engine::Instant oldest = now.AddSeconds(-StartGraceSeconds);
    const auto before = parsed->size();
    std::erase_if(*parsed, [&](const LocalNotification& n) { return n.due < oldest; });
    scheduled_ = std::move(*parsed);
    // Update and NextDue look at the front, so the list must be in due order, which Parse does not
    // check. The stable sort keeps the file's order for equal times.
    std::stable_sort(scheduled_.begin(), scheduled_.end(), [](auto& a, auto& b) { return a.due < b.due; });
    if (scheduled_.size() != before) {
        engine::Log::Info("Dropped " + std::to_string(before - scheduled_.size()) +
                              " notifications that fell due while the game was closed",
                          Category);
        Save();
    }
}

void StoredLocalNotifications::Save() const {
    if (file_.empty()) return;
    // Written beside the real file and then renamed over it, so a write that fails midway leaves
    // the previous file whole.
    auto temporary = file_;
    temporary += ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Format(scheduled_);
        // Flushed before the check, so an error that shows up when buffered data is written, such
        // as a full disk, is noticed.
        out.flush();
        if (!out) {
            engine::Log::Error("Cannot write " + temporary.string(), Category);
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file_, error);
    if (error) engine::Log::Error("Cannot write " + file_.string() + ": " + error.message(), Category);
}

void StoredLocalNotifications::Schedule(const LocalNotification& notification) {
    // Removing the old entry first makes a repeated ID a replacement, which may also move it to
    // another place in the order.
    std::erase_if(scheduled_, [&](const LocalNotification& n) { return n.id == notification.id; });
    // The upper bound places it after entries due at the same time, so equal ones are shown in the
    // order they were scheduled.
    const auto at = std::upper_bound(scheduled_.begin(), scheduled_.end(), notification,
                                     [](auto& a, auto& b) { return a.due < b.due; });
    scheduled_.insert(at, notification);
    // If the list was full and the new notification is due last, it is itself the one dropped.
    if (scheduled_.size() > MaxScheduled) scheduled_.pop_back();  // the one due last
    Save();
}

void StoredLocalNotifications::CancelAll() {
    // Nothing to cancel means no file write, which matters as senders cancel before each new
    // notification.
    if (scheduled_.empty()) return;
    scheduled_.clear();
    Save();
}

bool StoredLocalNotifications::IsScheduled(int id) const {
    return std::any_of(scheduled_.begin(), scheduled_.end(), [&](const LocalNotification& n) { return n.id == id; });
}

std::optional<engine::Instant> StoredLocalNotifications::NextDue() const {
    if (scheduled_.empty()) return std::nullopt;
    // The list is ordered, so the first entry is the earliest.
    return scheduled_.front().due;
}

void StoredLocalNotifications::Update(engine::Instant now) {
    // This runs every frame; one look at the front ends it while nothing is due, without writing
    // the file.
    if (scheduled_.empty() || scheduled_.front().due > now) return;
    // Taken off first: a notification that cannot be shown is not tried again every frame.
    std::vector<LocalNotification> due;
    // With entries due at 10, 20 and 30 and now at 20, the first two are taken and the third
    // waits.
    while (!scheduled_.empty() && scheduled_.front().due <= now) {
        due.push_back(std::move(scheduled_.front()));
        scheduled_.erase(scheduled_.begin());
    }
    // Saved before showing, so if the game ends in between, these do not appear again at the next
    // start.
    Save();
    // The loop runs over its own list, so a callback that schedules or cancels does not disturb
    // it. Without a callback, or when it returns false, the notification is gone without a log
    // line here.
    for (const auto& n : due) {
        if (show_ && show_(n)) engine::Log::Info("Shown notification " + std::to_string(n.id), Category);
    }
}

}  // namespace ORBNotification
