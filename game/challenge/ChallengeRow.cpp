/*
 * Turns one comma-separated catalogue row into a challenge record and keeps its two counters in
 * the saved game. Parse checks the field count and the ID first, then reads the fields through
 * FieldReader, which logs bad values and falls back to markers or defaults. Stored counters take
 * precedence over the catalogue's numbers. The reset and update methods later write those counters
 * to the current world's preferences, under keys built from the challenge ID.
 */
#include "game/challenge/ChallengeRow.h"

#include <algorithm>
#include <iterator>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/util/Printable.h"
#include "engine/util/Split.h"
#include "engine/util/Trim.h"
#include "game/challenge/VFQChallenge.h"
#include "game/core/SavedGameIDs.h"
#include "game/core/VFTGameManager.h"

namespace Challenge {

namespace {

constexpr std::string_view Blanks = " \t\r\n";

// Parse takes its store as a parameter instead; the counter methods go through this one, so they
// need a current world.
engine::PreferenceStore& Prefs() { return engine::World::Current().Prefs(); }

/// Reads the fields of one row, writing one log line for each number or date that does not
/// parse. Numbers and dates never depend on the locale.
class FieldReader {
public:
    FieldReader(const std::vector<std::string_view>& fields, std::string_view id) : fields_(fields), id_(id) {}

    // Keeps surrounding blanks, unlike the other readers. No reader checks `index`: Parse has
    // already made sure that all the fields are there.
    std::string Text(int index) const { return std::string(fields_[static_cast<std::size_t>(index)]); }

    /// The whole number, or the marker.
    int Int(int index) const {
        const std::string_view text = engine::Trim(fields_[static_cast<std::size_t>(index)], Blanks);
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be used up: "12x" stops at the x and is refused, as is a number too
        // large for an int.
        if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return value;
        Refuse(index, "a whole number");
        return ChallengeRow::INT_PARSE_MARKER;
    }

    /// A finite number, or `fallback`.
    float Float(int index, float fallback) const {
        const std::string_view text = engine::Trim(fields_[static_cast<std::size_t>(index)], Blanks);
        float value = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars also accepts "inf" and "nan", which the finite test turns away.
        if (!text.empty() && error == std::errc() && end == text.data() + text.size() && std::isfinite(value))
            return value;
        Refuse(index, "a number");
        return fallback;
    }

    /// yyyy-MM-dd, optionally with HH:mm or HH:mm:ss after one space, in local time; none when
    /// empty or in another form.
    std::optional<engine::DateTime> Date(int index) const {
        const std::string_view text = engine::Trim(fields_[static_cast<std::size_t>(index)], Blanks);
        if (text.empty()) return std::nullopt;
        const auto parsed = ParseDate(text);
        if (!parsed) Refuse(index, "a date (yyyy-MM-dd HH:mm)");
        return parsed;
    }

    std::vector<std::string> List(int index) const {
        std::vector<std::string> items;
        // Two spaces in a row produce an empty item, which is dropped: "12  7" gives "12" and "7".
        for (std::string_view item : engine::Split(fields_[static_cast<std::size_t>(index)], ChallengeRow::arraySeparator)) {
            item = engine::Trim(item, Blanks);
            if (!item.empty()) items.emplace_back(item);
        }
        return items;
    }

private:
    // Accepts digits only, so a sign or blank inside a date is refused, which from_chars would not
    // do for a minus. With at most four digits asked for, the value cannot overflow.
    static std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
        if (at + count > text.size()) return std::nullopt;
        int value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    }

