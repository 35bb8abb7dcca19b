#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/challenge/ChallengeRow.h"

namespace engine {
class PreferenceStore;
}

namespace Challenge {

/// The remote catalogue of challenges, parsed, and the choice of the current one: a rotating
/// index, counters of how often a challenge may open and be failed, date windows, and dated
/// challenges that take the place of the rotation while their date comes near.
class ChallengeCatalogue {
public:
    /// 1: a challenge has been chosen and not yet started or ended; it stays current unchecked.
    static constexpr std::string_view THERE_IS_AN_ACTUAL_CHALLENGE = "TIAC";

    /// Parses every row of `text`; the counters are read from `prefs`.
    ChallengeCatalogue(std::string_view text, const engine::PreferenceStore& prefs);

    const std::vector<ChallengeRow>& Rows() const { return rows_; }

    /// Whether `row` may open: show times left, attempts left and (with `checkDates`) inside its
    /// date window at `now`. An empty slot never does.
    static bool IsValidToActivate(const ChallengeRow& row, bool checkDates, engine::DateTime now);

    struct Choice {
        /// The current challenge; none when no row qualifies.
        std::optional<ChallengeRow> challenge;
        /// The rotating row passed over for not qualifying: its attempts are to be reset.
        std::optional<ChallengeRow> passedOver;
    };
    /// Chooses the current challenge at `now`, reading and writing the rotation index (under
    /// `indexKey`) and "TIAC" in `prefs`.
    Choice ChooseCurrent(engine::PreferenceStore& prefs, const std::string& indexKey, engine::DateTime now) const;

private:
    /// The first row at or after `from` (circularly; `from` itself only when `includeFrom`)
    /// that qualifies with its dates, or -1.
    int FirstQualifying(int from, bool includeFrom, engine::DateTime now) const;
    /// The dated challenge that comes before `chosen` at `now`, with its wait set to the hours
    /// until it opens; none when there is none or `chosen` has its own dates.
    std::optional<ChallengeRow> DatedInstead(int chosen, engine::DateTime now) const;

    std::vector<ChallengeRow> rows_;
};

}  // namespace Challenge
