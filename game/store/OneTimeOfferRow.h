#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One row of the one-time offer table: ten ","-separated fields, rows joined by ";".
struct OneTimeOfferRow {
    static constexpr char linesSeparator = ';';
    static constexpr char paramSeparator = ',';
    static constexpr int INDEX_PROMO_ID = 0;
    static constexpr int INDEX_HEARTS = 1;
    static constexpr int INDEX_STARS = 2;
    static constexpr int INDEX_SHARE = 3;
    static constexpr int INDEX_GLASSES = 4;
    static constexpr int INDEX_LEVELS_IDS = 5;
    static constexpr int INDEX_HOURS_LEFT = 6;
    static constexpr int INDEX_HOURS_WAIT_FOR_NEXT = 7;
    static constexpr int INDEX_TIER = 8;
    static constexpr int INDEX_SHOW_TIMES = 9;
    static constexpr int FIELD_COUNT = 10;
    /// The value that marks a number that did not parse; never a field's value.
    static constexpr int INT_PARSE_MARKER = INT_MIN;
    /// Suffix of the key of an offer's count of times gone live.
    static constexpr std::string_view SHOWED_TIMES = "SHOWT";
    /// The longest a countdown of an offer runs, in seconds (what a timer can hold).
    static constexpr std::int64_t MAX_TIMER_SECONDS = 2'000'000'000;

    std::string offerID;
    int hearts = 0;
    int starts = 0;
    int share = 0;
    int glasses = 0;
    int levelsIDs = 0;
    int hoursLeft = 0;
    int hoursWaitForNext = 0;
    std::string tier;
    int showTimes = 0;

    /// The row of `line`: the empty row (which never goes live), with one log line, for another
    /// number of fields; none for an empty or refused ID or a number that does not parse.
    static std::optional<OneTimeOfferRow> CreateRow(std::string_view line);
    /// Whether `id` may name an offer: not empty, no control characters, and none of the saved
    /// game's own keys (the offer's counters and timers are stored under it).
    static bool IsAcceptableID(std::string_view id);
    /// The table's rows, split at linesSeparator (empty ones included).
    static std::vector<std::string_view> SplitRows(std::string_view table);

    bool IsEmpty() const { return offerID.empty(); }
    /// The live and waiting hours in seconds, computed in 64 bits and held within 0..MAX_TIMER_SECONDS.
    std::int64_t SecondsLeft() const;
    std::int64_t SecondsWaitForNext() const;
    /// The key of the count of times this offer went live.
    std::string ShowedTimesKey() const { return offerID + std::string(SHOWED_TIMES); }
};
