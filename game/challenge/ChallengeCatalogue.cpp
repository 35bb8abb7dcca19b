/*
 * Splits the catalogue text into rows and chooses which challenge is current. The choice starts
 * from the rotation index in the preferences, moves on circularly when that row may not open, and
 * lets a dated row stand in for the result. Between calls the state lives in the preferences, as
 * the index and the held flag, while the parsed rows stay unchanged.
 */
#include "game/challenge/ChallengeCatalogue.h"

#include <algorithm>

#include "engine/prefs/PreferenceStore.h"

namespace Challenge {

// Cuts at each separator and keeps refused rows as empty slots, so positions match the stored
// index. Even empty text gives one row, which is why ChooseCurrent can always index row 0.
ChallengeCatalogue::ChallengeCatalogue(std::string_view text, const engine::PreferenceStore& prefs) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(ChallengeRow::linesSeparator, start);
        const auto row = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        rows_.push_back(ChallengeRow::Parse(row, prefs));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

bool ChallengeCatalogue::IsValidToActivate(const ChallengeRow& row, bool checkDates, engine::DateTime now) {
    if (row.IsEmpty()) return false;
    // A show-times count that did not parse never opens.
    if (row.showTimes == 0 || row.showTimes == ChallengeRow::INT_PARSE_MARKER) return false;
    // Both ends of the window are inclusive, and a missing date leaves its side open.
    if (checkDates && ((row.hasDateOn && row.dateOn > now) || (row.hasDateOff && row.dateOff < now))) return false;
    return row.repeatFail >= 0;
}

int ChallengeCatalogue::FirstQualifying(int from, bool includeFrom, engine::DateTime now) const {
    const int count = static_cast<int>(rows_.size());
    // Stopping before `count` keeps `from` from being met twice: with 4 rows and `from` 2, the
    // steps visit 3, 0 and 1.
    for (int step = includeFrom ? 0 : 1; step < count; ++step) {
        const int at = (from + step) % count;
        if (IsValidToActivate(rows_[static_cast<std::size_t>(at)], true, now)) return at;
    }
    return -1;
}

std::optional<ChallengeRow> ChallengeCatalogue::DatedInstead(int chosen, engine::DateTime now) const {
    const ChallengeRow& rotating = rows_[static_cast<std::size_t>(chosen)];
    if (rotating.hasDateOn && rotating.hasDateOff) return std::nullopt;
    // The rotating challenge's whole span, wait included: waiting 24 hours and open for 48, it
    // gives way to a row opening within the next 72.
    const engine::DateTime end =
        now.AddSeconds(static_cast<double>(rotating.SecondsWaitForNext() + rotating.SecondsLeft()));
    // The first match in catalogue order wins, even if a later row opens sooner.
    for (int at = 0; at < static_cast<int>(rows_.size()); ++at) {
        const ChallengeRow& row = rows_[static_cast<std::size_t>(at)];
        // Dates are left out of this check because a row still to open would fail it.
        if (at == chosen || !row.hasDateOn || !IsValidToActivate(row, false, now)) continue;
        const bool opensSoon = row.dateOn > now && row.dateOn < end;
        const bool openNow = row.dateOn < now && row.hasDateOff && row.dateOff > now;
        if (!opensSoon && !openNow) continue;
        ChallengeRow dated = row;
        // Whole hours, cut down: 90 minutes gives 1, and a row already open gives 0.
        const double hours = now.SecondsUntil(row.dateOn) / 3600.0;
        dated.hoursWaitForNext = hours > 0 ? std::min(static_cast<int>(hours), ChallengeRow::MAX_HOURS) : 0;
        return dated;
    }
    return std::nullopt;
}

ChallengeCatalogue::Choice ChallengeCatalogue::ChooseCurrent(engine::PreferenceStore& prefs,
                                                             const std::string& indexKey,
                                                             engine::DateTime now) const {
    Choice choice;
    const int count = static_cast<int>(rows_.size());
    const std::string held(THERE_IS_AN_ACTUAL_CHALLENGE);
    // The saved game is outside input: a negative index reads as the first row.
    int index = std::max(0, prefs.GetInt(indexKey, 0));
    // A shorter catalogue can leave the stored index past its end, such as 5 with 3 rows.
    if (index >= count) {
        prefs.SetInt(indexKey, 0);
        index = 0;
    }
    int candidate = index;
    if (rows_[static_cast<std::size_t>(index)].IsEmpty()) {
        prefs.SetInt(held, 0);
        candidate = FirstQualifying(index, true, now);
    }

    int chosen = candidate;
    // The flag skips the check, so a held row stays even after its window or counters have run
    // out.
    if (candidate < 0 || prefs.GetInt(held, 0) != 1) {
        if (candidate < 0 || !IsValidToActivate(rows_[static_cast<std::size_t>(candidate)], true, now)) {
            if (candidate >= 0) choice.passedOver = rows_[static_cast<std::size_t>(candidate)];
            chosen = FirstQualifying(index, false, now);
            if (chosen < 0) return choice;
        }
        prefs.SetInt(indexKey, chosen);
    }
    // A held challenge stays current unchecked; a dated one chosen over it is chosen again.
    choice.challenge = DatedInstead(chosen, now);
    // The index still names the rotating row, so the rotation resumes there once no dated row
    // applies.
    if (!choice.challenge) choice.challenge = rows_[static_cast<std::size_t>(chosen)];
    prefs.SetInt(held, 1);
    return choice;
}

}  // namespace Challenge
