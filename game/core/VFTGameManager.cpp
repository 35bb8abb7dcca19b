/*
 * Keeps the state of play: the running mode, that mode's level number, the row handed out for it,
 * and the lookups in the content tables. The level screen asks for a row, has its answers shuffled
 * and reports how the player answered. A right answer runs the win action and the story card in a
 * routine and then sends the screen on; a tapped wrong one can cost a life and end the run. Normal
 * and challenge numbers are stored in the preferences, while the mode and the endless number are
 * shared class-wide. Popups open through catalogue rows, and some hold the next level back.
 */
#include "game/core/VFTGameManager.h"

#include <algorithm>
#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "game/content/PlayableContent.h"
#include "game/core/ShuffleBag.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/services/remote/RemoteSettingsService.h"
#include "game/services/remote/VFQABTesting.h"
#include "game/ui/PopupCatalogue.h"

namespace {

// Shared by every game manager, so the mode and the endless number outlast any one of them.
struct ClassState {
    GameMode gameMode = GameMode::NormalMode;
    int actualLevelInfiniteMode = 0;  ///< numbers the endless and child levels; never saved
    std::set<std::string> storiesMissing;  ///< level pictures without a story, logged once each
};

ClassState classState;
// Lets the engine put the class back to normal mode with the endless number at 0.
const engine::StaticState::Registrar resetClassState([] { classState = ClassState{}; });

// The two modes share one level counter, one surprise rule and the drawing of rows from a bag.
bool IsEndless(GameMode mode) { return mode == GameMode::InfiniteMode || mode == GameMode::ChildMode; }

/// The level row with no action to run when shown, answered or timed.
FilmLevelsData WithoutActions(FilmLevelsData row) {
    // The row was passed by value, so the row in the table keeps its actions.
    row.SetActioninit({});
    row.SetActionwin({});
    row.SetActionfail({});
    row.SetActionfail2({});
    row.SetActionfail3({});
    row.SetTimedaction({});
    row.SetTimeforaction(0.0f);
    return row;
}

engine::PreferenceStore& Prefs() { return engine::World::Current().Prefs(); }

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Turns a pointer into a table into a copy, so that callers hold nothing that dangles when a
// content bundle replaces the table. A null pointer becomes none.
template <class Row>
std::optional<Row> Copy(const Row* row) {
    return row ? std::optional<Row>(*row) : std::nullopt;
}

}  // namespace

VFTGameManager::VFTGameManager() : random_(ClockSeededRandom()) {}


