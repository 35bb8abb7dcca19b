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
#include "game/content/LevelStories.h"
#include "game/content/MiniGamesActions.h"
#include "game/core/ChallengeInPlay.h"
#include "game/core/ChildMode.h"
#include "game/core/GameMode.h"
#include "game/core/ObjectPictureCache.h"
#include "game/core/VFTGameManagerAnalytics.h"
#include "game/inventory/ORBPackageable.h"
#include "game/ui/GameManagerPopUps.h"

class VFTFillLevelInfo;

/// The centre of play: knows the game mode and the current level of each mode, picks the row to
/// play (in order in the normal mode, from a prepared list in a challenge, at random in the
/// endless and child modes), builds a level's answers and offers the table lookups.
///
/// The mode and the endless counter are class-wide and never saved; the normal and challenge
/// levels live in the saved game. Rows come back as copies: the level and film tables may be
/// replaced while the game runs, and some rows are built on the spot (a challenge row converted,
/// a row with a minigame added).
///
/// It also judges answers: a wrong one may cost a life, lose the game or the challenge, or run the
/// level's fail action; a right one runs the level's win action and holds the next level while the
/// popup that action opened is on screen. Actions are the exact strings below, from level rows.
///
/// Which popup an action opens, and on what terms, is the popup catalogue's; what opens each popup
/// is held in GameManagerPopUps, filled by InitUIFlow.
class VFTGameManager : public engine::Component, public GameManagerPopUps {
public:
    static constexpr std::string_view ACTUAL_LEVEL = "AL";
    static constexpr std::string_view ACTUAL_LEVEL_CHALLENGE = "ALCha";
    /// The best score of an endless run (int, absent: 0): the highest level an endless run reached.
    static constexpr std::string_view BEST_ENDLESS_SCORE = "BSE";
    /// The shuffle bags of the endless and the child modes (string, ShuffleBag's saved form): the
    /// rows of the current pass still to come and the last rows played, kept across restarts.
    static constexpr std::string_view ENDLESS_BAG = "BAGI";
    static constexpr std::string_view CHILD_BAG = "BAGC";
    static constexpr int NO_LEVEL = 0;
    static constexpr std::string_view RANDOM = "RANDOM_FILM";
    static constexpr std::string_view RANDOM_GENERIC = "RANDOM";
    static constexpr std::string_view IMAGES_PATH = ObjectPictureCache::Folder;

    // Actions, matched exactly.
    static constexpr std::string_view ACTION_SHOW_WIN = "Show_win";
    static constexpr std::string_view ACTION_SHOW_SHARE = "Show_share";
    static constexpr std::string_view ACTION_SHOW_PRIZE = "Show_prize";
    static constexpr std::string_view ACTION_SHOW_RATE = "Show_rate";
    static constexpr std::string_view ACTION_SHOW_ROULETTE = "Show_roulette";
    static constexpr std::string_view ACTION_SHOW_END_GAME = "Show_End_Game";
    /// Also the saved-game key of the tutorial page to show (0 to 5, the last digit of the action).
    static constexpr std::string_view ACTION_SHOW_TUTORIAL_GAMEPLAY = "Show_Tuto_GamePlay__0";
    static constexpr std::string_view ACTION_SHOW_TUTORIAL_GLASSES = "Show_Tuto_Glasses__1";
    static constexpr std::string_view ACTION_SHOW_TUTORIAL_STAR = "Show_Tuto_Star__2";
    static constexpr std::string_view ACTION_SHOW_TUTORIAL_SHARE = "Show_Tuto_Share__3";
    static constexpr std::string_view ACTION_SHOW_TUTORIAL_LIVE_PER_STAR = "Show_Tuto_Live_per_star__4";
    static constexpr std::string_view ACTION_SHOW_TUTORIAL_GOOGLE_GAMES = "Show_Tuto_Google_Games__5";
    /// The stem of the tutorial actions; a tutorial action is one of the six above, never a prefix.
    static constexpr std::string_view ACTION_SHOW_TUTORIAL_ = "Show_Tuto_";
    static constexpr std::string_view ACTION_DISMISS_TUTORIAL = "Dismiss_Tuto";
    static constexpr std::string_view ACTION_MINI_GAME_PREFIX = "Minigame";
    // Minigame kinds of the minigame table.
    static constexpr std::string_view ACTION_MINI_GAME_01_GIF = "Game01_Gif";
    static constexpr std::string_view ACTION_MINI_GAME_02_4OBJECTS = "Game02_4Obj";
    static constexpr std::string_view ACTION_MINI_GAME_03_PIXEL = "Game03_Pixel";
    static constexpr std::string_view ACTION_MINI_GAME_04_COLOR = "Game04_Color";

