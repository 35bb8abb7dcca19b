#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/util/Random.h"
#include "game/content/FilmChallengeLevels.h"
#include "game/content/FilmLevels.h"
#include "game/content/Films.h"
#include "game/content/MiniGamesActions.h"
#include "game/core/ChildMode.h"
#include "game/core/GameMode.h"
#include "game/ui/GameManagerPopUps.h"

/// The centre of play: knows the game mode and the current level of each mode, picks the row to
/// play (in order in the normal mode, from a prepared list in a challenge, at random in the
/// endless and child modes), builds a level's answers and offers the table lookups.
///
/// The mode and the endless counter are class-wide and never saved; the normal and challenge
/// levels live in the saved game. Rows come back as copies: the level and film tables may be
/// replaced while the game runs, and some rows are built on the spot (a challenge row converted,
/// a row with a minigame added).
///
/// The popups that level actions open are the fields of GameManagerPopUps (`showWin` ...), filled
/// by InitUIFlow.
class VFTGameManager : public engine::Component, public GameManagerPopUps {
public:
    static constexpr std::string_view ACTUAL_LEVEL = "AL";
    static constexpr std::string_view ACTUAL_LEVEL_CHALLENGE = "ALCha";
    static constexpr int NO_LEVEL = 0;
    static constexpr std::string_view RANDOM = "RANDOM_FILM";
    static constexpr std::string_view RANDOM_GENERIC = "RANDOM";
    static constexpr std::string_view IMAGES_PATH = "FilmsObjects";

    /// Draws of one random row before giving up (each probes a picture).
    static constexpr int RANDOM_LEVEL_DRAWS = 71;
    /// Draws of one random wrong answer; the last one is taken unchecked.
    static constexpr int RANDOM_FILM_DRAWS = 35;
    /// Random rows the endless and child modes try before they report that nothing can be played.
    static constexpr int INFINITE_MODE_DRAWS = 10;

    VFTGameManager();

    // Authored fields.
    /// The minigames the endless and child modes start (the first is spelled so in the table).
    std::array<std::string, 4> MINIGAMES_IDS{"MinigameGifRamdom", "Minigame4ObjRandom", "MinigamePixelRandom",
                                             "MinigameColorRandom"};
    std::shared_ptr<const Films> filmsData;
    std::shared_ptr<const FilmLevels> filmLevels;
    std::shared_ptr<const FilmChallengeLevels> filmChallengeLevels;
    std::shared_ptr<const MiniGamesActions> miniGameActions;
    /// Films never drawn as random wrong answers.
    std::vector<std::string> filmLevelsNoRandomIDs;

    // Mode and level (class-wide).
    static GameMode GetGameMode();
    /// Logs the change; entering the endless or the child mode restarts the endless counter.
    static void SetGameMode(GameMode newGameMode);
    static int ActualLevel() { return ActualLevel(false); }
    /// The current mode's level; with `forceNormalMode`, the normal-mode level in any mode (what
    /// the player's progress is measured by).
    static int ActualLevel(bool forceNormalMode);
    static void SetActualLevel(int newActualLevel);

    // Levels.
    /// The current level's row; a level not started yet (0) is first advanced to 1.
    std::optional<FilmLevelsData> GetActualLevel();
    /// Advances the current mode's level by one and returns its row (none past the end).
    std::optional<FilmLevelsData> GetNextLevel();
    std::optional<FilmLevelsData> GetLevelData(int level);
    /// Levels up to and including the first "Title" row (all rows without one); computed once.
    int GetMaxLevel();
    int WrongAnswerNumber() const { return wrongAnswerNumber_; }

    // Answers.
    /// The level's answer film IDs in random order: two to four, the right one always among them,
    /// no film twice. "RANDOM_FILM" and repeated IDs become films drawn once per level and slot.
    std::vector<std::string> RandomizeLevelData(const FilmLevelsData& levelData);
    /// The film stored for this slot of this level, or a new draw (stored for good) avoiding the
    /// films never drawn and those in `filterFilmIDs`. None only without films.
    std::optional<FilmsData> GetRandomFilm(int level, int filmButtonIndex,
                                           const std::vector<std::string>* filterFilmIDs);
    std::optional<FilmsData> GetRandomFilm();
    int GetRandomIndexFilm();
    std::optional<FilmsData> FilterNoRandomIDs(const FilmsData& filmDataRandom) const;
    static std::string RandomFilmKey(int level, int filmButtonIndex);