// Folds the 64-bit clock value into a 32-bit seed by combining its halves with exclusive or: a
// high half of 5 and a low half of 3 give 6.
engine::Random VFTGameManager::ClockSeededRandom() {
    const auto ticks = static_cast<std::uint64_t>(engine::World::Current().GetClock().Now().Ticks());
    return engine::Random(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

// Mode and level.

GameMode VFTGameManager::GetGameMode() { return classState.gameMode; }

void VFTGameManager::SetGameMode(GameMode newGameMode) {
    engine::Log::Info("SetGameMode newGameMode " + std::string(GameModeName(newGameMode)));
    // Choosing the running mode again leaves its level number alone. A real change into the
    // endless or child mode starts at 0, also when coming from the other of the two, since they
    // share the counter.
    if (newGameMode == classState.gameMode) return;
    classState.gameMode = newGameMode;
    // Must follow the assignment, because the reset looks at the mode now in force.
    ResetInfiniteVariables();
}

int VFTGameManager::ActualLevel(bool forceNormalMode) {
    // With `forceNormalMode` the saved normal level is read whatever mode is running; the free
    // first levels and the end-of-game checks depend on that.
    if (!forceNormalMode && classState.gameMode == GameMode::ChallengeMode)
        return Prefs().GetInt(std::string(ACTUAL_LEVEL_CHALLENGE), NO_LEVEL);
    if (!forceNormalMode && IsEndless(classState.gameMode)) return classState.actualLevelInfiniteMode;
    // The saved game is outside input: a level below 0 reads as not started. A level past the
    // table is read as it is (the end of the game), never rewritten: a content bundle loaded later
    // may bring the levels it names.
    return std::max(NO_LEVEL, Prefs().GetInt(std::string(ACTUAL_LEVEL), NO_LEVEL));
}

void VFTGameManager::SetActualLevel(int newActualLevel) {
    // The number goes to the mode in force, so a caller that means another mode's number has to
    // switch the mode first, as ResetChallengeVariables does.
    if (classState.gameMode == GameMode::ChallengeMode) {
        Prefs().SetInt(std::string(ACTUAL_LEVEL_CHALLENGE), newActualLevel);
    } else if (IsEndless(classState.gameMode)) {
        classState.actualLevelInfiniteMode = newActualLevel;
    } else {
        Prefs().SetInt(std::string(ACTUAL_LEVEL), newActualLevel);
    }
}

// Levels.

std::optional<FilmLevelsData> VFTGameManager::GetActualLevel() {
    const int level = ActualLevel();
    // Level 0 means not started: this first request moves on to level 1 and stores that number.
    if (level <= NO_LEVEL) return GetNextLevel();
    if (classState.gameMode == GameMode::NormalMode) return HandOut(NormalLevelFrom(level));
    // An endless level asked for again (its screen shown anew) is the one handed out: a new draw
    // would use up a row of the mode's bag that the player never sees.
    if (IsEndless(classState.gameMode) && playedLevel_ && playedLevel_->mode == classState.gameMode &&
        playedLevel_->level == level)
        return playedLevel_->row;
    // A challenge level is looked up by number and gives the same row each time. An endless level
    // gets here only when no handed-out row matches, and then draws a new one.
    return HandOut(GetLevelData(level));
}

std::optional<FilmLevelsData> VFTGameManager::GetNextLevel() {
    // The failure actions are counted per level, so a new level starts again with the first.
    wrongAnswerNumber_ = 0;
    // The largest level a damaged save can hold must not wrap round to the first levels.
    const int level = ActualLevel();
    if (level < std::numeric_limits<int>::max()) SetActualLevel(level + 1);
    // The number is stored before the row is fetched, because NormalLevelFrom may move it further
    // and HandOut records the number it finds.
    if (classState.gameMode == GameMode::NormalMode) return HandOut(NormalLevelFrom(ActualLevel()));
    return HandOut(GetLevelData(ActualLevel()));
}

// Finds the first playable row from `level` on and moves the saved number to it. With 10 rows, a
// broken row 4 and a good row 5, a request for level 4 saves and returns level 5. If rows 9 and 10
// are both broken, a request for level 9 saves 11 and opens the end of the game.
std::optional<FilmLevelsData> VFTGameManager::NormalLevelFrom(int level) {
    if (!filmLevels) return GetLevelData(level);
    const int rows = static_cast<int>(filmLevels->dataArray.size());
    for (int next = level; next >= 1 && next <= rows; ++next) {
        const FilmLevelsData& row = filmLevels->dataArray[static_cast<std::size_t>(next - 1)];
        // Without a film table there is nothing to check against, and the row is taken as it is.
        const auto problem = filmsData ? PlayableContent::LevelProblem(row, *filmsData) : std::nullopt;
        if (!problem) {
            // The saved number follows the row, so that the title, the surprises and the stored
            // random films belong to the level shown.
            if (next != level) SetActualLevel(next);
            return row;
        }
        engine::Log::Warning("Level " + std::to_string(next) + " cannot be played (" + *problem +
                                 "); it is stepped over",
                             "content");
        // Moves the player past the table, so that the lookup after the loop finds no row and the
        // end of the game is shown.
        if (next == rows) SetActualLevel(rows + 1);
    }
    // Past the table: the player has finished the game (or the save names levels this table lacks).
    if (filmLevels->GetLevelData(ActualLevel()) == nullptr) {
        engine::Log::Info("Level " + std::to_string(ActualLevel()) + " is past the last level (" +
                          std::to_string(rows) + "); the end of the game is shown");
        Open(showUIGameEnd, false);
    }
    return std::nullopt;
}

// Remembers the row together with its mode and number, which lets PlayedLevelRow and
// GetActualLevel tell whether it still belongs to the level being played.
std::optional<FilmLevelsData> VFTGameManager::HandOut(std::optional<FilmLevelsData> row) {
    // A completed challenge hands out nothing and has left the challenge mode meanwhile.
    if (row) {
        playedLevel_ = PlayedLevel{classState.gameMode, ActualLevel(), *row};
    } else {
        playedLevel_.reset();
    }
    return row;
}

std::optional<FilmLevelsData> VFTGameManager::PlayedLevelRow() {
    // A mode or number changed since the row was handed out makes it stale. The fallback below is
    // more than a read: at level 0 it steps on to level 1, and in an endless mode it draws a new
    // row.
    if (playedLevel_ && playedLevel_->mode == classState.gameMode && playedLevel_->level == ActualLevel())
        return playedLevel_->row;
    return GetActualLevel();
}

std::optional<FilmLevelsData> VFTGameManager::GetLevelData(int level) {
    // The endless and child modes ignore `level` and draw a row. Challenge levels are kept from
    // index 0, so level 1 is index 0.
    switch (classState.gameMode) {
        case GameMode::ChildMode:
        case GameMode::InfiniteMode:
            return GetInfiniteModeDataGamePlay(classState.gameMode == GameMode::ChildMode);
        case GameMode::ChallengeMode:
            return GetChallengeIndexDataGamePlay(level - 1);
        case GameMode::NormalMode:
            break;
    }
    if (!filmLevels) {
        engine::Log::Error("We couldn't get this level, ¿are you at the end of the game?");
        return std::nullopt;
    }
    return Copy(filmLevels->GetLevelData(level));
}

int VFTGameManager::GetMaxLevel() {
    // Counted once per level table: a table swapped in from a content bundle is counted afresh.
    if (maxLevel_ > 0 && maxLevelOf_.lock() == filmLevels) return maxLevel_;
    maxLevelOf_ = filmLevels;
    maxLevel_ = filmLevels ? filmLevels->CountPlayableLevels() : 0;
    return maxLevel_;
}

// Answers.

std::vector<std::string> VFTGameManager::RandomizeLevelData(const FilmLevelsData& levelData) {
    // The other films are added first and the right one last. If a random slot has already drawn
    // the right film, the last call finds it listed and tries another film for that slot, so the
    // right film still stands on one button.
    std::vector<std::string> filmIDs;
    FilmsIDsAdd(filmIDs, levelData.Film4(), 3);
    FilmsIDsAdd(filmIDs, levelData.Film3(), 2);
    FilmsIDsAdd(filmIDs, levelData.Film2(), 1);
    FilmsIDsAdd(filmIDs, levelData.Filmid(), 0);

    // A separate generator does the shuffling, so it does not move `random_`, which draws the
    // films.
    engine::Random shuffle = ClockSeededRandom();
    std::vector<std::string> result;
    result.reserve(filmIDs.size());
    // Each pass moves one remaining film to the result and closes the gap. With four films it
    // picks among 4, 3, 2 and then 1, so every order can come out.
    while (!filmIDs.empty()) {
        const auto index = static_cast<std::size_t>(shuffle.Range(0, static_cast<int>(filmIDs.size())));
        result.push_back(std::move(filmIDs[index]));
        filmIDs.erase(filmIDs.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return result;
}

void VFTGameManager::FilmsIDsAdd(std::vector<std::string>& filmIDs, const std::string& id, int slot) {
    // An empty ID means the level has no button for this slot.
    if (id.empty()) return;
    // A fixed film that is already listed is not added twice; its slot is filled by a random film,
    // as if the row had asked for one.
    if (id != RANDOM && !Contains(filmIDs, id)) {
        filmIDs.push_back(id);
        return;
    }
    // A small film table can leave the last draw on a film already shown: two buttons with one
    // film would both be right, so that slot gets no button instead.
    const auto film = GetRandomFilm(ActualLevel(), slot, &filmIDs);
    if (film && !film->Filmid().empty() && !Contains(filmIDs, film->Filmid())) filmIDs.push_back(film->Filmid());
}

std::string VFTGameManager::RandomFilmKey(int level, int filmButtonIndex) {
    // Level 12 with slot 3 gives "12__3". The draws are stored under these keys, so another format
    // would lose the films already chosen for a level.
    return std::to_string(level) + "__" + std::to_string(filmButtonIndex);
}

// Gives a level's slot the same film whenever it is asked for. A film is drawn until one passes
// the filters, and its index is then stored under the level and slot.
std::optional<FilmsData> VFTGameManager::GetRandomFilm(int level, int filmButtonIndex,
                                                       const std::vector<std::string>* filterFilmIDs) {
    if (!filmsData || filmsData->dataArray.empty()) return std::nullopt;
    // A child level shares its number with a normal level, whose stored films it must neither
    // show (they may be for adults) nor replace.
    if (classState.gameMode == GameMode::ChildMode) return GetRandomChildFilm(filterFilmIDs);
    const std::string key = RandomFilmKey(level, filmButtonIndex);
    // A stored film is shown for good, even if it was listed as never drawn since. An index past
    // a replaced, shorter film table is drawn afresh.
    if (const FilmsData* stored = filmsData->GetFilmData(Prefs().GetInt(key, -1))) return *stored;

    int index = 0;
    for (int draw = 1; draw <= RANDOM_FILM_DRAWS; ++draw) {
        index = GetRandomIndexFilm();
        // The last draw is kept unchecked, so the loop ends even when the filters leave no film.
        // The film can then be one already shown, which FilmsIDsAdd tests for again.
        if (draw == RANDOM_FILM_DRAWS) break;
        // The table has at least one row, as checked above, and the index drawn lies inside it, so
        // the film is used without a null test.
        const FilmsData* film = filmsData->GetFilmData(index);
        if (!FilterNoRandomIDs(*film)) continue;
        if (filterFilmIDs && Contains(*filterFilmIDs, film->Filmid())) continue;
        if (film->Filmid().empty()) continue;
        break;
    }
    // The index is stored, not the film ID, so after a change of table the same slot can stand for
    // another film.
    Prefs().SetInt(key, index);
    return *filmsData->GetFilmData(index);
}

std::optional<FilmsData> VFTGameManager::GetRandomChildFilm(const std::vector<std::string>* filterFilmIDs) {
    const auto fits = [&](const FilmsData& film) {
        const std::string& mark = film.Childmode();
        // A film needs an explicit mark for children or for everyone; one with no mark is left
        // out. Nothing is stored for child levels, so a repeated request can give another film.
        return !film.Filmid().empty() &&
               (mark == ChildModeName(ChildMode::Child) || mark == ChildModeName(ChildMode::All)) &&
               FilterNoRandomIDs(film) && !(filterFilmIDs && Contains(*filterFilmIDs, film.Filmid()));
    };
    for (int draw = 0; draw < RANDOM_FILM_DRAWS; ++draw) {
        const FilmsData* film = filmsData->GetFilmData(GetRandomIndexFilm());
        if (film && fits(*film)) return *film;
    }
    // Few films for children: take the first that fits rather than an unchecked one.
    const auto& rows = filmsData->dataArray;
    // The scan covers the same leading rows as the random draws. If none of them fits, the slot
    // gets no film.
    const auto end = rows.begin() + LeadingFilmCount();
    if (const auto found = std::find_if(rows.begin(), end, fits); found != end) return *found;
    return std::nullopt;
}

std::optional<FilmsData> VFTGameManager::GetRandomFilm() {
    if (!filmsData) return std::nullopt;
    return GetFilmData(GetRandomIndexFilm());
}

int VFTGameManager::LeadingFilmCount() const {
    if (!filmsData) return 0;
    const auto& rows = filmsData->dataArray;
    // Counting stops at the first row without a film ID, and rows behind it are never drawn: IDs
    // a, b, empty, c give 2.
    const auto end = std::find_if(rows.begin(), rows.end(), [](const FilmsData& row) { return row.Filmid().empty(); });
    return static_cast<int>(end - rows.begin());
}

// The upper bound is exclusive, so two films give 0 or 1. The minimum of 1 keeps the range valid
// without any film; the result is then 0, and the caller must cope with a row that is missing or
// has no film.
int VFTGameManager::GetRandomIndexFilm() { return random_.Range(0, std::max(LeadingFilmCount(), 1)); }

std::optional<FilmsData> VFTGameManager::FilterNoRandomIDs(const FilmsData& filmDataRandom) const {
    // None means that the film is listed as not to be drawn; callers test only whether a value
    // came back.
    if (Contains(filmLevelsNoRandomIDs, filmDataRandom.Filmid())) return std::nullopt;
    return filmDataRandom;
}

// Random rows.

bool VFTGameManager::IsForChildren(const FilmsData* film) {
    // A film without a mark does not count as one for children.
    return film && !film->Childmode().empty() && film->Childmode() != ChildModeName(ChildMode::Adult);
}

std::optional<FilmLevelsData> VFTGameManager::GetRandomFilmLevelsData() {
    if (!filmLevels || filmLevels->dataArray.empty()) return std::nullopt;
    const auto& rows = filmLevels->dataArray;
    const bool childMode = classState.gameMode == GameMode::ChildMode;
    auto& random = GetWorld().GetRandom();
    // Tries a limited number of random rows and gives up with none, which can happen although a
    // few fitting rows exist. The limit keeps the search from running on when the content has no
    // such row.
    for (int draw = 0; draw < RANDOM_LEVEL_DRAWS; ++draw) {
        const FilmLevelsData& row = rows[static_cast<std::size_t>(random.Range(0, static_cast<int>(rows.size())))];
        if (childMode && !IsForChildren(filmsData ? filmsData->FindFilmByFilmLevelsData(row) : nullptr)) continue;
        if (row.Objectimageid().empty() || row.Objectimageid() == "title") continue;
        // A quote level has no picture to look for.
        if (row.IsQuote()) continue;
        // Tested last, because looking up a picture that is not cached may load it.
        if (!ObjectPictureCache::Of(GetWorld()).Get(row.Objectimageid())) continue;
        return row;
    }
    return std::nullopt;
}

std::string VFTGameManager::GetRandomObjectID() {
    const auto row = GetRandomFilmLevelsData();
    // An empty ID tells the caller that no row was found.
    return row ? std::string(row->Objectimageid()) : std::string();
}

std::optional<FilmLevelsData> VFTGameManager::GetInfiniteModeDataGamePlay(bool forceChild) {
    if (auto row = DrawFromBag(forceChild)) {
        // Child levels open a minigame one time in ten, endless levels always. The other child
        // levels play plain: the tutorials, popups and fixed minigames their rows open in the
        // normal sequence are not for this mode (a fixed minigame asks about films of any age).
        if (classState.gameMode == GameMode::ChildMode && GetWorld().GetRandom().Range(1, 11) > 1)
            return WithoutActions(*row);
        return AddMiniGame(*row);
    }
    // Content without a qualifying row would make an endless search: the caller leaves the mode.
    engine::Log::Error(std::string("No level to play in ") + (forceChild ? "the child mode" : "the endless mode") +
                       ": no level row has a film" + (forceChild ? " for children" : "") + " and a picture");
    return std::nullopt;
}

// Takes the next row from a bag that is kept in the preferences, so a pass through the rows
// continues after a restart. The endless and child modes have a bag each, and neither uses up the
// other's rows.
std::optional<FilmLevelsData> VFTGameManager::DrawFromBag(bool forceChild) {
    if (!filmLevels) return std::nullopt;
    const auto& rows = filmLevels->dataArray;
    // The keys only point into the table's strings; they are valid as long as the table is not
    // changed during the draw.
    std::vector<std::string_view> keys;
    keys.reserve(rows.size());
    for (const auto& row : rows) keys.emplace_back(row.Objectimageid());
    // Unlike the plain random row, a row here also needs a film that the film table knows. The
    // picture is checked last, since that may load it.
    const auto accept = [&](std::size_t index) {
        const FilmLevelsData& row = rows[index];
        if (row.Objectimageid().empty() || row.Objectimageid() == "title") return false;
        if (row.IsQuote()) return false;
        const FilmsData* film = filmsData ? filmsData->FindFilmByFilmLevelsData(row) : nullptr;
        if (!film || (forceChild && !IsForChildren(film))) return false;
        return ObjectPictureCache::Of(GetWorld()).Get(row.Objectimageid()) != nullptr;
    };
    const std::string key(forceChild ? CHILD_BAG : ENDLESS_BAG);
    ShuffleBag bag = ShuffleBag::Parse(Prefs().GetString(key));
    const auto index = bag.Draw(keys, GetWorld().GetRandom(), accept);
    // Written back before the result is looked at, so the bag keeps its state after the draw even
    // when no row came out.
    Prefs().SetString(key, bag.Save());
    if (!index) return std::nullopt;
    engine::Log::Info("Endless level " + rows[*index].Objectimageid() + " from the bag (" +
                      std::to_string(bag.Remaining().size()) + " rows left in this pass)");
    return rows[*index];
}

FilmLevelsData VFTGameManager::AddMiniGame(const FilmLevelsData& levelData) {
    // Built from an empty row, so only the films, the picture and its colouring carry over. The
    // table row's win, failure and timed actions are left out, and the minigame becomes the start
    // action.
    FilmLevelsData row;
    row.SetFilm2(levelData.Film2());
    row.SetFilm3(levelData.Film3());
    row.SetFilm4(levelData.Film4());
    row.SetFilmid(levelData.Filmid());
    row.SetObjectimageid(levelData.Objectimageid());
    row.SetColoringadapted(levelData.Coloringadapted());
    row.SetActioninit(GetMinigameID());
    return row;
}

std::string VFTGameManager::GetMinigameID() {
    return MINIGAMES_IDS[static_cast<std::size_t>(
        GetWorld().GetRandom().Range(0, static_cast<int>(MINIGAMES_IDS.size())))];
}

// Challenge levels.

void VFTGameManager::SetActualChallengeFilmLevelsGamePlay(std::vector<FilmLevelsData> levels) {
    challengeFilmLevelsGamePlay_ = std::move(levels);
    // The mode has to change before the number is reset; otherwise the 0 would be written over the
    // saved normal level. The first request for a level then steps from 0 to 1.
    classState.gameMode = GameMode::ChallengeMode;
    SetActualLevel(NO_LEVEL);
}

std::optional<FilmLevelsData> VFTGameManager::GetChallengeIndexDataGamePlay(int index) {
    // A negative index gives none without ending the challenge; only a step past the last level
    // does that.
    if (index < 0 || !challengeFilmLevelsGamePlay_) return std::nullopt;
    const auto& levels = *challengeFilmLevelsGamePlay_;
    if (static_cast<std::size_t>(index) < levels.size()) return levels[static_cast<std::size_t>(index)];
    // With 5 levels, the step to level 6 asks for index 5 and ends here. The mode is normal again
    // on return, and no row is handed out.
    CompleteChallenge();
    return std::nullopt;
}

void VFTGameManager::CompleteChallenge() {
    // The step past the last level wins the challenge.
    analytics.eventChallengeComplete.Invoke();
    Open(showUIChallengeModePrize, false);
    // The prize is read from the challenge row before the reset, which forces that row's time to
    // run out.
    AddChallengePrizeToData();
    WinChallengeResetVariables();
}

void VFTGameManager::ForgetCountedTables() {
    // To be called after a table swap. The level count notices another table by itself, but the
    // converted challenge levels are built once and would go on showing the old table.
    maxLevel_ = -1;
    maxLevelOf_.reset();
    filmChallengeLevelsListCached_.reset();
}

const std::vector<FilmLevelsData>& VFTGameManager::FilmChallengeLevelsCache() {
    if (!filmChallengeLevelsListCached_) {
        // Created before the table is looked at, so a missing table is remembered as an empty
        // list. The reference returned holds until ForgetCountedTables drops the list.
        filmChallengeLevelsListCached_.emplace();
        if (filmChallengeLevels) {
            for (const auto& row : filmChallengeLevels->dataArray)
                filmChallengeLevelsListCached_->push_back(FilmLevelsData::FromChallengeRow(row));
        }
    }
    return *filmChallengeLevelsListCached_;
}

int VFTGameManager::GetNumberOfChallengeLevels() { return static_cast<int>(FilmChallengeLevelsCache().size()); }

std::optional<FilmLevelsData> VFTGameManager::GetChallengeIndexDataFromCache(int index) {
    const auto& cache = FilmChallengeLevelsCache();
    // Asking past the end only gives none here, whereas GetChallengeIndexDataGamePlay would
    // complete the challenge.
    if (index < 0 || static_cast<std::size_t>(index) >= cache.size()) return std::nullopt;
    return cache[static_cast<std::size_t>(index)];
}

std::optional<FilmLevelsData> VFTGameManager::ConvertIntoFilmLevelsData(
    const FilmChallengeLevelsData* filmChallengeLevelData) {
    if (!filmChallengeLevelData) return std::nullopt;
    return FilmLevelsData::FromChallengeRow(*filmChallengeLevelData);
}

void VFTGameManager::ResetChallengeVariables() {
    // The mode is set to challenge for one call, so that the 0 goes to the challenge number and
    // not to the normal save. Whatever mode was in force before, the normal mode is on afterwards.
    classState.gameMode = GameMode::ChallengeMode;
    SetActualLevel(NO_LEVEL);
    classState.gameMode = GameMode::NormalMode;
}

void VFTGameManager::ResetInfiniteVariables() {
    if (IsEndless(classState.gameMode)) SetActualLevel(NO_LEVEL);
}

// Lookups.

std::optional<FilmsData> VFTGameManager::GetFilmData(int index) const {
    return filmsData ? Copy(filmsData->GetFilmData(index)) : std::nullopt;
}

std::optional<FilmsData> VFTGameManager::FindFilmByFilmLevelsData(const FilmLevelsData& filmLevelData) const {
    return filmsData ? Copy(filmsData->FindFilmByFilmLevelsData(filmLevelData)) : std::nullopt;
}

std::optional<FilmLevelsData> VFTGameManager::FindFilmLevelsDataByObjectID(std::string_view objectID) const {
    // The normal table has precedence; a challenge row is converted only when no normal level has
    // this object.
    if (filmLevels) {
        if (const FilmLevelsData* row = filmLevels->FindByObjectID(objectID)) return *row;
    }
    return filmChallengeLevels ? filmChallengeLevels->FindConvertedByObjectID(objectID) : std::nullopt;
}

std::optional<MiniGamesActionsData> VFTGameManager::FindMiniGameByID(std::string_view miniGameID) const {
    return miniGameActions ? Copy(miniGameActions->FindMiniGameByID(miniGameID)) : std::nullopt;
}

std::optional<std::string> VFTGameManager::MiniGameGetDataByIndex(int index) const {
    return actualMiniGame_ ? Copy(actualMiniGame_->GetDataByIndex(index)) : std::nullopt;
}

// Answers and lives.

void VFTGameManager::WrongAnswer(bool isPowerUp) {
    if (isPowerUp) {
        // A power-up's wrong answer costs no life and runs no failure action, but it still counts.
        // If the glasses erase one film and the player then taps a wrong one, the second failure
        // action runs, not the first.
        ++wrongAnswerNumber_;
        return;
    }
    const int lifes = lives ? static_cast<int>(lives->GetQuantity()) : 0;
    // The first normal-mode levels cost no life; the other modes always cost one.
    const bool immortal = VFQABTesting::InmortalUntilLevel() >= ActualLevel(true);
    // The limit is included: with a limit of 5, a wrong answer in normal level 5 is free and one
    // in level 6 costs a life.
    const int newLives = immortal && classState.gameMode == GameMode::NormalMode ? lifes : lifes - 1;
    analytics.addLivesUsedInActualLevel.Invoke();
    // Only the stored quantity is held at 0. `newLives` may be -1 when no life was left, which the
    // test below treats as lost as well.
    if (lives) lives->SetQuantity(static_cast<float>(std::max(newLives, 0)));

    // In the challenge and endless modes one wrong answer ends the run, however many lives remain.
    // The normal and child modes go on until the lives run out.
    if (newLives < 1 || classState.gameMode == GameMode::ChallengeMode ||
        classState.gameMode == GameMode::InfiniteMode) {
        Lose();
    } else if (const std::string action = ActionFail(wrongAnswerNumber_); !action.empty()) {
        ExecuteAction(action, false);
    }
    // Raised after the action was looked up, so the first wrong answer of a level uses index 0.
    ++wrongAnswerNumber_;
}

void VFTGameManager::Lose() {
    // The challenge mode stays on here; LoseChallengeResetVariables is what leaves it.
    if (classState.gameMode == GameMode::ChallengeMode) {
        Open(showUIChallengeModeLose, false);
        analytics.eventChallengeLose.Invoke();
    } else {
        // The level number reached is the score. It is stored only when it beats the old one, and
        // before the popup opens.
        if (classState.gameMode == GameMode::InfiniteMode && ActualLevel() > BestEndlessScore())
            Prefs().SetInt(std::string(BEST_ENDLESS_SCORE), ActualLevel());
        Open(showUINoMoreLives, false);
    }
    analytics.eventFailLevel.Invoke();
}

// A negative stored score reads as 0.
int VFTGameManager::BestEndlessScore() { return std::max(0, Prefs().GetInt(std::string(BEST_ENDLESS_SCORE), 0)); }

bool VFTGameManager::EndlessRunOver() const {
    // An endless run ends at the first wrong answer, so a life may still be left. The result has a
    // meaning only after a loss, because a run still going on gives true as well.
    return classState.gameMode == GameMode::InfiniteMode && lives && lives->GetQuantity() >= 1.0f;
}

int VFTGameManager::ClosingRowLevel() {
    const int last = GetMaxLevel();
    // The row at the last playable level closes the game if its film is the title film; its level
    // number is returned, or 0 when there is no such row. The size test keeps the index inside the
    // table.
    const bool closing = filmLevels && last >= 1 && static_cast<std::size_t>(last) <= filmLevels->dataArray.size() &&
                         filmLevels->dataArray[static_cast<std::size_t>(last - 1)].Filmid() == PlayableContent::TITLE_FILM;
    return closing ? last : 0;
}

bool VFTGameManager::HasFinishedGame() {
    if (!filmLevels || filmLevels->dataArray.empty()) return false;
    const int level = ActualLevel(true);
    // Without a closing row the game ends past the last row.
    if (const int closing = ClosingRowLevel()) return level >= closing;
    return level > static_cast<int>(filmLevels->dataArray.size());
}

void VFTGameManager::MarkGameFinished() {
    // SetActualLevel writes the number of the mode in force, so any other mode must be kept out
    // here.
    if (classState.gameMode != GameMode::NormalMode) return;
    // Only the level just before the closing row moves on: with a closing row at 100, a saved 99
    // becomes 100. Any other number stays, so a second call changes nothing.
    if (const int closing = ClosingRowLevel(); closing > 0 && ActualLevel(true) == closing - 1) SetActualLevel(closing);
}

std::string VFTGameManager::ActionFail(int actionIndex) {
    // A row has three failure actions; from a level's fourth wrong answer on, none is run.
    if (actionIndex < 0 || actionIndex > 2) return {};
    const auto row = PlayedLevelRow();
    if (!row) return {};
    switch (actionIndex) {
        case 0:
            return row->Actionfail();
        case 1:
            return row->Actionfail2();
        default:
            return row->Actionfail3();
    }
}

void VFTGameManager::CorrectAnswer(VFTFillLevelInfo& fillLevelInfo, bool isPowerUp) {
    // The routine belongs to the level screen, so it stops when that screen is disabled, and no
    // animation is then started.
    fillLevelInfo.StartRoutine(NextLevelRoutine(this, &fillLevelInfo, isPowerUp));
}

// Runs the win action, waits, shows the story card, waits again, and then moves the screen on. A
// wait ends when the flag is cleared or the game manager is gone, so a popup that holds the level
// must have the flag cleared when it is done.
engine::Routine VFTGameManager::NextLevelRoutine(engine::Handle<VFTGameManager> self,
                                                 engine::Handle<VFTFillLevelInfo> fillLevelInfo, bool isPowerUp) {
    if (const auto row = self->PlayedLevelRow(); row && !row->Actionwin().empty())
        self->ExecuteAction(row->Actionwin(), isPowerUp);
    // A game manager gone with its scene holds nothing any more.
    while (self && self->waitUntilActionIsFinish_) co_await engine::WaitForEndOfFrame();
    // The story card comes after whatever the win action opened, never over it.
    if (self && self->OpenLevelStory()) {
        while (self && self->waitUntilActionIsFinish_) co_await engine::WaitForEndOfFrame();
    }
    fillLevelInfo->AnimateToNextLevel();
}

std::optional<LevelStoriesData> VFTGameManager::PlayedLevelStory() {
    const auto row = PlayedLevelRow();
    // A story is found by the picture of the level, so a level without one has no card.
    if (!row || row->Objectimageid().empty()) return std::nullopt;
    const LevelStoriesData* story = levelStories ? levelStories->FindByObjectID(row->Objectimageid()) : nullptr;
    if (!story) {
        if (classState.storiesMissing.insert(row->Objectimageid()).second)
            engine::Log::Warning("No story for the level of " + row->Objectimageid() + "; no story card is shown",
                                 "content");
        return std::nullopt;
    }
    return *story;
}

bool VFTGameManager::OpenLevelStory() {
    // A challenge runs against its clock and runs no actions: no card holds it up.
    if (classState.gameMode == GameMode::ChallengeMode || !showLevelStory) return false;
    auto story = PlayedLevelStory();
    if (!story) return false;
    // Stored before the card is activated, so that the card can read it as soon as it is shown.
    // The result is true only if a card really opened, and only then does the caller wait.
    levelStoryShown_ = std::move(story);
    return Open(showLevelStory, true);
}

// Actions.

bool VFTGameManager::Open(const PopUp& popUp, bool wait) {
    // Holding the next level for a popup that cannot open would hold it for good.
    if (!popUp) return false;
    popUp->ActivateObjects(true);
    // The flag is only raised here. Opening a popup that does not wait leaves the hold of an
    // earlier one in place.
    if (wait) waitUntilActionIsFinish_ = true;
    return true;
}

void VFTGameManager::ExecuteAction(std::string_view action, bool isPowerUp) {
    if (classState.gameMode == GameMode::ChallengeMode) return;  // challenges run no actions
    // Minigames are recognised by their prefix, then closing actions are tried, then opening ones.
    // An action that none of them knows does nothing.
    if (action.starts_with(ACTION_MINI_GAME_PREFIX)) {
        // With minigames switched off the action is dropped; it does not fall through to the
        // popups.
        if (VFQABTesting::ShowMinigames()) ShowMiniGame(action);
    } else if (const PopupRow* closed = PopupCatalogue::FindByCloseAction(action)) {
        if (const PopUp& popUp = PopUpOf(*closed)) popUp->ActivateObjects(false);
    } else if (const PopupRow* row = PopupCatalogue::FindByAction(action); row && PassesGate(*row, action, isPowerUp)) {
        Open(PopUpOf(*row), row->waits);
    }
}

bool VFTGameManager::PassesGate(const PopupRow& row, std::string_view action, bool isPowerUp) {
    const bool livesLeft = lives && lives->GetQuantity() > 0.0f;
    switch (row.gate) {
        case PopupGate::Always:
            return true;
        case PopupGate::NotAfterPowerUp:
            return !isPowerUp;
        case PopupGate::ShareSetting:
            // The dialog needs a setting other than 0 and at least some life left, so it does not
            // open over a lost game. The rate dialog follows the same rule.
            return mustShowShareFriendDialogDefault != 0 && livesLeft;
        case PopupGate::RateSetting:
            return mustShowRateDialogDefault != 0 && livesLeft;
        case PopupGate::TutorialPage:
            // The popup shows the page whose number ends the action.
            Prefs().SetInt(std::string(ACTION_SHOW_TUTORIAL_GAMEPLAY), action.back() - '0');
            return true;
    }
    return false;
}

void VFTGameManager::ShowMiniGame(std::string_view miniGameID) {
    // An unknown ID replaces the current minigame with none, so MiniGameGetDataByIndex then finds
    // nothing either.
    actualMiniGame_ = FindMiniGameByID(miniGameID);
    if (actualMiniGame_) ShowActualMiniGameUI(*actualMiniGame_);
}

void VFTGameManager::ShowActualMiniGameUI(const MiniGamesActionsData& actualMinigame) {
    const std::string& kind = actualMinigame.Minigame();
    if (kind.empty()) return;
    const PopupRow* row = PopupCatalogue::FindByMinigame(kind);
    if (!row) {
        engine::Log::Warning("No hay minijuego con el ID " + actualMinigame.Actionid());
        return;
    }
    Open(PopUpOf(*row), row->waits);
    analytics.eventMinigameStart.Invoke(actualMinigame);
}

void VFTGameManager::HandleRemoteUpdate() {
    const auto& settings = RemoteSettingsService::Of(GetWorld());
    // A setting that is not there reads as 0, which keeps the gate of its dialog closed.
    mustShowRateDialogDefault = settings.GetInt(std::string(RATE_DIALOG_SETTING), 0);
    mustShowShareFriendDialogDefault = settings.GetInt(std::string(SHARE_FRIEND_DIALOG_SETTING), 0);
}

// Surprises.

int VFTGameManager::NextSurpriseLevel() {
    switch (classState.gameMode) {
        case GameMode::ChildMode:
        case GameMode::InfiniteMode:
            // The target moves along with the player and always lies the same number of levels
            // ahead.
            return ActualLevel() + INFINITE_SURPRISE_OFFSET;
        case GameMode::ChallengeMode:
            // A challenge has its prize at the last level; -1 means that no challenge was set.
            return challengeFilmLevelsGamePlay_ ? static_cast<int>(challengeFilmLevelsGamePlay_->size()) : -1;
        case GameMode::NormalMode:
            break;
    }
    // Only up to the table's end: past the last prize there is none to come.
    const int count = filmLevels ? static_cast<int>(filmLevels->dataArray.size()) : 0;
    // The level being played is left out: at level 7 with prizes at 7 and 12, the answer is 12.
    for (int level = ActualLevel() + 1; level <= count; ++level)
        if (IsSurpriseLevel(level)) return level;
    return -1;
}

int VFTGameManager::DistanceBetweenSurprises() {
    switch (classState.gameMode) {
        case GameMode::ChildMode:
        case GameMode::InfiniteMode:
            return INFINITE_SURPRISE_DISTANCE;
        case GameMode::ChallengeMode:
            return challengeFilmLevelsGamePlay_ ? static_cast<int>(challengeFilmLevelsGamePlay_->size()) : 0;
        case GameMode::NormalMode:
            break;
    }
    const int count = filmLevels ? static_cast<int>(filmLevels->dataArray.size()) : 0;
    int distance = 0;
    // Counting starts at the level being played: at level 7 with the next prize at 12, levels 7 to
    // 11 give 5, and on a prize level the distance is 0. With no prize to come, it counts up to
    // the end of the table.
    for (int level = ActualLevel(); level <= count && !IsSurpriseLevel(level); ++level) ++distance;
    return distance;
}

int VFTGameManager::PreviousSurpriseLevel() const {
    if (!filmLevels) return 0;
    const int count = static_cast<int>(filmLevels->dataArray.size());
    // A level past the table starts the search at the last row: with 10 rows and a saved level 50,
    // it begins at 10. The level being played is not looked at, and 0 means that no earlier prize
    // exists.
    for (int level = std::min(ActualLevel(), count + 1) - 1; level >= 1; --level)
        if (IsSurpriseLevel(level)) return level;
    return 0;
}

bool VFTGameManager::IsSurpriseLevel(int level) const {
    const FilmLevelsData* row = filmLevels ? filmLevels->GetLevelData(level) : nullptr;
    // A level is a surprise only by its win action; a number without a row is none.
    return row && row->Actionwin() == ACTION_SHOW_PRIZE;
}

// End of a challenge.

void VFTGameManager::AddToQuantity(const engine::Handle<ORBPackageable>& item, int amount) {
    if (item) item->SetQuantity(item->GetQuantity() + static_cast<float>(amount));
}

void VFTGameManager::AddChallengePrizeToData() {
    if (!actualChallengeRow) return;
    AddToQuantity(lives, actualChallengeRow->Hearts());
    AddToQuantity(glasses, actualChallengeRow->Glasses());
    // The row's share amount is paid into the help counter.
    AddToQuantity(help, actualChallengeRow->Share());
    AddToQuantity(starts, actualChallengeRow->Stars());
}

void VFTGameManager::WinChallengeResetVariables() {
    if (actualChallengeRow) actualChallengeRow->ForceTimeUp();
    ResetChallengeVariables();
}

void VFTGameManager::LoseChallengeResetVariables() {
    // A lost challenge runs out only when it has no repeats; otherwise its time is left alone and
    // it can be tried again.
    if (actualChallengeRow && actualChallengeRow->RepeatFail() <= 0) actualChallengeRow->ForceTimeUp();
    ResetChallengeVariables();
}
