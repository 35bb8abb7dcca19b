/*
 * Keeps A/B values in two layers, defaults and active ones, and holds the newest arrived document
 * apart until Activate() turns it into the active layer. The constructor and OnDocument() fill
 * that waiting slot, and reads look in the active layer before the defaults. Kinds are checked
 * against the defaults set at the moment of Activate(), so SetDefaults() has to come before it for
 * the check to apply.
 */
#include "game/services/remote/LocalRemoteConfig.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/util/Printable.h"

namespace {

constexpr std::string_view kCategory = "remote";

std::string_view KindName(const RemoteConfigValue& value) {
    return std::holds_alternative<std::int64_t>(value) ? "a whole number" : "text";
}

/// Text that is exactly one whole number (no spaces, no trailing characters).
std::optional<std::int64_t> ParseWhole(const std::string& text) {
    std::int64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use without reporting an error, so "12a"
    // is caught only by ptr falling short of end.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(engine::World& world)
    : source_(world.Service<RemoteDocumentSource>()),
      listener_(source_.Completed().Listen([this](const auto& document) { OnDocument(document); })) {
    // A document delivered before the listener was registered would otherwise be missed; it still
    // waits for Activate().
    fetched_ = source_.LastDocument();
}

void LocalRemoteConfig::SetDefaults(std::map<std::string, RemoteConfigValue> defaults) {
    defaults_ = std::move(defaults);
}

void LocalRemoteConfig::Fetch() { source_.Fetch(); }

void LocalRemoteConfig::OnDocument(const std::optional<RemoteDocument>& document) {
    // A failed fetch leaves a waiting document in place, while a newer one replaces it whole.
    if (document) fetched_ = *document;
    fetchCompleted_.Invoke(document.has_value());
}

bool LocalRemoteConfig::Activate() {
    if (!fetched_) return false;
    std::map<std::string, RemoteConfigValue> next;
    for (const auto& [key, value] : fetched_->config) {
        const auto def = defaults_.find(key);
        // Compares the kinds, not the contents: with a default of 1, a fetched "1" is refused
        // although GetInt64() could read it.
        if (def != defaults_.end() && def->second.index() != value.index()) {
            engine::Log::Warning("Remote config \"" + engine::Printable(key) + "\" ignored: it is " +
                                     std::string(KindName(value)) + ", expected " + std::string(KindName(def->second)),
                                 kCategory);
            if (const auto old = active_.find(key); old != active_.end()) next.insert(*old);
            continue;
        }
        next.emplace(key, value);
    }
    // A key sent with an unusable value keeps what it had.
    for (const auto& key : fetched_->refusedConfig) {
        if (const auto old = active_.find(key); old != active_.end()) next.insert(*old);
    }
    // Replaced, not merged: a key the document leaves out loses its active value and answers its
    // default again.
    active_ = std::move(next);
    fetched_.reset();
    return true;
}

// The pointer leads into one of the maps, so it holds only until Activate() or SetDefaults()
// replaces that map.
const RemoteConfigValue* LocalRemoteConfig::Find(const std::string& key) const {
    if (const auto it = active_.find(key); it != active_.end()) return &it->second;
    if (const auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
    return nullptr;
}

std::int64_t LocalRemoteConfig::GetInt64(const std::string& key) const {
    const RemoteConfigValue* value = Find(key);
    if (!value) return 0;
    if (const auto* whole = std::get_if<std::int64_t>(value)) return *whole;
    return ParseWhole(std::get<std::string>(*value)).value_or(0);
}

std::string LocalRemoteConfig::GetString(const std::string& key) const {
    const RemoteConfigValue* value = Find(key);
    if (!value) return "";
    if (const auto* whole = std::get_if<std::int64_t>(value)) return std::to_string(*whole);
    return std::get<std::string>(*value);
}
