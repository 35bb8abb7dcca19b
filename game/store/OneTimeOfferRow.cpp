/*
 * Turns the text of the offer table into typed rows. The table is cut into lines and a line into
 * fields, whose id is checked before the numbers are parsed. SplitRows returns views into the
 * caller's text, which must outlive them.
 */
#include "game/store/OneTimeOfferRow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/util/NumberText.h"
#include "engine/util/Printable.h"
#include "engine/util/Trim.h"
#include "game/core/SavedGameIDs.h"

namespace {

// Empty parts are kept, so there is one part more than there are separators, and empty text still
// gives one part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::int64_t Seconds(int hours) {
    // Widened before multiplying: 600000 hours make 2160000000 seconds, too many for a 32-bit int.
    // Negative hours become 0.
    return std::clamp<std::int64_t>(std::int64_t{hours} * 3600, 0, OneTimeOfferRow::MAX_TIMER_SECONDS);
}

}  // namespace

std::vector<std::string_view> OneTimeOfferRow::SplitRows(std::string_view table) { return Split(table, linesSeparator); }

bool OneTimeOfferRow::IsAcceptableID(std::string_view id) {
    return SavedGameIDs::IsFree(id);
}

std::optional<OneTimeOfferRow> OneTimeOfferRow::CreateRow(std::string_view line) {
    const auto fields = Split(line, paramSeparator);
    if (static_cast<int>(fields.size()) != FIELD_COUNT) {
        engine::Log::Error("La promoción " + engine::Printable(line) + " no tiene 10 parámetros ", "offer");
        // An empty row rather than none, so Init does not log the same line again.
        return OneTimeOfferRow{};
    }
    const std::string_view id = engine::Trim(fields[INDEX_PROMO_ID], " \t\r\n");
    if (!IsAcceptableID(id)) return std::nullopt;
    OneTimeOfferRow row;
    row.offerID = std::string(id);
    row.tier = std::string(fields[INDEX_TIER]);
    const std::pair<int, int*> numbers[] = {
        {INDEX_HEARTS, &row.hearts},      {INDEX_STARS, &row.starts},
        {INDEX_SHARE, &row.share},        {INDEX_GLASSES, &row.glasses},
        {INDEX_LEVELS_IDS, &row.levelsIDs}, {INDEX_HOURS_LEFT, &row.hoursLeft},
        {INDEX_HOURS_WAIT_FOR_NEXT, &row.hoursWaitForNext}, {INDEX_SHOW_TIMES, &row.showTimes},
    };
    for (const auto& [index, field] : numbers) {
        const auto value = engine::ParseInt32(engine::Trim(fields[static_cast<std::size_t>(index)], " \t\r\n"));
        // One unreadable number rejects the whole row, and so does the marker value although it
        // parses.
        if (!value || *value == INT_PARSE_MARKER) return std::nullopt;
        *field = *value;
    }
    return row;
}

std::int64_t OneTimeOfferRow::SecondsLeft() const { return Seconds(hoursLeft); }

std::int64_t OneTimeOfferRow::SecondsWaitForNext() const { return Seconds(hoursWaitForNext); }
