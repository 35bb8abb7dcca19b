/*
 * Checks how VFTGameManager chooses the level to play and its answer films in the normal,
 * challenge, endless and child modes. Tests build small film and level tables, put a manager on a
 * scene object, drive it through level and answer calls, then compare the returned rows, the
 * stored preferences and the log. Game mode and preferences belong to the world or to static state
 * rather than to one manager, so a second manager sees what the first one left. The fixture
 * installs its fake picture source for each test and removes it afterwards. The two restart tests
 * build their own runtimes on one shared data directory and do that setup and cleanup themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/content/ContentBundleSource.h"
#include "game/core/VFTGameManager.h"
#include "tests/game/core/ContentFixtures.h"
#include "tests/support/WorldTest.h"

namespace {

using core_testing::Cells;
using core_testing::FakePictures;
using core_testing::Film;
using core_testing::Level;
using core_testing::Table;
using testing_support::WorldTest;

// Row order matters, because stored random films are indices into this table: kid is 0, adult 1,
// all 2, unrated 3 and toon 4. "unrated" carries no age mark, so tests can tell a missing mark
// from a "Child" or "All" one.
std::shared_ptr<const Films> DefaultFilms() {
    return Table<Films>(
        {Film("kid", "Child"), Film("adult", "Adult"), Film("all", "All"), Film("unrated"), Film("toon", "Child")});
}

// Level N is row N - 1, so level 5 is "toon" and level 6 is past the end. The rows cover the
// answer cases: four distinct films, a placeholder in film2, film3 repeating film2, and film2
// repeating the right film.
std::shared_ptr<const FilmLevels> DefaultLevels() {
    return Table<FilmLevels>({
        Level("kid", "o-kid", "adult", "all", "toon"),
        Level("adult", "o-adult", "kid"),
        Level("all", "o-all", "RANDOM_FILM"),
        Level("unrated", "o-unrated", "kid", "kid"),
        Level("toon", "o-toon", "toon"),
    });
}

// Must match the manager's log text exactly, since tests both count this line and require its
// absence.
const std::string kEndOfGame = "We couldn't get this level, ¿are you at the end of the game?";

// Holds the tables and pictures that Manager() hands out. A test that wants other default tables
// has to replace films_ or levels_ before calling Manager(), or set the manager's own fields
// afterwards.
class VFTGameManagerTest : public WorldTest {
protected:
    // The source keeps a pointer to a member of this fixture, so the destructor has to clear it;
    // otherwise the next test would start with a pointer to a destroyed object.
    VFTGameManagerTest() { ContentBundleSource::SetCurrent(&pictures_); }
    ~VFTGameManagerTest() override { ContentBundleSource::SetCurrent(nullptr); }

    /// A manager on a scene object, with the default tables.
    VFTGameManager& Manager() {
        // Each call adds another object with its own manager, so a test can hold several at once.
        // They share the preferences, the game mode and the level number, but each has its own
        // table pointers and draws.
        auto& gm = World().Scenes().ActiveScene().CreateObject("GameManager").AddComponent<VFTGameManager>();
        gm.filmsData = films_;
        gm.filmLevels = levels_;
        return gm;
    }
    // Replaces the whole set, so a picture left out of the new names counts as missing from then
    // on.
    void SetPictures(std::set<std::string> names) { pictures_.names = std::move(names); }
    // Returns -1 for a key that was not stored, which is why the tests read -1 as "nothing was
    // saved" and a value of 0 or more as a stored film index.
    int PrefInt(const std::string& key) { return World().Prefs().GetInt(key, -1); }

    std::shared_ptr<const Films> films_ = DefaultFilms();
    std::shared_ptr<const FilmLevels> levels_ = DefaultLevels();
    FakePictures pictures_;
};

// Modes and stored levels.

TEST_F(VFTGameManagerTest, EachModeReadsAndWritesItsOwnLevel) {
    // One row per mode. Normal mode owns AL, challenge mode owns ALCha, and the endless and child
    // modes use a counter that starts at 0 and leaves both keys as they were.
    struct Case {
        GameMode mode;
        int read;     // ActualLevel() with AL = 7 and ALCha = 3 stored
        int alAfter;  // after SetActualLevel(20)
        int alChaAfter;
        int counterAfter;
    };
    const Case cases[] = {
        {GameMode::NormalMode, 7, 20, 3, 20},
        {GameMode::ChallengeMode, 3, 7, 20, 20},
        {GameMode::InfiniteMode, 0, 7, 3, 20},
        {GameMode::ChildMode, 0, 7, 3, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(GameModeName(c.mode)));
        // Drops the mode and the endless counter left by the previous case; without it the child
        // case would not start from a known counter. Both keys are then written again because the
        // earlier cases overwrote them with 20.
        engine::StaticState::ResetAll();
        World().Prefs().SetInt("AL", 7);
        World().Prefs().SetInt("ALCha", 3);
        VFTGameManager::SetGameMode(c.mode);
        EXPECT_EQ(VFTGameManager::ActualLevel(), c.read);
        // Passing true asks for the normal level whatever the mode is, so the answer is 7 even
        // where the mode's own level is 3 or 0.
        EXPECT_EQ(VFTGameManager::ActualLevel(true), 7);

        VFTGameManager::SetActualLevel(20);
        EXPECT_EQ(PrefInt("AL"), c.alAfter);
        EXPECT_EQ(PrefInt("ALCha"), c.alChaAfter);
        // In the endless and child modes this 20 can only come from the counter, since AL and
        // ALCha were just seen to be 7 and 3.
        EXPECT_EQ(VFTGameManager::ActualLevel(), 20);
    }
}

TEST_F(VFTGameManagerTest, SetGameModeLogsEveryCallAndRestartsTheEndlessCounterOnlyOnAChange) {
    auto& gm = Manager();
    SetPictures({"o-kid", "o-all"});
    // The counter goes from 0 to 1 when the first level is asked for, then to 2 with the next one.
    VFTGameManager::SetGameMode(GameMode::InfiniteMode);
    gm.GetActualLevel();
    gm.GetNextLevel();
    EXPECT_EQ(VFTGameManager::ActualLevel(), 2);

    // Choosing the mode already in force is logged a second time but keeps the counter at 2, so a
    // repeated call does not lose the player's place.
    VFTGameManager::SetGameMode(GameMode::InfiniteMode);
    EXPECT_EQ(Log().Count("SetGameMode newGameMode InfiniteMode"), 2);
    EXPECT_EQ(VFTGameManager::ActualLevel(), 2);

    // A real change of mode sets the counter back to 0, even between the two modes that share it.
    // The next level shown is then number 1.
    VFTGameManager::SetGameMode(GameMode::ChildMode);
    EXPECT_TRUE(Log().Contains("SetGameMode newGameMode ChildMode"));
    EXPECT_EQ(VFTGameManager::ActualLevel(), 0);
    EXPECT_TRUE(gm.GetActualLevel().has_value());
    EXPECT_EQ(VFTGameManager::ActualLevel(), 1);
    EXPECT_EQ(PrefInt("AL"), -1) << "the endless levels are never saved";
}

TEST_F(VFTGameManagerTest, NormalModeStartsAtLevelOneAndEndsWithTheTable) {
    auto& gm = Manager();
    // Nothing is stored yet, so asking for the actual level starts level 1 and saves it.
    const auto first = gm.GetActualLevel();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Filmid(), "kid");
    EXPECT_EQ(PrefInt("AL"), 1);
    EXPECT_EQ(gm.GetActualLevel()->Filmid(), "kid") << "a started level is read, not advanced";

    // The table has five rows: the step from 4 to 5 still gives "toon", and the step to 6 gives no
    // row, saves 6 and logs the end message once.
    VFTGameManager::SetActualLevel(4);
    EXPECT_EQ(gm.GetNextLevel()->Filmid(), "toon");
    EXPECT_FALSE(Log().Contains(kEndOfGame));
    EXPECT_FALSE(gm.GetNextLevel());
    EXPECT_EQ(PrefInt("AL"), 6);
    EXPECT_EQ(Log().Count(kEndOfGame), 1);
    // Level numbers start at 1, so 0 has no row even though the table has a row with index 0.
    EXPECT_FALSE(gm.GetLevelData(0));

    gm.filmLevels = nullptr;
    EXPECT_FALSE(gm.GetLevelData(1));
}

TEST_F(VFTGameManagerTest, AStoredLevelOutOfTheTableIsReadIntoItOrAsTheEndAndNeverRewritten) {
    // Values below 1 are read as level 1 and saved as 1. Values past the table are left as stored,
    // so a player who finished keeps that place if a longer table arrives later.
    struct Case {
        int stored;
        const char* film;  // the row handed out, none past the table
        int storedAfter;
    };
    const Case cases[] = {
        {-3, "kid", 1},
        {std::numeric_limits<int>::min(), "kid", 1},
        {0, "kid", 1},
        {5, "toon", 5},
        {6, nullptr, 6},
        {std::numeric_limits<int>::max(), nullptr, std::numeric_limits<int>::max()},
    };
    auto& gm = Manager();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The log is cleared for each case, so the check for the past-the-end message sees only
        // what this stored level caused.
        Log().Clear();
        World().Prefs().SetInt("AL", c.stored);
        const auto row = gm.GetActualLevel();
        EXPECT_EQ(row ? row->Filmid() : "", c.film ? c.film : "");
        EXPECT_EQ(PrefInt("AL"), c.storedAfter);
        EXPECT_EQ(gm.HasFinishedGame(), c.film == nullptr);
        EXPECT_EQ(Log().Contains("is past the last level (5); the end of the game is shown"), c.film == nullptr);
        if (c.film) continue;
        EXPECT_FALSE(gm.GetNextLevel()) << "the largest level never wraps round";
        // The step past the end still counts up, so 6 becomes 7, but the largest int stays where
        // it is because adding 1 would overflow.
        EXPECT_EQ(PrefInt("AL"), c.stored == std::numeric_limits<int>::max() ? c.stored : c.stored + 1);
    }
}

TEST_F(VFTGameManagerTest, LevelsThatCannotBePlayedAreSteppedOverAndKeepTheirPlace) {
    // Levels 1, 5 and 6 are playable; levels 2, 3, 4 and 7 are not, each for a reason named on its
    // row. The table has to be set before Manager() is called, as that call copies the pointer
    // into the manager.
    levels_ = Table<FilmLevels>({
        Level("kid", "o-kid", "adult"),
        Level("ghost", "o-ghost", "kid"),  // a film the film table lacks
        Level("", "o-none", "kid"),        // a film ID refused as not UTF-8 reads as absent
        Level("all", "", "kid"),           // neither a picture nor a clue
        Level("adult", "o-adult", "kid"),
        Level("toon", "o-toon", "kid"),
        Level("ghost", "o-ghost2", "kid"),
    });
    auto& gm = Manager();
    ASSERT_EQ(gm.GetActualLevel()->Filmid(), "kid");
    // From level 1 the step passes over 2, 3 and 4 and lands on 5. The bad rows keep their
    // numbers, so saved levels still point at the same rows.
    EXPECT_EQ(gm.GetNextLevel()->Filmid(), "adult");
    EXPECT_EQ(PrefInt("AL"), 5) << "level N stays row N - 1";
    EXPECT_TRUE(Log().Contains("Level 2 cannot be played (its film \"ghost\" is not in the Films table); it is "
                               "stepped over"));
    EXPECT_TRUE(Log().Contains("Level 3 cannot be played (it names no right film)"));
    EXPECT_TRUE(Log().Contains("Level 4 cannot be played (it has neither a picture nor a clue)"));

    World().Prefs().SetInt("AL", 2);
    EXPECT_EQ(gm.GetActualLevel()->Filmid(), "adult") << "a stored bad level is stepped over too";
    EXPECT_EQ(PrefInt("AL"), 5);

    // From level 6 the next row, 7, names a film that is not in the table. The step goes on to 8,
    // one past the seven rows, and the game counts as finished.
    World().Prefs().SetInt("AL", 6);
    EXPECT_FALSE(gm.GetNextLevel()) << "a bad last level ends the game";
    EXPECT_EQ(PrefInt("AL"), 8);
    EXPECT_TRUE(gm.HasFinishedGame());
}

// The expected value is the index of the "Title" row plus one, so a title at index 120 gives 121
// and the nine rows after it do not count. Without a title row the result is the number of rows.
TEST_F(VFTGameManagerTest, MaxLevelCountsUpToTheTitleRowOncePerTable) {
    struct Case {
        const char* name;
        int rows;
        int titleRow;  // -1: none
        int expected;
    };
    const Case cases[] = {
        {"title at row 120", 130, 120, 121}, {"no title", 5, -1, 5}, {"title first", 3, 0, 1}, {"title last", 4, 3, 4},
        {"empty table", 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Cells> rows;
        for (int i = 0; i < c.rows; ++i)
            rows.push_back({{"filmid", i == c.titleRow ? "Title" : "f" + std::to_string(i)}});
        auto& gm = Manager();
        gm.filmLevels = Table<FilmLevels>(rows);
        EXPECT_EQ(gm.GetMaxLevel(), c.expected);
        // The second call must give the same number, whether it counts again or uses a remembered
        // result.
        EXPECT_EQ(gm.GetMaxLevel(), c.expected);
        // A table swapped in (from a content bundle) is counted afresh.
        gm.filmLevels = Table<FilmLevels>({{{"filmid", "f"}}, {{"filmid", "Title"}}});
        // The title is at index 1, so the count is 2. A count remembered for the previous table
        // would show up here in the cases that expected something else, such as 121 or 0.
        EXPECT_EQ(gm.GetMaxLevel(), 2);
    }
}

// Answers.

TEST_F(VFTGameManagerTest, AnswersHoldTheRightFilmOnceAndDrawRandomFilmsForPlaceholdersAndRepeats) {
    // Slots are not column numbers. In these cases a placeholder in film2 is stored under slot 1,
    // film2 repeating the right film under slot 0, and film3 repeating film2 under slot 1.
    // Changing that numbering would detach films already saved for players.
    struct Case {
        const char* name;
        Cells row;
        std::vector<std::string> fixed;  // answers that must be there
        std::size_t count;
        std::vector<int> drawnSlots;  // slots whose random film gets stored for level 9
    };
    const Case cases[] = {
        {"four films", Level("kid", "o", "adult", "all", "toon"), {"kid", "adult", "all", "toon"}, 4, {}},
        {"film3 and film4 empty", Level("adult", "o", "kid"), {"adult", "kid"}, 2, {}},
        {"film2 is a placeholder", Level("all", "o", "RANDOM_FILM"), {"all"}, 2, {1}},
        {"film2 repeats the right film", Level("toon", "o", "toon"), {"toon"}, 2, {0}},
        {"film3 repeats film2", Level("unrated", "o", "kid", "kid"), {"unrated", "kid"}, 3, {1}},
        {"only the right film", Level("kid", "o"), {"kid"}, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use level 9, so a film drawn for an earlier case would otherwise still be
        // stored under the same keys. The wipe also removes AL, which is why the level is set
        // after it.
        World().Prefs().DeleteAll();
        VFTGameManager::SetActualLevel(9);
        auto& gm = Manager();
        // So that a drawn film is never the right one, which would itself be drawn again.
        gm.filmLevelsNoRandomIDs = {c.row.at("filmid")};
        const auto row = Table<FilmLevels>({c.row})->dataArray.front();
        const auto answers = gm.RandomizeLevelData(row);

        EXPECT_EQ(answers.size(), c.count);
        // A set drops duplicates, so equal sizes mean that a drawn film did not repeat a fixed
        // answer or another drawn one.
        EXPECT_EQ(std::set<std::string>(answers.begin(), answers.end()).size(), answers.size()) << "no film twice";
        for (const auto& id : c.fixed) EXPECT_NE(std::find(answers.begin(), answers.end(), id), answers.end()) << id;
        // Goes over all four slots rather than just the expected ones, so a film stored for a slot
        // that needed no draw also fails the case.
        for (int slot = 0; slot <= 3; ++slot) {
            const bool drawn = std::find(c.drawnSlots.begin(), c.drawnSlots.end(), slot) != c.drawnSlots.end();
            EXPECT_EQ(PrefInt(VFTGameManager::RandomFilmKey(9, slot)) >= 0, drawn) << "slot " << slot;
        }
    }
}

TEST_F(VFTGameManagerTest, AnswersComeInEveryOrderAsTheClockMoves) {
    auto row = levels_->dataArray.front();  // four distinct films, right one "kid"
    std::set<std::size_t> rightPositions;
    for (int i = 0; i < 40; ++i) {
        // Managers made at the same clock time draw the same sequence, so the clock has to move
        // before each new one or all 40 rounds would give one order.
        Runtime().AdvanceClock(0.37);
        const auto answers = Manager().RandomizeLevelData(row);
        // Records where the right film landed. If "kid" were missing, the distance would be 4, and
        // the comparison with {0, 1, 2, 3} would fail.
        rightPositions.insert(
            static_cast<std::size_t>(std::find(answers.begin(), answers.end(), "kid") - answers.begin()));
    }
    EXPECT_EQ(rightPositions, (std::set<std::size_t>{0, 1, 2, 3}));
}

// Of the three films before the row without ID, "kid" is already shown and "adult" is on the
// no-random list. Only "all" is left, so each of the 40 levels must draw it and store its index,
// 2.
TEST_F(VFTGameManagerTest, RandomFilmsAvoidTheListShownNeverDrawnAndTrailingFilms) {
    auto& gm = Manager();
    // "unrated" and "toon" follow a row without ID, so they are never drawn.
    gm.filmsData = Table<Films>({Film("kid"), Film("adult"), Film("all"), Film(""), Film("unrated"), Film("toon")});
    gm.filmLevelsNoRandomIDs = {"adult"};
    const std::vector<std::string> shown = {"kid"};
    for (int level = 1; level <= 40; ++level) {
        const auto film = gm.GetRandomFilm(level, 1, &shown);
        ASSERT_TRUE(film);
        EXPECT_EQ(film->Filmid(), "all") << "level " << level;
        EXPECT_EQ(PrefInt(VFTGameManager::RandomFilmKey(level, 1)), 2);
    }
}

TEST_F(VFTGameManagerTest, AStoredRandomFilmStaysForThatLevelAndSlot) {
    auto& gm = Manager();
    VFTGameManager::SetActualLevel(3);
    // Row index 2 is level 3, which matches the level set above, so the film drawn for its film2
    // placeholder is stored under "3__1": level number, then slot.
    const auto row = levels_->dataArray[2];  // "all" with a placeholder in film2
    const auto first = gm.RandomizeLevelData(row);
    const int stored = PrefInt("3__1");
    ASSERT_GE(stored, 0);
    // The preference holds an index into the film table, not a film ID, so it has to be looked up
    // to learn which film was drawn.
    const std::string drawn = films_->dataArray[static_cast<std::size_t>(stored)].Filmid();
    EXPECT_NE(std::find(first.begin(), first.end(), drawn), first.end());

    // Even once the film may no longer be drawn, and with another generator.
    Runtime().AdvanceClock(1000);
    for (int i = 0; i < 5; ++i) {
        auto& other = Manager();
        // Putting the stored film on the no-random list shows that the list limits new draws only.
        // A player who comes back to the level keeps the answers seen before.
        other.filmLevelsNoRandomIDs = {drawn};
        const auto again = other.RandomizeLevelData(row);
        // Compared as sets because the order of the answers is shuffled afresh, while the films
        // themselves must stay the same.
        EXPECT_EQ(std::set<std::string>(again.begin(), again.end()), std::set<std::string>(first.begin(), first.end()));
    }
    EXPECT_EQ(PrefInt("3__1"), stored);

    // Another level number draws for itself.
    VFTGameManager::SetActualLevel(4);
    // The same row is used under another level number. The key follows the current level, not the
    // row, so a separate film is stored for level 4.
    gm.RandomizeLevelData(row);
    EXPECT_GE(PrefInt("4__1"), 0);
}

TEST_F(VFTGameManagerTest, ChildLevelsDrawRandomFilmsForChildrenAndLeaveTheStoredOnesAlone) {
    auto& gm = Manager();
    // "unrated" has no mark and "teen" another one: neither is shown to children.
    gm.filmsData = Table<Films>({Film("kid", "Child"), Film("adult", "Adult"), Film("all", "All"), Film("unrated"),
                                 Film("teen", "Teen"), Film("horror", "Adult")});
    World().Prefs().SetInt("1__1", 1);  // the normal level 1 shows "adult" in slot 1
    VFTGameManager::SetGameMode(GameMode::ChildMode);
    // Two placeholders compete for one film: "kid" is the right answer and "all" is the only other
    // film suitable for children. The other four may not appear in any of the 60 rounds.
    const auto row = Table<FilmLevels>({Level("kid", "o-kid", "RANDOM_FILM", "RANDOM_FILM")})->dataArray[0];
    std::set<std::string> drawn;
    for (int i = 0; i < 60; ++i) {
        gm.GetNextLevel();
        const auto answers = gm.RandomizeLevelData(row);
        drawn.insert(answers.begin(), answers.end());
        // The child modes' level numbers overlap with the normal ones, so a film stored here would
        // change the answers of a normal level with the same number.
        EXPECT_EQ(PrefInt(VFTGameManager::RandomFilmKey(VFTGameManager::ActualLevel(), 2)), -1);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"kid", "all"}));
    EXPECT_EQ(PrefInt("1__1"), 1);

    // Back in the normal mode, level 1 shows its stored film again.
    VFTGameManager::SetGameMode(GameMode::NormalMode);
    // Normal level 1 uses "1__1" again, where index 1 means "adult". Seeing that film shows that
    // the child rounds neither used nor replaced the stored value.
    VFTGameManager::SetActualLevel(1);
    const auto normal = gm.RandomizeLevelData(row);
    EXPECT_NE(std::find(normal.begin(), normal.end(), "adult"), normal.end());
}

TEST_F(VFTGameManagerTest, AStoredIndexPastAShorterFilmTableIsDrawnAgain) {
    auto& gm = Manager();
    // Index 40 lies outside the five-row film table, as can happen when the table gets shorter. It
    // must not be used to read the table; a new film is drawn and its index replaces the 40.
    World().Prefs().SetInt("5__2", 40);
    const auto film = gm.GetRandomFilm(5, 2, nullptr);
    ASSERT_TRUE(film);
    EXPECT_LT(PrefInt("5__2"), 5);
    EXPECT_EQ(films_->dataArray[static_cast<std::size_t>(PrefInt("5__2"))].Filmid(), film->Filmid());
}

// The row has a placeholder and a repeat of the right film, so both want a random film and neither
// can get one. The answers shrink to the right film alone, which comes from the level row and so
// survives even without a film table.
TEST_F(VFTGameManagerTest, WithoutAnotherFilmThePlaceholderGetsNoButton) {
    struct Case {
        const char* name;
        std::shared_ptr<const Films> films;
    };
    const Case cases[] = {
        {"one film", Table<Films>({Film("kid")})},
        {"no films", Table<Films>({})},
        {"no film table", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& gm = Manager();
        gm.filmsData = c.films;
        const auto answers =
            gm.RandomizeLevelData(Table<FilmLevels>({Level("kid", "o", "RANDOM_FILM", "kid")})->dataArray[0]);
        EXPECT_EQ(answers, std::vector<std::string>{"kid"});
    }
}

// Two launches on one saved game, so no fixture world.
TEST(VFTGameManagerRestartTest, StoredRandomFilmsSurviveARestart) {
    const auto films = DefaultFilms();
    const auto levels = DefaultLevels();
    engine::HeadlessRuntime::Options options;
    // These preferences are kept in the runtime's data directory, which is what lets the second
    // launch read what the first one stored.
    options.makePrefs = &engine::SqlitePreferenceStore::ForDataDir;
    std::vector<std::string> firstAnswers;
    std::filesystem::path dataDir;
    {
        engine::StaticState::ResetAll();
        engine::HeadlessRuntime game(options);
        auto& gm = game.GetWorld().Scenes().ActiveScene().CreateObject("GM").AddComponent<VFTGameManager>();
        gm.filmsData = films;
        VFTGameManager::SetActualLevel(3);
        firstAnswers = gm.RandomizeLevelData(levels->dataArray[2]);
        game.Step();
        // Shutdown returns the data directory. The inner block then destroys the first runtime
        // before the second one opens the same directory.
        dataDir = game.Shutdown();
    }
    engine::StaticState::ResetAll();
    options.dataDir = dataDir;
    // A start three days later gives the film generator another seed, so equal answers have to
    // come from the stored film and not from a repeated random sequence.
    options.start = options.start.AddDays(3);
    {
        engine::HeadlessRuntime again(options);
        auto& gm = again.GetWorld().Scenes().ActiveScene().CreateObject("GM").AddComponent<VFTGameManager>();
        gm.filmsData = films;
        VFTGameManager::SetActualLevel(3);
        const auto answers = gm.RandomizeLevelData(levels->dataArray[2]);
        EXPECT_EQ(std::set<std::string>(answers.begin(), answers.end()),
                  std::set<std::string>(firstAnswers.begin(), firstAnswers.end()));
    }
    // Removed only after the inner block has ended, when the second runtime no longer uses the
    // directory.
    std::filesystem::remove_all(dataDir);
    engine::StaticState::ResetAll();
}

// Two launches on one saved game, so no fixture world.
TEST(VFTGameManagerRestartTest, AnEndlessPassCarriesOnAcrossARestart) {
    const auto films = DefaultFilms();
    const auto levels = DefaultLevels();
    FakePictures pictures;
    pictures.names = {"o-kid", "o-adult", "o-all", "o-unrated", "o-toon"};
    engine::HeadlessRuntime::Options options;
    options.makePrefs = &engine::SqlitePreferenceStore::ForDataDir;
    std::vector<std::string> shown;
    std::filesystem::path dataDir;
    // Plays some levels on either launch and adds their pictures to one shared list. The picture
    // source, manager and mode are set on each call because the static state is reset between
    // launches and each launch has its own world.
    auto play = [&](engine::HeadlessRuntime& game, int levelCount) {
        ContentBundleSource::SetCurrent(&pictures);
        auto& gm = game.GetWorld().Scenes().ActiveScene().CreateObject("GM").AddComponent<VFTGameManager>();
        gm.filmsData = films;
        gm.filmLevels = levels;
        VFTGameManager::SetGameMode(GameMode::InfiniteMode);
        for (int i = 0; i < levelCount; ++i) shown.push_back(gm.GetNextLevel()->Objectimageid());
        game.Step();
    };
    {
        engine::StaticState::ResetAll();
        engine::HeadlessRuntime game(options);
        // Three levels now and two after the restart make exactly one pass over the five rows. If
        // the second launch began a new pass, it could repeat a row, and the final set would lack
        // a picture.
        play(game, 3);
        dataDir = game.Shutdown();
    }
    engine::StaticState::ResetAll();
    options.dataDir = dataDir;
    {
        engine::HeadlessRuntime again(options);
        play(again, 2);
    }
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), pictures.names) << "one pass over both runs";
    // The source still points at this test's local pictures, so it is cleared before they go out
    // of scope.
    ContentBundleSource::SetCurrent(nullptr);
    std::filesystem::remove_all(dataDir);
    engine::StaticState::ResetAll();
}

// Two managers made at the same time give the same 20 draws, and one second later the sequence
// differs. Other tests rely on this when they move the clock to get new draws.
TEST_F(VFTGameManagerTest, TheFilmGeneratorIsSeededFromTheWallClock) {
    auto draws = [](VFTGameManager& gm) {
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(gm.GetRandomIndexFilm());
        return out;
    };
    const auto first = draws(Manager());
    EXPECT_EQ(draws(Manager()), first);
    Runtime().AdvanceClock(1);
    EXPECT_NE(draws(Manager()), first);
}

// Endless and child draws.

TEST_F(VFTGameManagerTest, EndlessLevelsAreShowableRowsThatOpenAMinigame) {
    SetPictures({"o-kid", "o-adult", "o-unrated"});
    auto& gm = Manager();
    // Three of the seven rows qualify. The "missing" row uses a picture that does exist, so only
    // its unknown film can rule it out.
    gm.filmLevels = Table<FilmLevels>({
        Level("kid", "o-kid", "adult"), Level("adult", "o-adult"), Level("unrated", "o-unrated"),
        Level("all", "o-all"),      // no picture
        Level("missing", "o-kid"),  // no such film
        Level("kid", "title"),      // never drawn
        Level("kid", ""),           // quote-less, picture-less
    });
    VFTGameManager::SetGameMode(GameMode::InfiniteMode);
    std::set<std::string> films;
    std::set<std::string> minigames;
    for (int i = 0; i < 200; ++i) {
        const auto row = gm.GetNextLevel();
        ASSERT_TRUE(row);
        films.insert(row->Filmid());
        minigames.insert(row->Actioninit());
    }
    EXPECT_EQ(films, (std::set<std::string>{"kid", "adult", "unrated"}));
    // Each endless level opens a minigame, and 200 levels are plenty to meet every ID in the list,
    // so both a missing ID and an unlisted one fail here.
    EXPECT_EQ(minigames, std::set<std::string>(gm.MINIGAMES_IDS.begin(), gm.MINIGAMES_IDS.end()));
    EXPECT_EQ(VFTGameManager::ActualLevel(), 200);
}

TEST_F(VFTGameManagerTest, ChildLevelsHaveFilmsForChildrenAndSometimesAMinigame) {
    SetPictures({"o-kid", "o-adult", "o-all", "o-unrated", "o-toon"});
    auto& gm = Manager();
    // In the normal sequence the kid row opens a fixed minigame (of films of any age) and a popup
    // on each answer; the toon film also has a quote level, which has no picture.
    auto kid = Level("kid", "o-kid", "adult", "all", "toon");
    kid["actioninit"] = "MinigameGif06";
    kid["actionwin"] = "Show_Share";
    kid["actionfail"] = "Show_Tuto_Star__2";
    kid["timeforaction"] = "3";
    kid["timedaction"] = "Show_Rate";
    auto quote = Level("toon", "CLUE_TOON");
    quote["imagestatus"] = "Text";
    gm.filmLevels = Table<FilmLevels>({kid, Level("adult", "o-adult", "kid"), Level("all", "o-all", "RANDOM_FILM"),
                                       Level("unrated", "o-unrated"), Level("toon", "o-toon", "toon"), quote});
    VFTGameManager::SetGameMode(GameMode::ChildMode);
    std::set<std::string> films;
    int withMinigame = 0;
    constexpr int kDraws = 400;
    for (int i = 0; i < kDraws; ++i) {
        const auto row = gm.GetNextLevel();
        ASSERT_TRUE(row);
        films.insert(row->Filmid());
        if (!row->Actioninit().empty()) {
            ++withMinigame;
            EXPECT_THAT(gm.MINIGAMES_IDS, testing::Contains(row->Actioninit())) << "only a random minigame";
        }
        // Joins the three popup fields, so one check fails if any of them is left on the row.
        EXPECT_EQ(row->Actionwin() + row->Actionfail() + row->Timedaction(), "") << row->Objectimageid();
    }
    EXPECT_EQ(films, (std::set<std::string>{"kid", "all", "toon"}));
    // The bounds are loose because the draws are random: of 400 levels, more than 20 and fewer
    // than 80 may open a minigame.
    EXPECT_GT(withMinigame, kDraws / 20);
    EXPECT_LT(withMinigame, kDraws / 5);
    // The objects used by minigames come from another call than the levels do, so it needs its own
    // check that quote rows are left out.
    for (int i = 0; i < 40; ++i) EXPECT_NE(gm.GetRandomObjectID(), "CLUE_TOON");
    EXPECT_FALSE(Log().Contains("CLUE_TOON")) << "a quote level's picture is never looked for";
}

/// Eight levels of films for children and for adults, each with its own picture.
std::shared_ptr<const FilmLevels> BagLevels() {
    return Table<FilmLevels>({Level("kid", "b-kid1"), Level("adult", "b-adult1"), Level("toon", "b-toon1"),
                              Level("all", "b-all1"), Level("kid", "b-kid2"), Level("adult", "b-adult2"),
                              Level("toon", "b-toon2"), Level("unrated", "b-unrated")});
}
// Has to list exactly the pictures named in BagLevels(), because the tests compare a full pass
// with this set.
const std::set<std::string> kBagPictures = {"b-kid1", "b-adult1", "b-toon1", "b-all1",
                                            "b-kid2", "b-adult2", "b-toon2", "b-unrated"};

TEST_F(VFTGameManagerTest, EndlessAndChildLevelsPlayEveryRowOnceBeforeAnyComesAgainEachFromItsOwnBag) {
    SetPictures(kBagPictures);
    auto& gm = Manager();
    gm.filmLevels = BagLevels();
    const std::set<std::string> endless = kBagPictures;
    // The rows whose film is marked "Child" or "All". The two adult rows and the unrated one are
    // left out, so a child pass is five levels long while an endless pass is eight.
    const std::set<std::string> child = {"b-kid1", "b-toon1", "b-all1", "b-kid2", "b-toon2"};
    auto play = [&](GameMode mode, std::size_t levels) {
        VFTGameManager::SetGameMode(mode);
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < levels; ++i) {
            const auto row = gm.GetNextLevel();
            EXPECT_TRUE(row);
            if (row) shown.push_back(row->Objectimageid());
        }
        return shown;
    };
    // The modes take turns mid-pass: neither uses up the other's rows.
    const auto endlessFirst = play(GameMode::InfiniteMode, 5);
    const auto childFirst = play(GameMode::ChildMode, 3);
    const auto endlessRest = play(GameMode::InfiniteMode, 3);
    const auto childRest = play(GameMode::ChildMode, 2);
    auto pass = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const auto endlessPass = pass(endlessFirst, endlessRest);
    const auto childPass = pass(childFirst, childRest);
    // Eight draws that give eight different pictures leave no room for a repeat, so comparing sets
    // is enough to prove one full pass. The child check works the same way with five.
    EXPECT_EQ(std::set<std::string>(endlessPass.begin(), endlessPass.end()), endless);
    EXPECT_EQ(std::set<std::string>(childPass.begin(), childPass.end()), child);
    EXPECT_TRUE(World().Prefs().HasKey("BAGI"));
    EXPECT_TRUE(World().Prefs().HasKey("BAGC"));
}

TEST_F(VFTGameManagerTest, MinigameObjectsAndARepeatedAskLeaveTheEndlessBagAlone) {
    SetPictures(kBagPictures);
    auto& gm = Manager();
    gm.filmLevels = BagLevels();
    VFTGameManager::SetGameMode(GameMode::InfiniteMode);
    // Gives this key a known value, so the last check can show that neither the object draws nor
    // the repeated ask rewrites it.
    World().Prefs().SetString("ALRUIG", "b-kid1 b-toon2");
    const auto shown = gm.GetActualLevel();
    ASSERT_TRUE(shown);
    // Read after the first level is drawn, since that draw may change the bag. From here on the
    // string must stay the same.
    const std::string bag = World().Prefs().GetString("BAGI");
    std::set<std::string> objects;
    for (int i = 0; i < 40; ++i) objects.insert(gm.GetRandomObjectID());
    EXPECT_GT(objects.size(), 1u) << "the minigames still draw at random";
    // The level screen shown again on the same level gets the same row, without a new draw.
    const auto again = gm.GetActualLevel();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Objectimageid(), shown->Objectimageid());
    EXPECT_EQ(World().Prefs().GetString("BAGI"), bag);
    EXPECT_EQ(World().Prefs().GetString("ALRUIG"), "b-kid1 b-toon2");
}

TEST_F(VFTGameManagerTest, ALargerLevelTableStartsANewPassOverAllItsRows) {
    SetPictures(kBagPictures);
    auto& gm = Manager();
    gm.filmLevels = Table<FilmLevels>({Level("kid", "b-kid1"), Level("toon", "b-toon1"), Level("all", "b-all1")});
    VFTGameManager::SetGameMode(GameMode::InfiniteMode);
    // Uses up one row of the three-row table, so the pass is unfinished when the larger table
    // comes in.
    const auto first = gm.GetNextLevel();
    ASSERT_TRUE(first);
    gm.filmLevels = BagLevels();  // a content bundle brings more levels
    std::vector<std::string> shown;
    // The next eight draws must cover all eight rows, including the one already played from the
    // small table. An old pass carried on would leave that row out.
    for (std::size_t i = 0; i < kBagPictures.size(); ++i) shown.push_back(gm.GetNextLevel()->Objectimageid());
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), kBagPictures);
    EXPECT_NE(shown.front(), first->Objectimageid()) << "the row just played does not open the new pass";
}

TEST_F(VFTGameManagerTest, AMinigameLevelKeepsThePictureAndAnswersOnly) {
    // Sets every field that the result has to keep or clear, so a cleared field is known to have
    // had a value before.
    const auto source = Table<FilmLevels>({{{"filmid", "kid"},
                                            {"objectimageid", "o-kid"},
                                            {"coloringadapted", "6"},
                                            {"imagestatus", "Text"},
                                            {"film2", "adult"},
                                            {"film3", "all"},
                                            {"film4", "RANDOM_FILM"},
                                            {"actioninit", "Show_win"},
                                            {"actionwin", "Show_prize"},
                                            {"actionfail", "Show_rate"},
                                            {"timedaction", "Show_share"},
                                            {"timeforaction", "3.5"}}})
                            ->dataArray[0];
    const auto row = Manager().AddMiniGame(source);
    EXPECT_EQ(row.Filmid(), "kid");
    EXPECT_EQ(row.Objectimageid(), "o-kid");
    EXPECT_EQ(row.Coloringadapted(), 6);
    EXPECT_EQ(row.Film2(), "adult");
    EXPECT_EQ(row.Film3(), "all");
    // The placeholder is passed on as it is; choosing a film for it is left to RandomizeLevelData.
    EXPECT_EQ(row.Film4(), "RANDOM_FILM");
    EXPECT_TRUE(row.Actioninit().starts_with("Minigame"));
    EXPECT_EQ(row.Imagestatus(), "") << "always a picture";
    EXPECT_EQ(row.Actionwin(), "");
    EXPECT_EQ(row.Actionfail(), "");
    EXPECT_EQ(row.Timedaction(), "");
    EXPECT_EQ(row.Timeforaction(), 0.0f);
}

TEST_F(VFTGameManagerTest, WithNoQualifyingRowTheEndlessModesGiveNoLevelInsteadOfSearchingForEver) {
    // The log line names the mode and what a row would have needed, so the two modes are told
    // apart by text as well as by result.
    const std::string endless = "No level to play in the endless mode: no level row has a film and a picture";
    const std::string child = "No level to play in the child mode: no level row has a film for children and a picture";
    struct Case {
        const char* name;
        GameMode mode;
        std::set<std::string> pictures;
        std::vector<Cells> levels;
        std::string line;
    };
    // Each case takes away one condition. In "only title rows" a picture called "title" does
    // exist, so the row is refused for its name; in the last case the child film has no picture
    // and the film with a picture is for adults.
    const Case cases[] = {
        {"no pictures", GameMode::InfiniteMode, {}, {Level("kid", "o-kid")}, endless},
        {"no level rows", GameMode::InfiniteMode, {"o-kid"}, {}, endless},
        {"films missing", GameMode::InfiniteMode, {"o-x"}, {Level("x", "o-x")}, endless},
        {"only title rows", GameMode::InfiniteMode, {"title"}, {Level("kid", "title")}, endless},
        {"adult and unrated films",
         GameMode::ChildMode,
         {"o-adult", "o-unrated"},
         {Level("adult", "o-adult"), Level("unrated", "o-unrated")},
         child},
        {"child film without picture",
         GameMode::ChildMode,
         {"o-adult"},
         {Level("kid", "o-kid"), Level("adult", "o-adult")},
         child},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::StaticState::ResetAll();
        // Installed again after the reset, so the case does not depend on whether the static reset
        // kept the source set by the fixture.
        ContentBundleSource::SetCurrent(&pictures_);
        Log().Clear();
        SetPictures(c.pictures);
        auto& gm = Manager();
        gm.filmLevels = Table<FilmLevels>(c.levels);
        VFTGameManager::SetGameMode(c.mode);
        EXPECT_FALSE(gm.GetActualLevel());
        // Exactly one line per request: the search has to stop and report once instead of trying
        // again.
        EXPECT_EQ(Log().Count(c.line), 1);
    }
}

// Challenge levels.

TEST_F(VFTGameManagerTest, AChallengeIsPlayedFromItsListAndTheStepPastTheEndLeavesIt) {
    auto& gm = Manager();
    // Both keys get values first, to show that starting a challenge sets ALCha back to 0 while AL
    // stays at 9 throughout.
    World().Prefs().SetInt("AL", 9);
    World().Prefs().SetInt("ALCha", 3);
    std::vector<FilmLevelsData> list(5);
    for (int i = 0; i < 5; ++i) list[static_cast<std::size_t>(i)].SetFilmid("c" + std::to_string(i));
    EXPECT_FALSE(gm.ActualChallengeFilmLevelsGamePlay());
    EXPECT_FALSE(gm.GetChallengeIndexDataGamePlay(0)) << "no list";

    // Handing over the list also switches to challenge mode, without the log line that SetGameMode
    // writes.
    gm.SetActualChallengeFilmLevelsGamePlay(list);
    EXPECT_EQ(VFTGameManager::GetGameMode(), GameMode::ChallengeMode);
    EXPECT_FALSE(Log().Contains("SetGameMode"));
    EXPECT_EQ(PrefInt("ALCha"), 0);
    EXPECT_FALSE(gm.GetChallengeIndexDataGamePlay(-1));

    EXPECT_EQ(gm.GetActualLevel()->Filmid(), "c0");
    // The list index is one less than the level: level 2 plays "c1" and level 5 plays "c4", the
    // last entry.
    for (int level = 2; level <= 5; ++level) {
        EXPECT_EQ(gm.GetNextLevel()->Filmid(), "c" + std::to_string(level - 1));
        EXPECT_EQ(PrefInt("ALCha"), level);
    }
    // The step past the fifth entry gives no row, returns to normal mode and sets ALCha to 0. The
    // end-of-game line is not logged, as the normal game goes on at level 9.
    EXPECT_FALSE(gm.GetNextLevel());
    EXPECT_EQ(VFTGameManager::GetGameMode(), GameMode::NormalMode);
    EXPECT_EQ(PrefInt("ALCha"), 0);
    EXPECT_EQ(PrefInt("AL"), 9);
    EXPECT_FALSE(Log().Contains(kEndOfGame));
}

TEST_F(VFTGameManagerTest, TheChallengeTableIsConvertedOnceInTableOrder) {
    auto& gm = Manager();
    gm.filmChallengeLevels =
        Table<FilmChallengeLevels>({{{"filmid", "a"}, {"challenge1", "cup"}, {"difficulty", "2.5"}},
                                    {{"filmid", "b"}, {"actionwin", "Show_win"}}});
    // This first call fills the cache that the index lookups below read, so it has to come before
    // the table is replaced.
    ASSERT_EQ(gm.GetNumberOfChallengeLevels(), 2);
    EXPECT_EQ(gm.GetChallengeIndexDataFromCache(0)->Challenge1(), "cup");
    EXPECT_EQ(gm.GetChallengeIndexDataFromCache(0)->Difficulty(), 2.5f);
    EXPECT_EQ(gm.GetChallengeIndexDataFromCache(1)->Actionwin(), "Show_win");
    EXPECT_FALSE(gm.GetChallengeIndexDataFromCache(2));
    EXPECT_FALSE(gm.GetChallengeIndexDataFromCache(-1));

    gm.filmChallengeLevels = Table<FilmChallengeLevels>({});
    EXPECT_EQ(gm.GetNumberOfChallengeLevels(), 2) << "a replaced table leaves the cache alone";
    EXPECT_FALSE(VFTGameManager::ConvertIntoFilmLevelsData(nullptr));
}

// Lookups.

TEST_F(VFTGameManagerTest, ObjectLookupTriesTheLevelTableBeforeTheChallengeTable) {
    auto& gm = Manager();
    // "o-kid" is in both tables under different films, which shows which table wins; "o-cha" is
    // only in the challenge table.
    gm.filmChallengeLevels = Table<FilmChallengeLevels>(
        {{{"filmid", "cha"}, {"objectimageid", "o-kid"}}, {{"filmid", "only"}, {"objectimageid", "o-cha"}}});
    EXPECT_EQ(gm.FindFilmLevelsDataByObjectID("o-kid")->Filmid(), "kid");
    const auto converted = gm.FindFilmLevelsDataByObjectID("o-cha");
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->Filmid(), "only");
    // The challenge row has no such values, so the converted row carries the defaults, 0 and an
    // empty string.
    EXPECT_EQ(converted->Coloringadapted(), 0);
    EXPECT_EQ(converted->Actioninit(), "");
    // Without a level table the search goes straight to the challenge table, so the same ID now
    // gives "cha".
    gm.filmLevels = nullptr;
    EXPECT_EQ(gm.FindFilmLevelsDataByObjectID("o-kid")->Filmid(), "cha");
    EXPECT_FALSE(gm.FindFilmLevelsDataByObjectID("nowhere"));
}

TEST_F(VFTGameManagerTest, MissingTablesAndMinigameGiveNoRows) {
    auto& gm = Manager();
    // The film and level tables are taken away, and the challenge and minigame tables were not set
    // by Manager(). Each lookup has to answer with no row, or a count of 0, instead of reading a
    // null table.
    gm.filmsData = nullptr;
    gm.filmLevels = nullptr;
    EXPECT_FALSE(gm.GetFilmData(0));
    EXPECT_FALSE(gm.FindFilmByFilmLevelsData(levels_->dataArray[0]));
    EXPECT_FALSE(gm.FindFilmLevelsDataByObjectID("o-kid"));
    EXPECT_FALSE(gm.FindMiniGameByID("MinigameGifRamdom"));
    EXPECT_FALSE(gm.GetRandomFilmLevelsData());
    EXPECT_FALSE(gm.GetRandomFilm());
    EXPECT_EQ(gm.GetNumberOfChallengeLevels(), 0);
    EXPECT_FALSE(gm.MiniGameGetDataByIndex(0));

    gm.miniGameActions = Table<MiniGamesActions>({{{"actionid", "MinigameGifRamdom"}, {"film1", "o-kid"}}});
    // The data lookup reads the minigame chosen here. Before this call the same index gave
    // nothing; now index 0 gives the film1 value.
    gm.SetActualMiniGame(gm.FindMiniGameByID("MinigameGifRamdom"));
    EXPECT_EQ(gm.MiniGameGetDataByIndex(0), "o-kid");
    EXPECT_FALSE(gm.MiniGameGetDataByIndex(8));
    EXPECT_EQ(VFTGameManager::MiniGameMaxDataIndex(), 8);
}

}  // namespace
