#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

/// A remote-config value: the A/B switches are 64-bit integers or text.
using RemoteConfigValue = std::variant<std::int64_t, std::string>;
/// A remote-settings value as the document holds it; the reader picks the type it wants.
using RemoteSettingValue = std::variant<bool, std::int64_t, double, std::string>;

/// The one document both remote services are fed from. Its shape:
///
///     {
///       "config":   { "showAds": 1, "showNoMoreLivesAds": "1", ... },
///       "settings": { "RateD": 0, "ShareFriend": 0, "Test2": "hello", ... }
///     }
///
/// "config" holds the A/B switches (whole numbers or text); "settings" the key-value settings
/// (true/false, numbers or text). Either section may be left out; other top-level members (such
/// as a note on what the file is) are ignored. Everything in it is outside
/// input: a value of another kind (a list, an object, null, a fraction in "config") is refused on
/// its own, with one log line, and the key keeps the value it had before.
struct RemoteDocument {
    std::map<std::string, RemoteConfigValue> config;
    std::map<std::string, RemoteSettingValue> settings;
    /// Keys present with a refused value: they keep their previous value.
    std::set<std::string> refusedConfig;
    std::set<std::string> refusedSettings;

    /// Reads a document; nothing (and one log line naming `source`) when the bytes are not a JSON
    /// object whose sections are objects.
    static std::optional<RemoteDocument> Parse(std::string_view bytes, std::string_view source);
};
