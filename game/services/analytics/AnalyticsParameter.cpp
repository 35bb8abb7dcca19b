/*
 * Turns a parameter's value into text by testing the variant's types in turn; the last line can
 * meet only a string.
 */
#include "game/services/analytics/AnalyticsParameter.h"

#include "engine/util/NumberText.h"

std::string AnalyticsParameter::Text() const {
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
    if (const auto* decimal = std::get_if<double>(&value)) return engine::DecimalText(*decimal);
    return std::get<std::string>(value);
}
