/*
 * Exercises the set-up and answer logic that minigames share, through a subclass that counts
 * set-ups and answers with a preset choice. A test builds pairs of object and film, sets the row
 * of objects for the level, and opens the game; opening settles the correct object from the first
 * entry, fills in the other answers and calls InitGame. Pushed() then judges the choice by its
 * film and reports the outcome. The second argument of BuildGame lists objects without a picture,
 * which random draws pass over, so leaving a single object with one makes a draw predictable.
 */
#include <gtest/gtest.h>

#include "tests/game/minigames/MiniGameTest.h"

namespace {

using minigame_testing::MiniGameTest;

/// A minigame that counts its set-ups and answers with whatever the test chose.
class CountingMiniGame : public MiniGameGenericManager {
public:
    void InitGame() override { ++setUps; }
    // Stands in for the player's pick; nullopt means that nothing was chosen.
    std::optional<std::string> GetPushedObjectID() override { return chosen; }
    int setUps = 0;
    std::optional<std::string> chosen;
};

using GenericTest = MiniGameTest;

TEST_F(GenericTest, AFullUsedListIsEmptiedAfterFourteenTestedDraws) {
    BuildGame({{"o1", "f1"}, {"o2", "f2"}, {"o3", "f3"}});
    SetRow({"RANDOM"});
    // The used objects are kept as one string of IDs separated by spaces; here it names all three,
    // so no draw can find a free one.
    SetUsedList("o1 o2 o3");
    auto& game = AddMiniGame<CountingMiniGame>();
    Open(game);
    // The object picked after the emptying is not entered, or the list would hold one ID.
    EXPECT_EQ(UsedList(), "") << "no object was free: the list starts again";
    EXPECT_TRUE(game.correctObject == "o1" || game.correctObject == "o2" || game.correctObject == "o3")
        << game.correctObject;
    EXPECT_EQ(game.correctFilmID, game.FilmOf(game.correctObject));
    EXPECT_EQ(game.setUps, 1);
}

TEST_F(GenericTest, UsedObjectsAreWholeIDs) {
    // Only a1 has a picture, so it is the only random object; a12 and b7 are used.
    BuildGame({{"a1", "f1"}, {"a12", "f2"}, {"b7", "f3"}}, {"a12", "b7"});
    SetRow({"RANDOM"});
    SetUsedList("a12 b7");
    auto& game = AddMiniGame<CountingMiniGame>();
    Open(game);
    // A plain substring search would find "a1" inside "a12" and wrongly count it as used.
    EXPECT_EQ(game.correctObject, "a1") << "a1 is not used because a12 is";
    EXPECT_EQ(UsedList(), "a12 b7 a1");
}

TEST_F(GenericTest, AFixedCorrectObjectIsListedOnceHoweverOftenItIsSetUp) {
    BuildGame({{"o1", "f1"}, {"o2", "f2"}});
    SetRow({"o2", "o1"});
    auto& game = AddMiniGame<CountingMiniGame>();
    Open(game);
    // Each call repeats the set-up, giving three with the opening, yet the used list must not grow
    // to "o2 o2 o2".
    game.Test();
    game.Test();
    EXPECT_EQ(game.setUps, 3);
    EXPECT_EQ(game.correctObject, "o2");
    EXPECT_EQ(UsedList(), "o2");
    EXPECT_EQ(game.objectsIDs, (std::vector<std::string>{"o2", "o1"})) << "the correct object first";
}

TEST_F(GenericTest, CorrectObjectToTestOverridesTheRow) {
    BuildGame({{"o1", "f1"}, {"o2", "f2"}});
    SetRow({"o1", "o2"});
    auto& game = AddMiniGame<CountingMiniGame>();
    // Set before opening, as the set-up reads it; the row's own first entry is o1, so the result
    // shows which one won.
    game.correctObjectToTest = "o2";
    Open(game);
    EXPECT_EQ(game.correctObject, "o2");
    EXPECT_EQ(game.correctFilmID, "f2");
}

TEST_F(GenericTest, ARepeatedObjectIsReplacedByARandomOneWithItsOwnFilm) {
    // o3 is the only object with a picture, so every random draw gives it.
    BuildGame({{"o1", "f1"}, {"o2", "f2"}, {"o3", "f3"}}, {"o1", "o2"});
    SetRow({"o1", "o2", "o1"});
    auto& game = AddMiniGame<CountingMiniGame>();
    Open(game);
    // The third entry repeats the correct object, so its place goes to o3 while the order of the
    // others is kept.
    EXPECT_EQ(game.objectsIDs, (std::vector<std::string>{"o1", "o2", "o3"}));
    EXPECT_EQ(game.FilmOf("o3"), "f3");
}

TEST_F(GenericTest, FilmsMustDifferWhenAsked) {
    // o1 and o2 share a film; o3 (the only random object) has another.
    const std::vector<std::pair<std::string, std::string>> levels{{"o1", "f1"}, {"o2", "f1"}, {"o3", "f3"}};
    BuildGame(levels, {"o1", "o2"});
    SetRow({"o1", "o2"});
    auto& game = AddMiniGame<CountingMiniGame>("Plain");
    Open(game);
    EXPECT_EQ(game.objectsIDs, (std::vector<std::string>{"o1", "o2"})) << "films may repeat";
    auto& differ = AddMiniGame<CountingMiniGame>("Differ");
    // The flag has to be set before opening, when the answers are checked against each other.
    differ.forceDifferentsFilmsObjects = true;
    Open(differ);
    EXPECT_EQ(differ.objectsIDs, (std::vector<std::string>{"o1", "o3"})) << "o2 is redrawn to another film";
}

TEST_F(GenericTest, AnObjectStillInConflictAfterTheRedrawsIsLeftOut) {
    // The only random object is o2, of the correct object's film: nothing can replace it.
    BuildGame({{"o1", "f1"}, {"o2", "f1"}}, {"o1"});
    SetRow({"o1", "o2"});
    auto& game = AddMiniGame<CountingMiniGame>();
    game.forceDifferentsFilmsObjects = true;
    Open(game);
    // The redraws come to an end instead of looping, and the game opens with fewer answers than
    // the row asked for.
    EXPECT_EQ(game.objectsIDs, (std::vector<std::string>{"o1"}));
}

TEST_F(GenericTest, TheSetUpBelongsToItsLevel) {
    BuildGame({{"o1", "f1"}, {"o2", "f2"}, {"o3", "f3"}, {"o4", "f4"}});
    SetRow({"RANDOM", "RANDOM", "RANDOM"});
    auto& game = AddMiniGame<CountingMiniGame>();
    Open(game);
    const auto firstSetUp = game.objectsIDs;
    Close(game);
    Open(game);
    // The unchanged count is the firm evidence here, since a new draw could give the same list by
    // chance.
    EXPECT_EQ(game.setUps, 1) << "back on the same level";
    EXPECT_EQ(game.objectsIDs, firstSetUp);

    Close(game);
    // Changed while the game is closed; the next opening finds a level other than the one it was
    // set up for and starts over.
    VFTGameManager::SetActualLevel(Level + 1);
    Open(game);
    EXPECT_EQ(game.setUps, 2) << "a new level draws anew";
    EXPECT_EQ(game.previousLevel, Level + 1);
}

TEST_F(GenericTest, ACorrectObjectWithoutALevelHidesTheMinigameWithOneLine) {
    BuildGame({{"o1", "f1"}});
    SetRow({"missing", "o1"});
    auto& game = AddMiniGame<CountingMiniGame>();
    Open(game);
    EXPECT_FALSE(game.Owner().ActiveSelf());
    // The game is hidden before InitGame is reached, so a subclass never sets itself up without a
    // correct object.
    EXPECT_EQ(game.setUps, 0);
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{"Minigame Minigame hidden: the correct object \"missing\" has no level"}));
    Open(game);
    EXPECT_FALSE(game.Owner().ActiveSelf()) << "tried again at the next opening";
}

