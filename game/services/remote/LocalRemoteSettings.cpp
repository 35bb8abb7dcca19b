/*
 * Answers typed reads from one map of remote values, which each good document replaces. The
 * constructor fills the map with what the source already holds and then starts a fetch;
 * OnDocument() later swaps in the new values and tells the listeners of Updated(). Reads do not
 * convert between kinds, except that GetFloat() also takes whole numbers, and a value that does
 * not fit yields the caller's default with a log line.
 */
#include "game/services/remote/LocalRemoteSettings.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/util/Printable.h"

namespace {

constexpr std::string_view kCategory = "remote";

std::string_view KindName(const RemoteSettingValue& value) {
    // The cases follow the order of the alternatives in RemoteSettingValue; reordering the variant
    // would make the log name wrong kinds.
    switch (value.index()) {
        case 0:
            return "true or false";
        case 1:
            return "a whole number";
        case 2:
            return "a fraction";
        default:
            return "text";
    }
}

void LogWrongKind(const std::string& key, const RemoteSettingValue& value, std::string_view wanted) {
    engine::Log::Warning("Remote setting \"" + engine::Printable(key) + "\" read as " + std::string(wanted) +
                             " but it is " + std::string(KindName(value)) + "; using the default",
                         kCategory);
}

void LogTooLarge(const std::string& key) {
    engine::Log::Warning("Remote setting \"" + engine::Printable(key) + "\" is too large a number; using the default",
                         kCategory);
}

}  // namespace

LocalRemoteSettings::LocalRemoteSettings(engine::World& world)
    : source_(world.Service<RemoteDocumentSource>()),
      listener_(source_.Completed().Listen([this](const auto& document) { OnDocument(document); })) {
    // Until a fetch succeeds, the settings of the last good one (kept from an earlier run).
    if (const auto& last = source_.LastDocument()) {
        values_ = last->settings;
    } else if (const auto& kept = source_.KeptDocument()) {
        values_ = kept->settings;
    }
    // Comes after the listener and the starting values are in place, so the result finds both
    // ready.
    source_.Fetch();
}

void LocalRemoteSettings::OnDocument(const std::optional<RemoteDocument>& document) {
    // After a failed fetch the values stay and Updated() is not invoked.
    if (!document) return;
    std::map<std::string, RemoteSettingValue> next = document->settings;
    // A key sent with an unusable value keeps what it had.
    for (const auto& key : document->refusedSettings) {
        // A key that is neither in the document nor refused drops out here, and HasKey() then
        // denies it.
        if (const auto old = values_.find(key); old != values_.end()) next.insert(*old);
    }
    // Swapped in before the event, since listeners such as GenericRemoteSettings read the new
    // values from inside it.
    values_ = std::move(next);
    updated_.Invoke();
}

template <class T>
const T* LocalRemoteSettings::Read(const std::string& key, std::string_view wanted) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    // Matches the exact alternative, so a stored 1 read as bool is logged and gives the default.
    const T* value = std::get_if<T>(&it->second);
    if (!value) LogWrongKind(key, it->second, wanted);
    return value;
}

bool LocalRemoteSettings::GetBool(const std::string& key, bool defaultValue) const {
    const bool* value = Read<bool>(key, "true or false");
    return value ? *value : defaultValue;
}

// Looks the key up itself instead of through Read(), because two stored kinds are acceptable here.
float LocalRemoteSettings::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    double number = 0;
    if (const auto* whole = std::get_if<std::int64_t>(&it->second)) {
        number = static_cast<double>(*whole);
    } else if (const auto* fraction = std::get_if<double>(&it->second)) {
        number = *fraction;
    } else {
        LogWrongKind(key, it->second, "a number");
        return defaultValue;
    }
    // Checked before the cast, which is undefined for a double outside float's range: 1e39 exceeds
    // the maximum of about 3.4e38 and gives the default.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        LogTooLarge(key);
        return defaultValue;
    }
    return static_cast<float>(number);
}

int LocalRemoteSettings::GetInt(const std::string& key, int defaultValue) const {
    const std::int64_t* value = Read<std::int64_t>(key, "a whole number");
    if (!value) return defaultValue;
    // Stored values have 64 bits: with a 32-bit int, 3000000000 is above 2147483647 and gives the
    // default instead of a wrapped number.
    if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        LogTooLarge(key);
        return defaultValue;
    }
    return static_cast<int>(*value);
}

std::string LocalRemoteSettings::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string* value = Read<std::string>(key, "text");
    return value ? *value : defaultValue;
}