    // Remote settings of the rate and share popups.
    static constexpr std::string_view RATE_DIALOG_SETTING = "RateD";
    static constexpr std::string_view SHARE_FRIEND_DIALOG_SETTING = "ShareFriend";

    /// The next surprise of the endless and child modes: this many levels on, never reached.
    static constexpr int INFINITE_SURPRISE_OFFSET = 10001;
    static constexpr int INFINITE_SURPRISE_DISTANCE = 10000;

    /// Draws of one random row before giving up (each probes a picture).
    static constexpr int RANDOM_LEVEL_DRAWS = 71;
    /// Draws of one random wrong answer; the last one is taken unchecked.
    static constexpr int RANDOM_FILM_DRAWS = 35;

    VFTGameManager();

    // Authored fields.
    /// The minigames the endless and child modes start (the first is spelled so in the table).
    std::array<std::string, 4> MINIGAMES_IDS{"MinigameGifRamdom", "Minigame4ObjRandom", "MinigamePixelRandom",
                                             "MinigameColorRandom"};
    std::shared_ptr<const Films> filmsData;
    std::shared_ptr<const FilmLevels> filmLevels;
    std::shared_ptr<const FilmChallengeLevels> filmChallengeLevels;
    std::shared_ptr<const MiniGamesActions> miniGameActions;
    /// The stories told after each answered level; none or a level without a row: no story card.
    std::shared_ptr<const LevelStories> levelStories;
    /// Films never drawn as random wrong answers.
    std::vector<std::string> filmLevelsNoRandomIDs;

    /// The items play touches: lives, stars, help and glasses. Missing lives read as none left.
    engine::Handle<ORBPackageable> lives;
    engine::Handle<ORBPackageable> starts;
    engine::Handle<ORBPackageable> help;
    engine::Handle<ORBPackageable> glasses;
    /// Non-zero: "Show_rate" may open its popup. From the remote settings (HandleRemoteUpdate).
    int mustShowRateDialogDefault = 0;
    /// Non-zero: "Show_share" may open its popup. From the remote settings (HandleRemoteUpdate).
    int mustShowShareFriendDialogDefault = 0;
    /// The challenge being played; set when a challenge starts.
    std::shared_ptr<ChallengeInPlay> actualChallengeRow;
    /// Reports for analytics.
    VFTGameManagerAnalytics analytics;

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
    /// The current level's row; a level not started yet (0 or less) is first advanced to 1. In the
    /// normal mode a row that cannot be played is stepped over (the stored level moves past it),
    /// and a level past the table gives none and opens the end-of-game popup.
    std::optional<FilmLevelsData> GetActualLevel();
    /// Advances the current mode's level by one and returns its row (none past the end); in the
    /// normal mode as GetActualLevel.
    std::optional<FilmLevelsData> GetNextLevel();
    std::optional<FilmLevelsData> GetLevelData(int level);
    /// Levels up to and including the first "Title" row (all rows without one); computed once.
    int GetMaxLevel();
    int WrongAnswerNumber() const { return wrongAnswerNumber_; }