    // Random rows.
    /// A row that can be shown (with a picture; in the child mode with a film for children).
    std::optional<FilmLevelsData> GetRandomFilmLevelsData();
    /// The picture ID of a random row; empty when there is none.
    std::string GetRandomObjectID();
    /// The next row of the endless (`forceChild` false) or the child mode, usually with a minigame
    /// added. None, with one error line, when the tables hold no row that qualifies: the caller
    /// then leaves the mode.
    std::optional<FilmLevelsData> GetInfiniteModeDataGamePlay(bool forceChild);
    /// A new row that shows the same picture and answers and opens a random minigame.
    FilmLevelsData AddMiniGame(const FilmLevelsData& levelData);
    std::string GetMinigameID();

    // Challenge levels.
    const std::optional<std::vector<FilmLevelsData>>& ActualChallengeFilmLevelsGamePlay() const {
        return challengeFilmLevelsGamePlay_;
    }
    /// Starts playing `levels`: the mode becomes the challenge mode and its level 0.
    void SetActualChallengeFilmLevelsGamePlay(std::vector<FilmLevelsData> levels);
    /// Element `index` of the running challenge; asking one past the end completes it.
    std::optional<FilmLevelsData> GetChallengeIndexDataGamePlay(int index);
    /// Every challenge table row as a level row, converted on the first call only.
    const std::vector<FilmLevelsData>& FilmChallengeLevelsCache();
    int GetNumberOfChallengeLevels();
    std::optional<FilmLevelsData> GetChallengeIndexDataFromCache(int index);
    static std::optional<FilmLevelsData> ConvertIntoFilmLevelsData(
        const FilmChallengeLevelsData* filmChallengeLevelData);
    /// Clears the challenge level and goes back to the normal mode.
    void ResetChallengeVariables();
    /// In the endless and child modes, restarts the endless counter.
    static void ResetInfiniteVariables();

    // Lookups.
    std::optional<FilmsData> GetFilmData(int index) const;
    std::optional<FilmsData> FindFilmByFilmLevelsData(const FilmLevelsData& filmLevelData) const;
    /// The level table first, then the challenge table (converted).
    std::optional<FilmLevelsData> FindFilmLevelsDataByObjectID(std::string_view objectID) const;
    std::optional<MiniGamesActionsData> FindMiniGameByID(std::string_view miniGameID) const;
    /// Object slot `index` (0 to 7) of the minigame being shown.
    std::optional<std::string> MiniGameGetDataByIndex(int index) const;
    static constexpr int MiniGameMaxDataIndex() { return MiniGamesActionsData::MaxDataIndex(); }
    const std::optional<MiniGamesActionsData>& ActualMiniGame() const { return actualMiniGame_; }
    void SetActualMiniGame(std::optional<MiniGamesActionsData> miniGame) { actualMiniGame_ = std::move(miniGame); }

private:
    /// A generator seeded from the wall clock (tests fix it with a manual clock).
    static engine::Random ClockSeededRandom();
    /// Adds `id` for `slot` to the answers, drawing a random film for "RANDOM_FILM" and repeats.
    void FilmsIDsAdd(std::vector<std::string>& filmIDs, const std::string& id, int slot);
    /// Whether a film row may be shown in the child mode.
    static bool IsForChildren(const FilmsData* film);
    /// Film rows usable as random answers: the leading rows with an ID.
    int LeadingFilmCount() const;
    void CompleteChallenge();

    std::optional<MiniGamesActionsData> actualMiniGame_;
    std::optional<std::vector<FilmLevelsData>> filmChallengeLevelsListCached_;
    int wrongAnswerNumber_ = 0;
    engine::Random random_;
    int maxLevel_ = -1;
    std::optional<std::vector<FilmLevelsData>> challengeFilmLevelsGamePlay_;
};