TEST_F(GenericTest, ChoicesAreJudgedByFilm) {
    // o1 and o3 share the film f1, so with o1 as the correct object both count as right.
    BuildGame({{"o1", "f1"}, {"o2", "f2"}, {"o3", "f1"}});
    SetRow({"o1", "o2", "o3"});
    auto& game = AddMiniGame<CountingMiniGame>();
    Open(game);
    const struct {
        std::optional<std::string> chosen;
        bool right;
    } cases[] = {
        {"o1", true},   // the correct object
        {"o3", true},   // another object of the correct film
        {"o2", false},  // an object of another film
        {"f1", true},   // the correct film's ID itself
        {"f2", false},  // another film's ID
        {"", false},    // nothing
        {std::nullopt, false},
    };
    // The choice may be an object's ID or a film's ID; an empty or absent one is wrong.
    for (const auto& c : cases) EXPECT_EQ(game.IsCorrectFilm(c.chosen), c.right) << c.chosen.value_or("(none)");
}

TEST_F(GenericTest, AWrongAnswerCostsALifeAndTheLastOneFails) {
    BuildGame({{"o1", "f1"}, {"o2", "f2"}});
    SetRow({"o1", "o2"});
    auto& game = AddMiniGame<CountingMiniGame>();
    int wrongReports = 0;
    game.analytics.eventMinigameWrong.Add([&] { ++wrongReports; });
    Open(game);
    // Two lives make the two wrong answers differ: the first goes from 2 to 1 and reports only
    // "wrong", the second reaches 0 and adds "fail".
    SetLives(2.0f);
    game.chosen = "o2";
    game.Pushed();
    EXPECT_EQ(Lives(), 1.0f);
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"wrong"}));
    game.Pushed();
    EXPECT_EQ(Lives(), 0.0f);
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"wrong", "wrong", "fail"})) << "onWrong, then onFail";
    EXPECT_EQ(wrongReports, 2);

    // Starting from an empty list keeps the earlier failures out of the check that a right answer
    // reports "correct" alone.
    outcomes_.clear();
    int completeReports = 0;
    game.analytics.eventMinigameComplete.Add([&] { ++completeReports; });
    game.chosen = "o1";
    game.Pushed();
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"correct"}));
    EXPECT_EQ(completeReports, 1);
}

TEST_F(GenericTest, AWrongAnswerThatEndsAnEndlessRunFailsWithLivesLeft) {
    BuildGame({{"o1", "f1"}, {"o2", "f2"}});
    VFTGameManager::SetGameMode(GameMode::InfiniteMode);
    VFTGameManager::SetActualLevel(Level);
    SetRow({"o1", "o2"});
    auto& game = AddMiniGame<CountingMiniGame>();
    Open(game);
    game.chosen = "o2";
    game.Pushed();
    // Two lives remain, so the "fail" below comes from the run ending and not from running out of
    // lives.
    EXPECT_EQ(Lives(), 2.0f);
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"wrong", "fail"}));
}

}  // namespace
