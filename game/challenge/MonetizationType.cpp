/*
 * Translates between catalogue names and the enum through a single table, so parsing and naming
 * stay inverse, and sorts the types by when they offer a video. The match is exact: "ads" parses
 * as Inapps, not Ads.
 */
#include "game/challenge/MonetizationType.h"

#include <array>
#include <utility>

namespace Challenge {

namespace {

using Type = MonetizationType;

// A new type needs a row here and a larger count. A count above the rows given would leave blank
// entries, and an empty name would then parse as Ads, the zero value.
constexpr std::array<std::pair<std::string_view, Type>, 12> Names{{
    {"Ads", Type::Ads},
    {"Inapps", Type::Inapps},
    {"Mix", Type::Mix},
    {"None", Type::None},
    {"ForcePay", Type::ForcePay},
    {"ForcePay_Ads", Type::ForcePay_Ads},
    {"ForcePay_Inapps", Type::ForcePay_Inapps},
    {"ForcePay_Mix", Type::ForcePay_Mix},
    {"ForceAds", Type::ForceAds},
    {"ForceAds_Ads", Type::ForceAds_Ads},
    {"ForceAds_Inapps", Type::ForceAds_Inapps},
    {"ForceAds_Mix", Type::ForceAds_Mix},
}};

}  // namespace

MonetizationType ParseMonetizationType(std::string_view name) {
    for (const auto& [text, type] : Names)
        if (text == name) return type;
    return Type::Inapps;
}

std::string_view MonetizationTypeName(MonetizationType type) {
    for (const auto& [text, named] : Names)
        if (named == type) return text;
    return "Inapps";
}

bool StartsWithVideo(MonetizationType type) {
    return type == Type::ForceAds || type == Type::ForceAds_Ads || type == Type::ForceAds_Inapps ||
           type == Type::ForceAds_Mix;
}

bool ContinuesWithVideo(MonetizationType type) {
    return type == Type::Ads || type == Type::Mix || type == Type::ForcePay_Ads || type == Type::ForcePay_Mix ||
           type == Type::ForceAds_Ads || type == Type::ForceAds_Mix;
}

}  // namespace Challenge