    // Answers and lives.
    /// A wrong answer. The glasses power-up's (`isPowerUp`) only counts. Otherwise it costs a life,
    /// except on the first normal-mode levels (up to the remote "inmortalUntilLevel"), ends the
    /// game without lives and a challenge or an endless run at once, and else runs the level's
    /// first, second or third fail action.
    void WrongAnswer(bool isPowerUp);
    /// Opens the lost-challenge popup in a challenge, the no-more-lives popup otherwise (which
    /// shows the end of an endless run when lives are left). An endless run's score is kept as
    /// the best one when it beats it.
    void Lose();
    /// The best endless score stored.
    static int BestEndlessScore();
    /// An endless run has just ended with lives left: the player may start another.
    bool EndlessRunOver() const;
    /// Whether the player has finished the normal levels: the stored level is that of the closing
    /// "Title" row of the table, or past the table.
    bool HasFinishedGame();
    /// The end of the game is shown on the last level before the closing row: the stored level
    /// moves on to that row, so that Play shows the end again rather than the last level.
    void MarkGameFinished();
    /// The level's fail action for the first (0), second (1) and third (2) wrong answer; empty
    /// from the fourth on.
    std::string ActionFail(int actionIndex);
    /// A right answer: runs the level's win action ("Show_win" only when not won with a star),
    /// then, on `fillLevelInfo`, waits while that action's popup is open, then opens the level's
    /// story card (outside challenges) and waits while it is open, and animates to the next level.
    /// The wait ends with the screen if it is switched off.
    void CorrectAnswer(VFTFillLevelInfo& fillLevelInfo, bool isPowerUp);
    /// The story of the level being played; none when it has none (logged once per level picture).
    std::optional<LevelStoriesData> PlayedLevelStory();
    /// The story the card tells: that of the level last answered whose card opened.
    const std::optional<LevelStoriesData>& LevelStoryShown() const { return levelStoryShown_; }

    // Actions.
    void ExecuteAction(std::string_view action) { ExecuteAction(action, false); }
    /// Opens the popup, tutorial page or minigame an action names; nothing in a challenge, for an
    /// unknown action, or when the action's condition fails.
    void ExecuteAction(std::string_view action, bool isPowerUp);
    /// True while the popup of a waiting action is open; the next level waits for it.
    bool WaitUntilActionFinish() const { return waitUntilActionIsFinish_; }
    void SetWaitUntilActionFinish(bool wait) { waitUntilActionIsFinish_ = wait; }
    /// Keeps the minigame row with this action ID as the minigame being shown and opens its popup.
    void ShowMiniGame(std::string_view miniGameID);
    void ShowActualMiniGameUI(const MiniGamesActionsData& actualMinigame);
    /// Reads the rate and share switches from the remote settings.
    void HandleRemoteUpdate();

    // Surprises.
    /// The level of the next prize: the next "Show_prize" win action in the normal mode, the last
    /// level in a challenge, never in the endless and child modes. -1 when there is none.
    int NextSurpriseLevel();
    /// Levels from the current one to the next prize level.
    int DistanceBetweenSurprises();
    /// Normal mode: the last prize level before the current one, 0 when there is none (the
    /// stretch of the surprise bar starts after it).
    int PreviousSurpriseLevel() const;
    /// Normal mode: whether `level`'s row wins a prize.
    bool IsSurpriseLevel(int level) const;

    // End of a challenge.
    /// Credits the challenge's prize: hearts to lives, glasses, share to help, stars.
    void AddChallengePrizeToData();
    /// A won challenge: its timer runs out and the mode goes back to normal.
    void WinChallengeResetVariables();
    /// A lost challenge: back to the normal mode; the timer runs out unless attempts are left.
    void LoseChallengeResetVariables();


    // Answers.
    /// The level's answer film IDs in random order: two to four, the right one always among them,
    /// no film twice. "RANDOM_FILM" and repeated IDs become films drawn once per level and slot.
    std::vector<std::string> RandomizeLevelData(const FilmLevelsData& levelData);
    /// The film stored for this slot of this level, or a new draw (stored for good) avoiding the
    /// films never drawn and those in `filterFilmIDs`. None only without films. In the child mode
    /// a film for children drawn afresh each time, neither read from nor written to the store
    /// (none when no film for children is left).
    std::optional<FilmsData> GetRandomFilm(int level, int filmButtonIndex,
                                           const std::vector<std::string>* filterFilmIDs);
    std::optional<FilmsData> GetRandomFilm();
    int GetRandomIndexFilm();
    std::optional<FilmsData> FilterNoRandomIDs(const FilmsData& filmDataRandom) const;
    static std::string RandomFilmKey(int level, int filmButtonIndex);