    static std::optional<engine::DateTime> ParseDate(std::string_view text) {
        // The three lengths are those of the date alone, with minutes and with seconds. They also
        // make the fixed positions read below valid.
        if (text.size() != 10 && text.size() != 16 && text.size() != 19) return std::nullopt;
        const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
        if (!year || !month || !day || text[4] != '-' || text[7] != '-') return std::nullopt;
        int hour = 0, minute = 0, second = 0;
        if (text.size() >= 16) {
            const auto h = Digits(text, 11, 2), m = Digits(text, 14, 2);
            if (text[10] != ' ' || text[13] != ':' || !h || !m) return std::nullopt;
            hour = *h;
            minute = *m;
        }
        if (text.size() == 19) {
            const auto s = Digits(text, 17, 2);
            if (text[16] != ':' || !s) return std::nullopt;
            second = *s;
        }
        // The day has only a lower bound here; its upper bound depends on the month and is tested
        // after the date is built.
        if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
        const auto date = engine::DateTime::FromParts(*year, *month, *day, hour, minute, second);
        // A day past the month's end would roll over into the next month: refused.
        if (date.Day() != *day) return std::nullopt;
        return date;
    }

    void Refuse(int index, std::string_view what) const {
        const std::string_view text = fields_[static_cast<std::size_t>(index)];
        if (engine::Trim(text, Blanks).empty()) return;  // an empty field is no mistake: its default holds
        engine::Log::Warning("Challenge " + engine::Printable(id_) + ": field " + std::to_string(index) + " \"" +
                                 engine::Printable(text) + "\" is not " + std::string(what),
                             "challenge");
    }

    // A reference and a view, not copies: the reader must not outlive the split fields or the row
    // text behind them.
    const std::vector<std::string_view>& fields_;
    std::string_view id_;
};

/// A count or a prize: a marker or a negative amount reads as none.
int Amount(int value) { return std::max(value, 0); }

// The marker has to be caught before the clamp, which would otherwise turn an unreadable number
// into -87840 hours. Negative hours are kept because a negative wait has its own meaning.
int Hours(int value) {
    if (value == ChallengeRow::INT_PARSE_MARKER) return 0;
    return std::clamp(value, -ChallengeRow::MAX_HOURS, ChallengeRow::MAX_HOURS);
}

}  // namespace

bool ChallengeRow::IsAcceptableID(std::string_view id) { return SavedGameIDs::IsFree(id); }

