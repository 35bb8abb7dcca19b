#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/challenge/MonetizationType.h"

namespace engine {
class PreferenceStore;
}

namespace Challenge {

/// One challenge of the remote catalogue: its schedule, the levels it draws, its prize, and the
/// two counters kept in the saved game (show times and attempts left).
struct ChallengeRow {
    // The catalogue's separators: rows, fields of a row, items of a list field.
    static constexpr char linesSeparator = ';';
    static constexpr char paramSeparator = ',';
    static constexpr char arraySeparator = ' ';
    static constexpr int FIELD_COUNT = 30;

    static constexpr int INDEX_CHALLENGE_ID = 0;
    static constexpr int INDEX_TITLE = 1;
    static constexpr int INDEX_DATE_ON = 2;
    static constexpr int INDEX_DATE_OFF = 3;
    static constexpr int INDEX_HOURS_LEFT = 4;
    static constexpr int INDEX_HOURS_WAIT_FOR_NEXT = 5;
    static constexpr int INDEX_PLAYED_LEVELS = 6;
    static constexpr int INDEX_NOT_PLAYED_LEVELS = 7;
    static constexpr int INDEX_CHALLENGE_PLAYED_LEVELS = 8;
    static constexpr int INDEX_CHALLENGE_NOT_PLAYED_LEVELS = 9;
    static constexpr int INDEX_POWER_UP_ACTIVES = 10;
    static constexpr int INDEX_FILMS_GENRE_IDS = 11;
    static constexpr int INDEX_FILMS_SUBGENRES_IDS = 12;
    static constexpr int INDEX_OBJECT_TYPE = 13;
    static constexpr int INDEX_SHOW_TIMES = 14;
    static constexpr int INDEX_REPEAT_FAIL = 15;
    static constexpr int INDEX_MONETIZATION = 16;
    static constexpr int INDEX_ICON = 20;
    static constexpr int INDEX_HEARTS = 21;
    static constexpr int INDEX_STARS = 22;
    static constexpr int INDEX_SHARE = 23;
    static constexpr int INDEX_GLASSES = 24;
    static constexpr int INDEX_ID_LEVELS = 25;
    static constexpr int INDEX_PERCENTAJE_CHEST = 26;
    static constexpr int INDEX_DIFFICULT_MIN = 27;
    static constexpr int INDEX_DIFFICULT_MAX = 28;
    static constexpr int INDEX_MIN_LEVEL_TO_ACTIVATE = 29;

    /// What a whole number that does not parse reads as.
    static constexpr int INT_PARSE_MARKER = INT_MIN;
    /// What the prize chest's percentage that does not parse reads as: open with a video, 30 %.
    static constexpr float DEFAULT_PERCENTAJE_CHEST = -30.0f;
    /// The open and waiting hours are held within ten years either way.
    static constexpr int MAX_HOURS = 24 * 366 * 10;
    // Saved-game suffixes of the two counters.
    static constexpr std::string_view SHOWED_TIMES = "SHOWTC";
    static constexpr std::string_view REPEAT_FAIL = "RFC";

    std::string challengeID;
    std::string title;
    bool hasDateOn = false;
    bool hasDateOff = false;
    engine::DateTime dateOn;
    engine::DateTime dateOff;
    /// Hours open; a number that does not parse reads as 0.
    int hoursLeft = 0;
    /// Hours of the wait before it opens; negative: 1 second the first time, |hours| later on.
    int hoursWaitForNext = 0;
    // Levels drawn from each group; none below 0.
    int playedLevels = 0;
    int notPlayedLevels = 0;
    int challengePlayedLevels = 0;
    int challengeNotPlayedLevels = 0;
    /// 0: the power-up bar is hidden while it is played.
    int powerUpActives = 0;
    std::vector<std::string> filmsGenreIDs;
    std::vector<std::string> filmsSubgenresIDs;
    std::vector<std::string> objectType;
    /// How many more times it may open (0: never again, negative: without end).
    int showTimes = 0;
    int defaultShowTimes = 0;
    /// Attempts left beyond the current one; below 0 it no longer qualifies.
    int repeatFail = 0;
    int defaultRepeatFail = 0;
    MonetizationType monetization = MonetizationType::Inapps;
    std::string unused17;
    std::string unused18;
    std::string unused19;
    /// Object picture shown as its icon.
    std::string icon;
    // The prize; none below 0.
    int hearts = 0;
    int stars = 0;
    int share = 0;
    int glasses = 0;
    int ID_levels = 0;
    /// The sign says how the present opens (negative: with a video), the size the share of the
    /// prize shown as icons.
    float percentajeChest = 0.0f;
    float difficultMin = 0.0f;
    float difficultMax = 0.0f;
    int minLevelToActivate = 0;

    /// The record of one catalogue row; the empty record (which never qualifies), with one log
    /// line, for a row with another number of fields or a refused ID. The counters are read
    /// from `prefs` when stored there.
    static ChallengeRow Parse(std::string_view rowText, const engine::PreferenceStore& prefs);
    /// Whether `id` may name a challenge: not empty, no control characters, and none of the
    /// saved game's own keys (its counters and timers are stored under it).
    static bool IsAcceptableID(std::string_view id);

    /// An empty slot of the catalogue: never chosen.
    bool IsEmpty() const { return challengeID.empty(); }
    /// Open and waiting hours in seconds, computed in 64 bits.
    std::int64_t SecondsLeft() const { return std::int64_t{hoursLeft} * 3600; }
    std::int64_t SecondsWaitForNext() const { return std::int64_t{hoursWaitForNext} * 3600; }

    // What reads and writes the current world's saved game.
    /// The player's normal level has reached `minLevelToActivate` and no wait is running.
    bool CanPlay() const;
    void ResetRepeatFail();
    /// Uses an attempt: the stored counter goes down by one (the record keeps its value).
    void UpdateRepeatFail() const;
    void ResetShowTimes();
    /// Counts one opening: the stored show times go down by one, unless they are 0.
    void UpdateShowTimes();

    std::string ShowTimesKey() const { return challengeID + std::string(SHOWED_TIMES); }
    std::string RepeatFailKey() const { return challengeID + std::string(REPEAT_FAIL); }
};

/// `value` − 1, held at the smallest int.
constexpr int SaturatedDecrement(int value) { return value == INT_MIN ? value : value - 1; }

}  // namespace Challenge
