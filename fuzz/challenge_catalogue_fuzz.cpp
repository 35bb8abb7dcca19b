// The challenge catalogue comes from the remote settings, and is kept in the saved game: any
// text must parse into rows within their limits, and choosing the current challenge from it must
// leave a rotation index inside the catalogue.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"
#include "game/challenge/ChallengeCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Challenge::ChallengeRow;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::PreferenceStore prefs;
    // The first byte picks a stored index, negative ones included.
    prefs.SetInt("ChallengeIndex", size > 0 ? static_cast<int>(static_cast<std::int8_t>(data[0])) : 0);
    const Challenge::ChallengeCatalogue catalogue(text, prefs);
    std::size_t separators = 0;
    for (char c : text) separators += c == ChallengeRow::linesSeparator;
    if (catalogue.Rows().size() != separators + 1) __builtin_trap();
    for (const ChallengeRow& row : catalogue.Rows()) {
        if (!row.IsEmpty() && !ChallengeRow::IsAcceptableID(row.challengeID)) __builtin_trap();
        if (row.hoursLeft < -ChallengeRow::MAX_HOURS || row.hoursLeft > ChallengeRow::MAX_HOURS) __builtin_trap();
        if (row.hoursWaitForNext < -ChallengeRow::MAX_HOURS || row.hoursWaitForNext > ChallengeRow::MAX_HOURS)
            __builtin_trap();
        if (row.playedLevels < 0 || row.notPlayedLevels < 0 || row.challengePlayedLevels < 0 ||
            row.challengeNotPlayedLevels < 0 || row.hearts < 0 || row.stars < 0 || row.share < 0 || row.glasses < 0)
            __builtin_trap();
    }
    const auto now = engine::DateTime::FromParts(2026, 12, 24, 12);
    for (int round = 0; round < 2; ++round) {  // the second with the choice held
        const auto choice = catalogue.ChooseCurrent(prefs, "ChallengeIndex", now);
        const int index = prefs.GetInt("ChallengeIndex", 0);
        if (choice.challenge && (index < 0 || static_cast<std::size_t>(index) >= catalogue.Rows().size()))
            __builtin_trap();
        if (choice.challenge && choice.challenge->IsEmpty()) __builtin_trap();
    }
    return 0;
}