// An empty ID gives the empty record silently, as an unused slot, while a wrong field count or a
// refused ID is logged.
ChallengeRow ChallengeRow::Parse(std::string_view rowText, const engine::PreferenceStore& prefs) {
    const auto fields = engine::Split(rowText, paramSeparator);
    // Fields have no quoting, so a comma inside a title makes 31 fields and the whole row is
    // refused.
    if (static_cast<int>(fields.size()) != FIELD_COUNT) {
        engine::Log::Error("El challenge " + engine::Printable(rowText) + " no tiene " + std::to_string(FIELD_COUNT) +
                               " parámetros ",
                           "challenge");
        return {};
    }
    const std::string_view id = fields[INDEX_CHALLENGE_ID];
    if (id.empty()) return {};
    // Must come before any counter is read, since the ID becomes part of the saved-game keys.
    if (!IsAcceptableID(id)) {
        engine::Log::Error("Challenge ID \"" + engine::Printable(id) + "\" refused: it may not name a challenge",
                           "challenge");
        return {};
    }
    const FieldReader read(fields, id);
    ChallengeRow row;
    row.challengeID = std::string(id);
    row.title = read.Text(INDEX_TITLE);
    // An unreadable date counts as no date, which leaves that side of the window open.
    if (const auto on = read.Date(INDEX_DATE_ON)) {
        row.hasDateOn = true;
        row.dateOn = *on;
    }
    if (const auto off = read.Date(INDEX_DATE_OFF)) {
        row.hasDateOff = true;
        row.dateOff = *off;
    }
    row.hoursLeft = Hours(read.Int(INDEX_HOURS_LEFT));
    row.hoursWaitForNext = Hours(read.Int(INDEX_HOURS_WAIT_FOR_NEXT));
    row.playedLevels = Amount(read.Int(INDEX_PLAYED_LEVELS));
    row.notPlayedLevels = Amount(read.Int(INDEX_NOT_PLAYED_LEVELS));
    row.challengePlayedLevels = Amount(read.Int(INDEX_CHALLENGE_PLAYED_LEVELS));
    row.challengeNotPlayedLevels = Amount(read.Int(INDEX_CHALLENGE_NOT_PLAYED_LEVELS));
    row.powerUpActives = read.Int(INDEX_POWER_UP_ACTIVES);
    row.filmsGenreIDs = read.List(INDEX_FILMS_GENRE_IDS);
    row.filmsSubgenresIDs = read.List(INDEX_FILMS_SUBGENRES_IDS);
    row.objectType = read.List(INDEX_OBJECT_TYPE);
    row.defaultShowTimes = read.Int(INDEX_SHOW_TIMES);
    // The stored count wins over the catalogue's, so changing the number remotely does not affect
    // a player who already has one stored. The catalogue's number stays in the default for a later
    // reset.
    row.showTimes = prefs.GetInt(row.ShowTimesKey(), row.defaultShowTimes);
    row.defaultRepeatFail = read.Int(INDEX_REPEAT_FAIL);
    // An unreadable number with nothing stored leaves the marker, which is below 0 and so keeps
    // the row from qualifying.
    row.repeatFail = prefs.GetInt(row.RepeatFailKey(), row.defaultRepeatFail);
    row.monetization = ParseMonetizationType(fields[INDEX_MONETIZATION]);
    row.unused17 = read.Text(17);
    row.unused18 = read.Text(18);
    row.unused19 = read.Text(19);
    row.icon = std::string(engine::Trim(fields[INDEX_ICON], Blanks));
    row.hearts = Amount(read.Int(INDEX_HEARTS));
    row.stars = Amount(read.Int(INDEX_STARS));
    row.share = Amount(read.Int(INDEX_SHARE));
    row.glasses = Amount(read.Int(INDEX_GLASSES));
    row.ID_levels = read.Int(INDEX_ID_LEVELS);
    row.percentajeChest = read.Float(INDEX_PERCENTAJE_CHEST, DEFAULT_PERCENTAJE_CHEST);
    const int low = read.Int(INDEX_DIFFICULT_MIN);
    row.difficultMin = static_cast<float>(low);  // the marker: no lower limit
    const int high = read.Int(INDEX_DIFFICULT_MAX);
    // The marker is the smallest int, so as an upper limit it would shut out everything; 2 to the
    // power of 31 lies just above the largest int instead.
    row.difficultMax = high == INT_PARSE_MARKER ? 2147483648.0f : static_cast<float>(high);
    // An empty or unreadable field leaves the marker, a minimum that any int level reaches.
    row.minLevelToActivate = read.Int(INDEX_MIN_LEVEL_TO_ACTIVATE);
    return row;
}

bool ChallengeRow::CanPlay() const {
    return VFTGameManager::ActualLevel(true) >= minLevelToActivate && !VFQChallenge::IsWaiting();
}

// Sets the record and the stored counter together, so both hold the catalogue's number again.
void ChallengeRow::ResetRepeatFail() {
    repeatFail = defaultRepeatFail;
    Prefs().SetInt(RepeatFailKey(), repeatFail);
}

void ChallengeRow::UpdateRepeatFail() const {
    // Starts from the stored counter, or from the default when none is stored: a default of 2 is
    // first written as 1. From 0 it goes to -1, and the row stops qualifying once parsed again.
    Prefs().SetInt(RepeatFailKey(), SaturatedDecrement(Prefs().GetInt(RepeatFailKey(), defaultRepeatFail)));
}

void ChallengeRow::ResetShowTimes() {
    showTimes = defaultShowTimes;
    Prefs().SetInt(ShowTimesKey(), showTimes);
}

void ChallengeRow::UpdateShowTimes() {
    // Stopping at 0 matters because -1 would mean without end. A negative count does go on down,
    // from -1 to -2, and stays endless.
    if (showTimes == 0) return;
    showTimes = SaturatedDecrement(Prefs().GetInt(ShowTimesKey(), showTimes));
    Prefs().SetInt(ShowTimesKey(), showTimes);
}

}  // namespace Challenge