    // Random rows.
    /// A row that can be shown (with a picture; in the child mode with a film for children).
    std::optional<FilmLevelsData> GetRandomFilmLevelsData();
    /// The picture ID of a random row; empty when there is none. A plain draw that leaves the
    /// endless and child bags alone (the minigames take their extra objects from it).
    std::string GetRandomObjectID();
    /// The next row of the endless (`forceChild` false) or the child mode, usually with a minigame
    /// added. Rows come from the mode's shuffle bag, so none comes again before every row that
    /// qualifies has been played. None, with one error line, when the tables hold no row that
    /// qualifies: the caller then leaves the mode.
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
    /// The level or challenge tables were replaced (a content bundle's): the maximum level and
    /// the converted challenge levels are counted again at their next use.
    void ForgetCountedTables();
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
    /// A random wrong answer of a child level: a film marked for children or for all, never
    /// stored. None when no such film is left.
    std::optional<FilmsData> GetRandomChildFilm(const std::vector<std::string>* filterFilmIDs);
    /// Whether a film row may be shown in the child mode.
    static bool IsForChildren(const FilmsData* film);
    /// The level of the table's closing "Title" row; 0 when the table has none.
    int ClosingRowLevel();
    /// Film rows usable as random answers: the leading rows with an ID.
    int LeadingFilmCount() const;
    void CompleteChallenge();
    /// The next row of the endless (or, with `forceChild`, the child) mode's shuffle bag that has a
    /// film (for children), an object and its picture; none when no row qualifies.
    std::optional<FilmLevelsData> DrawFromBag(bool forceChild);
    /// The row of normal level `level`, or of the first level after it that can be played (the
    /// stored level moves on to it); past the table none, and the end-of-game popup opens.
    std::optional<FilmLevelsData> NormalLevelFrom(int level);
    /// Opens `popUp` (when it is set) and, for a waiting action, holds the next level until it
    /// closes. False when there is no popup to open.
    bool Open(const PopUp& popUp, bool wait);
    /// Whether `action` may open `row`'s popup now (a tutorial action stores its page first).
    bool PassesGate(const PopupRow& row, std::string_view action, bool isPowerUp);
    /// The row of the level being played: the one handed out for the current mode and level, so an
    /// endless level's actions are that level's and not those of a new random draw.
    std::optional<FilmLevelsData> PlayedLevelRow();
    /// Remembers `row` as the row of the current mode's current level.
    std::optional<FilmLevelsData> HandOut(std::optional<FilmLevelsData> row);
    /// Opens the story card of the level just answered, holding the next level; false when there
    /// is no card to show (a challenge, no story, no popup).
    bool OpenLevelStory();
    static engine::Routine NextLevelRoutine(engine::Handle<VFTGameManager> self,
                                            engine::Handle<VFTFillLevelInfo> fillLevelInfo, bool isPowerUp);
    static void AddToQuantity(const engine::Handle<ORBPackageable>& item, int amount);

    std::optional<MiniGamesActionsData> actualMiniGame_;
    std::optional<LevelStoriesData> levelStoryShown_;
    std::optional<std::vector<FilmLevelsData>> filmChallengeLevelsListCached_;
    int wrongAnswerNumber_ = 0;
    bool waitUntilActionIsFinish_ = false;
    struct PlayedLevel {
        GameMode mode;
        int level;
        FilmLevelsData row;
    };
    std::optional<PlayedLevel> playedLevel_;
    engine::Random random_;
    int maxLevel_ = -1;
    std::weak_ptr<const FilmLevels> maxLevelOf_;  ///< the table maxLevel_ was counted in
    std::optional<std::vector<FilmLevelsData>> challengeFilmLevelsGamePlay_;
};
