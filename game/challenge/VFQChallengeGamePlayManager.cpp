/*
 * Builds a shuffled list of levels that pass a challenge row's filters and starts the game manager
 * on it. PlayPushed either asks for a rewarded video or goes straight to StartGamePlayWithLevels,
 * which checks the stored attempts, has SelectLevels make the list, hands both over and then
 * updates the attempts. The groups share selectedLevels: each pick goes through TakeFirst, which
 * passes over levels already taken or refused by MeetFilter. Marks kept in the preferences under a
 * level's image ID record which levels were selected or answered right.
 */
#include "game/challenge/VFQChallengeGamePlayManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/util/Printable.h"
#include "game/challenge/ChallengeRowInPlay.h"
#include "game/content/PlayableContent.h"
#include "game/core/Randomizer.h"

namespace Challenge {

namespace {

engine::PreferenceStore& Prefs() { return engine::World::Current().Prefs(); }

std::string MarkKey(const std::string& objectID) {
    return objectID + std::string(VFQChallengeGamePlayManager::ALREADY_PLAYED_PLAYER_PREFS);
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    // An empty value never matches, even if the list has an empty entry, so a level with a blank
    // field does not pass a filter by accident.
    return !value.empty() && std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

VFQChallenge* VFQChallengeGamePlayManager::Challenge() {
    if (!challenge) challenge = GetWorld().Scenes().FindComponent<VFQChallenge>(true);
    return challenge.Get();
}

// The pointer leads into the panel's own optional, so it holds only until the panel chooses again;
// don't keep it across calls that may do so.
const ChallengeRow* VFQChallengeGamePlayManager::ActualChallenge() {
    VFQChallenge* found = Challenge();
    return found && found->ActualChallenge() ? &*found->ActualChallenge() : nullptr;
}

void VFQChallengeGamePlayManager::PlayPushed() {
    if (const ChallengeRow* row = ActualChallenge()) PlayPushed(*row);
}

void VFQChallengeGamePlayManager::PlayPushed(const ChallengeRow& row) {
    if (StartsWithVideo(row.monetization)) {
        // The row is not remembered. PlayPushedPlayDirectly asks the panel again, so the challenge
        // current when the reward arrives is the one that starts.
        ShowAd();
        return;
    }
    StartGamePlayWithLevels(row);
}

void VFQChallengeGamePlayManager::ShowAd() {
    if (!showRewardedVideo.HasListeners()) {
        engine::Log::Warning("No rewarded video can be shown: the challenge that needs one does not start",
                             "challenge");
        return;
    }
    showRewardedVideo.Invoke();
}

void VFQChallengeGamePlayManager::PlayPushedPlayDirectly() {
    if (const ChallengeRow* row = ActualChallenge()) StartGamePlayWithLevels(*row);
}

bool VFQChallengeGamePlayManager::StartGamePlayWithLevels(const ChallengeRow& chosen) {
    if (!gameManager) return false;
    // The attempts as stored now: the panel's row was read before the last attempt began.
    ChallengeRow row = chosen;
    row.repeatFail = GetWorld().Prefs().GetInt(row.RepeatFailKey(), row.defaultRepeatFail);
    // A stored count of 0 still starts a run; only a negative one refuses.
    if (row.repeatFail < 0) {
        engine::Log::Warning("Challenge " + engine::Printable(row.challengeID) + " does not start: no attempt is left",
                             "challenge");
        return false;
    }
    // Selecting comes before the handover, so a refusal leaves the game manager, the stored flag
    // and the attempts as they were.
    std::vector<FilmLevelsData> levels = SelectLevels(row);
    if (levels.empty()) {
        // Played, an empty list would be won at once and pay the prize.
        engine::Log::Warning("Challenge " + engine::Printable(row.challengeID) +
                                 " does not start: no level of the level tables passes its filters",
                             "challenge");
        return false;
    }
    // The game manager gets its own copy of the row, made before UpdateRepeatFail, so it reports
    // the attempts as they stood before this run was counted. The event comes last because its
    // listeners show the first level, which must be in place by then.
    gameManager->actualChallengeRow = std::make_shared<ChallengeRowInPlay>(row, GetWorld());
    gameManager->SetActualChallengeFilmLevelsGamePlay(std::move(levels));
    VFQChallenge::SetThereIsActualChallenge(false);
    row.UpdateRepeatFail();
    onChallengeStarted.Invoke();
    return true;
}

void VFQChallengeGamePlayManager::ResetActualChallenge() {
    VFQChallenge::SetThereIsActualChallenge(false);
    if (const ChallengeRow* row = ActualChallenge()) row->UpdateRepeatFail();
}

int VFQChallengeGamePlayManager::MainLevelCount() {
    // Levels 1 to the one before the closing row.
    return gameManager && gameManager->filmLevels ? std::max(0, gameManager->GetMaxLevel() - 1) : 0;
}

std::vector<FilmLevelsData> VFQChallengeGamePlayManager::SelectLevels(const ChallengeRow& row) {
    selectedLevels.clear();
    if (!gameManager) return {};
    // Remote counts are held to what the tables hold, so the draws stay short.
    const int mainLevels = MainLevelCount();
    const int challengeLevels = gameManager->GetNumberOfChallengeLevels();
    const int all = mainLevels + challengeLevels;
    // The limit is the sum of both tables because a group that runs short is filled from the other
    // one. With 40 main and 10 challenge levels, a remote count of 1000 becomes 50. Later groups
    // skip what earlier ones took, so the order of these calls affects the mix.
    GetNormalGamePlayLevels(std::min(row.playedLevels, all), true, row);
    GetNormalGamePlayLevels(std::min(row.notPlayedLevels, all), false, row);
    GetChallengeLevels(std::min(row.challengePlayedLevels, all), true, row);
    GetChallengeLevels(std::min(row.challengeNotPlayedLevels, all), false, row);

    return Randomizer::RandomizeList(selectedLevels);
}

// Walks from `from` to `to`, both included, upwards for a positive step and downwards otherwise;
// step must not be 0. Nothing is tested when `from` already lies beyond `to`. levelAt may return
// null for a gap, which is passed over.
template <class LevelAt>
bool VFQChallengeGamePlayManager::TakeFirst(int from, int to, int step, const LevelAt& levelAt,
                                            const ChallengeRow& row, bool cantRepeat) {
    for (int at = from; step > 0 ? at <= to : at >= to; at += step) {
        const FilmLevelsData* level = levelAt(at);
        // MeetFilter must stay the last test: with cantRepeat it marks the level as selected when
        // it passes, so a level it accepts has to be taken.
        if (!level || Selected(*level) || !MeetFilter(row, *level, cantRepeat)) continue;
        selectedLevels.push_back(*level);
        return true;
    }
    return false;
}

// Each try draws a random start and takes the first fitting level from there, upwards for levels
// ahead and downwards for levels behind. The tries are limited, so strict filters give a shorter
// list instead of an endless loop. Levels ahead that can't be found are replaced from behind:
// asked for 3 with 2 found in 9 tries, the second loop looks for 1 more in 2 tries.
void VFQChallengeGamePlayManager::GetNormalGamePlayLevels(int number, bool played, const ChallengeRow& row) {
    if (number <= 0) return;
    const auto& table = gameManager->filmLevels;
    if (!table) return;
    // Read from the table itself: the game manager's own lookup in the challenge mode is the
    // running challenge. The player's level is the normal one, also during a retry.
    const auto levelAt = [&table](int level) { return table->GetLevelData(level); };
    const int actual = std::max(1, VFTGameManager::ActualLevel(true));
    auto& random = GetWorld().GetRandom();
    if (!played) {
        const int max = MainLevelCount() + 1;
        for (int attempts = number * 3; attempts > 0 && number > 0; --attempts) {
            // With 40 main levels max is 41, so a player at 41 has nothing ahead and the whole
            // number passes to the loop below.
            if (actual >= max) continue;
            const int from = random.Range(actual, max);
            if (TakeFirst(from, max - 1, 1, levelAt, row, false)) --number;
        }
        if (number <= 0) return;
    }
    for (int attempts = number * 2; attempts > 0 && number > 0; --attempts) {
        const int from = actual > 1 ? random.Range(1, actual) : 1;
        // The start is held to the last main level for a player who is past it. With no main
        // levels it becomes 0, below the end at 1, and nothing is tested.
        if (TakeFirst(std::min(from, MainLevelCount()), 1, -1, levelAt, row, false)) --number;
    }
}

// Fills the group in stages: the challenge table, then main levels, then, for the group that can't
// repeat, the challenge table again with repeats allowed. Asked for 5, with 2 found in the table
// and 2 among the main levels, the last stage looks for 1. That call passes played as true, so it
// can't recurse further.
void VFQChallengeGamePlayManager::GetChallengeLevels(int number, bool played, const ChallengeRow& row) {
    if (number <= 0) return;
    const int count = gameManager->GetNumberOfChallengeLevels();
    const auto& cache = gameManager->FilmChallengeLevelsCache();
    const auto levelAt = [&cache](int index) {
        // The count comes from the game manager, not from this cache, so an index past the cache's
        // end gives null and is skipped.
        return index >= 0 && static_cast<std::size_t>(index) < cache.size() ? &cache[static_cast<std::size_t>(index)]
                                                                             : nullptr;
    };
    auto& random = GetWorld().GetRandom();
    for (int attempts = number * 3; attempts > 0 && number > 0 && count > 0; --attempts) {
        if (TakeFirst(random.Range(0, count), count - 1, 1, levelAt, row, !played)) --number;
    }
    if (number <= 0) return;
    const std::size_t before = selectedLevels.size();
    GetNormalGamePlayLevels(number, played, row);
    number -= static_cast<int>(selectedLevels.size() - before);
    if (!played && number > 0) GetChallengeLevels(number, true, row);
}

bool VFQChallengeGamePlayManager::Selected(const FilmLevelsData& level) const {
    return std::any_of(selectedLevels.begin(), selectedLevels.end(), [&level](const FilmLevelsData& taken) {
        // Levels are the same when their image IDs are equal, whichever table they come from, so a
        // picture appears once in a challenge.
        return taken.Objectimageid() == level.Objectimageid();
    });
}

// An empty list in the row filters nothing, and both difficulty limits are included. The object
// type may match either of the level's two values.
bool VFQChallengeGamePlayManager::MeetFilter(const ChallengeRow& row, const FilmLevelsData& level,
                                             bool isChallengeAndCantRepeat) {
    if (level.Difficulty() < row.difficultMin || level.Difficulty() > row.difficultMax) return false;
    if (!row.objectType.empty() && !Contains(row.objectType, level.Challenge1()) &&
        !Contains(row.objectType, level.Challenge2()))
        return false;
    const auto film = gameManager->FindFilmByFilmLevelsData(level);
    if (!film) return false;
    const auto& genres = row.filmsGenreIDs;
    const auto& subgenres = row.filmsSubgenresIDs;
    if (!genres.empty() && !Contains(genres, film->Genre())) return false;
    // A subgenre may also be matched by the genre list. With genres A and B and subgenre C, a film
    // of A with subgenre B or C passes, and one of A with subgenre D does not.
    if (!subgenres.empty() && !Contains(subgenres, film->Subgenre()) &&
        !(!genres.empty() && Contains(genres, film->Subgenre())))
        return false;
    // A level that cannot be shown (no picture, no answers) is no level of a challenge.
    if (gameManager->filmsData && PlayableContent::LevelProblem(level, *gameManager->filmsData)) return false;
    if (isChallengeAndCantRepeat) {
        // Only the mark 1, answered right, refuses a level. One marked -1, selected but not yet
        // answered right, can be chosen again.
        if (IsAlreadyPlayed(level.Objectimageid()) > 0) return false;
        SetSelectedToPlay(level.Objectimageid());
    }
    return true;
}

int VFQChallengeGamePlayManager::IsAlreadyPlayed(const std::string& objectID) {
    return Prefs().GetInt(MarkKey(objectID), IS_NOT_PLAYED_YET);
}

void VFQChallengeGamePlayManager::SetSelectedToPlay(const std::string& objectID) {
    Prefs().SetInt(MarkKey(objectID), IS_SELECTED_TO_PLAY_BUT_NOT_PLAYED);
}

void VFQChallengeGamePlayManager::SetAlreadyPlayed(const std::string& objectID) {
    Prefs().SetInt(MarkKey(objectID), IS_ALREADY_PLAYED);
}

void VFQChallengeGamePlayManager::MarkAnsweredRight(const FilmLevelsData& level) {
    // Main-game levels played inside a challenge are marked too; play in other modes leaves the
    // marks alone.
    if (VFTGameManager::GetGameMode() == GameMode::ChallengeMode && !level.Objectimageid().empty())
        SetAlreadyPlayed(level.Objectimageid());
}

}  // namespace Challenge
