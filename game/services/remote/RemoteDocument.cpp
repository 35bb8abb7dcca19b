/*
 * Turns the bytes of a remote document into two typed maps, one for each section. Parse() checks
 * the outer shape and runs ReadSection() twice, each time with the converter that decides which
 * JSON kinds that section takes. Failures have two levels: a broken shape refuses the whole
 * document, while an unusable value costs only its own key, which is noted in the refused set so
 * that the services can keep its earlier value.
 */
#include "game/services/remote/RemoteDocument.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/util/Printable.h"

namespace {

constexpr std::string_view kCategory = "remote";

using Json = nlohmann::json;

std::string_view KindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "true or false";
        case Json::value_t::string:
            return "text";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::number_float:
            return "a fraction";
        default:
            // Numbers come this far only from "config", when they are whole but above the signed
            // 64-bit maximum; "settings" takes such a number as a double.
            return "a number too large";
    }
}

void Refuse(std::string_view section, const std::string& key, const Json& value, std::string_view expected) {
    engine::Log::Warning("Remote " + std::string(section) + " \"" + engine::Printable(key) + "\" ignored: it is " +
                             std::string(KindName(value)) + ", expected " + std::string(expected),
                         kCategory);
}

/// A JSON whole number that fits 64 signed bits.
std::optional<std::int64_t> WholeNumber(const Json& value) {
    // The library counts unsigned numbers as integers too, and its parser stores 1 as unsigned but
    // -1 as signed, so the two are told apart here.
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        // Without this check 9223372036854775808, one above the signed maximum, would turn
        // negative in the cast.
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(u);
    }
    return std::nullopt;
}

std::optional<RemoteConfigValue> ConfigValue(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    // There is no branch for fractions, so 1.5 is refused, and so is 1.0, which the parser stores
    // as a floating-point number.
    if (auto whole = WholeNumber(value)) return *whole;
    return std::nullopt;
}

std::optional<RemoteSettingValue> SettingValue(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) return value.get<std::string>();
    // Has to come before the is_number() test, which holds for whole numbers as well and would
    // turn them into doubles, inexact above 2^53.
    if (auto whole = WholeNumber(value)) return *whole;
    if (value.is_number()) return value.get<double>();  // fractions, and whole numbers too large for 64 bits
    return std::nullopt;
}

/// Reads one section into `out`; false when the section is there but is not an object.
template <class Value, class Convert>
bool ReadSection(const Json& document, std::string_view section, std::string_view expected, Convert convert,
                 std::map<std::string, Value>& out, std::set<std::string>& refused, std::string_view source) {
    const auto it = document.find(section);
    // A missing section counts as read and leaves its map empty.
    if (it == document.end()) return true;
    if (!it->is_object()) {
        engine::Log::Warning("Remote document from " + engine::Printable(source) + " refused: \"" +
                                 std::string(section) + "\" is not an object",
                             kCategory);
        return false;
    }
    for (const auto& [key, value] : it->items()) {
        if (auto converted = convert(value)) {
            out.emplace(key, std::move(*converted));
        } else {
            Refuse(section, key, value, expected);
            // Recorded, not just skipped: the services drop a key that is in neither place but
            // keep the old value of a refused one.
            refused.insert(key);
        }
    }
    return true;
}

}  // namespace

std::optional<RemoteDocument> RemoteDocument::Parse(std::string_view bytes, std::string_view source) {
    // With exceptions off, malformed input comes back as a discarded value, which the next check
    // catches.
    const Json document = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        engine::Log::Warning("Remote document from " + engine::Printable(source) + " refused: not valid JSON",
                             kCategory);
        return std::nullopt;
    }
    if (!document.is_object()) {
        engine::Log::Warning("Remote document from " + engine::Printable(source) + " refused: not a JSON object",
                             kCategory);
        return std::nullopt;
    }
    RemoteDocument result;
    // If "config" is not an object, "settings" is not read at all; a bad "settings" also throws
    // away the "config" already filled, so no half document gets out.
    if (!ReadSection(document, "config", "a whole number or text", ConfigValue, result.config, result.refusedConfig,
                     source) ||
        !ReadSection(document, "settings", "true, false, a number or text", SettingValue, result.settings,
                     result.refusedSettings, source)) {
        return std::nullopt;
    }
    return result;
}
