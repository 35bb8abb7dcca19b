/*
 * Plays challenges in a small game from the catalogue row to the prize or the lose screen. The
 * panel takes the row, PlayPushed draws levels from the main and the challenge table and switches
 * the game to ChallengeMode, and answers given to the game manager then decide the outcome. Build
 * comes first in each test, and Open must follow it before PlayPushed can start anything. Tests of
 * the draw alone skip Open and hand a parsed row to SelectLevels. Attempts and level marks outlive
 * a single play, so later draws and starts depend on earlier ones.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/challenge/VFQChallenge.h"
#include "game/challenge/VFQChallengeGamePlayManager.h"
#include "game/content/FilmChallengeLevels.h"
#include "game/rewards/DataTimer.h"
#include "tests/game/challenge/ChallengeFixture.h"
#include "tests/game/core/GamePlayTest.h"

namespace {

using Challenge::ChallengeRow;
using Challenge::VFQChallenge;
using Challenge::VFQChallengeGamePlayManager;
using challenge_testing::Row;
using core_testing::Cells;
using core_testing::Table;
using R = ChallengeRow;

// The genre and subgenre given here are what a row's film filters are matched with, so a test
// controls which levels qualify through its films.
Cells FilmRow(const std::string& id, const std::string& genre, const std::string& subgenre) {
    return {{"filmid", id}, {"genre", genre}, {"subgenre", subgenre}, {"childmode", "All"}};
}

/// Level N shows "L<N>": toys on the odd levels, sharks on the even ones, difficulty rising by
/// 0.2 a level from 0.
std::vector<Cells> MainLevels(int count) {
    std::vector<Cells> rows;
    // Levels count from 1: level 6 is a shark level of difficulty 0.2 * 5 = 1.0, and level 7 a toy
    // level of 1.2.
    for (int level = 1; level <= count; ++level) {
        const bool toy = level % 2 == 1;
        rows.push_back({{"filmid", toy ? "toy" : "shark"},
                        {"objectimageid", "L" + std::to_string(level)},
                        {"film2", toy ? "shark" : "toy"},
                        {"difficulty", std::to_string(0.2 * (level - 1))},
                        {"challenge1", toy ? "TOY" : "ANIMAL"}});
    }
    return rows;
}

/// Challenge-table levels "C<k>": toys, the first two also tagged as food.
std::vector<Cells> ChallengeTable(int count) {
    // The rows differ only in ID and challenge2, so a filter for FOOD can find C0 and C1 and
    // nothing else in this table.
    std::vector<Cells> rows;
    for (int k = 0; k < count; ++k)
        rows.push_back({{"filmid", "toy"},
                        {"objectimageid", "C" + std::to_string(k)},
                        {"film2", "shark"},
                        {"difficulty", "1"},
                        {"challenge1", "TOY"},
                        {"challenge2", k < 2 ? "FOOD" : ""}});
    return rows;
}

// Puts the challenge panel and its play manager on one object, next to the game that the base
// class builds. The two film genres and the two level tables give the filters something to tell
// apart.
class ChallengePlayTest : public core_testing::GamePlayTest {
protected:
    // BuildGame has to run first, because the tables and the play manager are tied to gm_. AL
    // holds the player's normal level, which divides the main table into levels behind and ahead.
    // With initInStart off, the tests hand the row over themselves through SetCsv.
    void Build(int normalLevel, int mainLevels = 12, int challengeLevels = 6) {
        BuildGame(MainLevels(mainLevels));
        gm_->filmsData = Table<Films>({FilmRow("toy", "ANIMATION", "TOYS"), FilmRow("shark", "THRILLER", "SEA")});
        gm_->filmChallengeLevels = Table<FilmChallengeLevels>(ChallengeTable(challengeLevels));
        World().Prefs().SetInt("AL", normalLevel);
        LoadScene("Challenges", [&](engine::Scene& scene) {
            auto& object = scene.CreateObject("Challenge");
            panel_ = &object.AddComponent<VFQChallenge>();
            panel_->initInStart = false;
            play_ = &object.AddComponent<VFQChallengeGamePlayManager>();
            play_->gameManager = gm_;
        });
        Step();
    }
    /// The catalogue arrives with the challenge open.
    void Open(const std::string& row) {
        World().Prefs().SetInt("WNCID", 0);
        panel_->SetCsv(row);
        // A fatal assertion leaves only this helper, so the calling test runs on after a failure
        // here.
        ASSERT_TRUE(panel_->ActualChallenge());
    }
    // Reads the running selection through its pointer, so a challenge must have started before
    // this is called.
    std::vector<std::string> Played() {
        std::vector<std::string> ids;
        for (const auto& level : *gm_->ActualChallengeFilmLevelsGamePlay()) ids.push_back(level.Objectimageid());
        return ids;
    }
    /// Answers every level of the running challenge right, as the level screen would.
    void WinEveryLevel() {
        // The level screen's opening wait runs on real time, whereas the pauses after each answer
        // run on game time.
        Runtime().AdvanceRealTime(VFTFillLevelInfo::INIT_WAIT_SECONDS);
        // The count is taken before the first answer, so the number of answers does not depend on
        // a list that the game may change when the challenge ends.
        const auto count = gm_->ActualChallengeFilmLevelsGamePlay()->size();
        for (std::size_t level = 0; level < count; ++level) {
            // Checked before each answer, so a challenge that ends too early fails here and not at
            // the prize.
            ASSERT_EQ(VFTGameManager::GetGameMode(), GameMode::ChallengeMode);
            gm_->CorrectAnswer(*screen_, false);
            Runtime().AdvanceGameTime(0.5);
        }
        Settle();
    }
    // The order matches a row's hearts, stars, share and glasses, so index 2 holds the help items
    // that the share field pays out.
    std::array<float, 4> Items() {
        return {gm_->lives->GetQuantity(), gm_->starts->GetQuantity(), gm_->help->GetQuantity(),
                gm_->glasses->GetQuantity()};
    }

    VFQChallenge* panel_ = nullptr;
    VFQChallengeGamePlayManager* play_ = nullptr;
};

TEST_F(ChallengePlayTest, AWholeChallengeIsPlayedToItsPrizeWhichIsCreditedOnce) {
    Build(6);
    // One level is asked of each of the four groups, which makes the four levels expected below.
    // Only the toy film has the genre ANIMATION, so sharks must not appear.
    Open(Row("toys", {{R::INDEX_FILMS_GENRE_IDS, "ANIMATION"}, {R::INDEX_HEARTS, "3"}, {R::INDEX_STARS, "2"},
                      {R::INDEX_SHARE, "1"}, {R::INDEX_GLASSES, "4"}, {R::INDEX_PLAYED_LEVELS, "1"},
                      {R::INDEX_NOT_PLAYED_LEVELS, "1"}, {R::INDEX_CHALLENGE_PLAYED_LEVELS, "1"},
                      {R::INDEX_CHALLENGE_NOT_PLAYED_LEVELS, "1"}}));
    const auto before = Items();
    play_->PlayPushed();
    ASSERT_EQ(VFTGameManager::GetGameMode(), GameMode::ChallengeMode);
    const auto levels = Played();
    EXPECT_EQ(levels.size(), 4u);
    for (const auto& level : *gm_->ActualChallengeFilmLevelsGamePlay()) EXPECT_EQ(level.Filmid(), "toy");
    EXPECT_EQ(std::set<std::string>(levels.begin(), levels.end()).size(), levels.size()) << "no level twice";
    // Starting the challenge clears TIAC and takes one attempt, which brings the stored count from
    // the row's 2 to 1.
    EXPECT_EQ(Pref("TIAC"), 0);
    EXPECT_EQ(Pref("toysRFC"), 1) << "one attempt used";

    WinEveryLevel();
    EXPECT_EQ(ShownPopUps(), std::set<std::string>{"UI_ChallengePrize"});
    EXPECT_EQ(VFTGameManager::GetGameMode(), GameMode::NormalMode);
    const auto after = Items();
    EXPECT_EQ(after[0] - before[0], 3.0f);
    EXPECT_EQ(after[1] - before[1], 2.0f);
    EXPECT_EQ(after[2] - before[2], 1.0f);
    EXPECT_EQ(after[3] - before[3], 4.0f);
    EXPECT_LE(DataTimer().UpdateTime("toys"), 0.0f) << "the challenge's time is up";

    // The prize screen's way out and later frames credit nothing more.
    gm_->LoseChallengeResetVariables();
    CloseAll();
    Runtime().AdvanceGameTime(1.0);
    EXPECT_EQ(Items(), after);
    // A second completion in the later frames would raise this count even if the items stayed the
    // same.
    EXPECT_EQ(reports_["challenge complete"], 1);
}

TEST_F(ChallengePlayTest, ALostChallengeIsRetriedWhileAttemptsAreLeftAndThenEnds) {
    Build(6);
    // Two attempts; only main-game levels ahead of the player.
    Open(Row("ahead", {{R::INDEX_REPEAT_FAIL, "1"}, {R::INDEX_PLAYED_LEVELS, "0"}, {R::INDEX_NOT_PLAYED_LEVELS, "3"},
                       {R::INDEX_CHALLENGE_PLAYED_LEVELS, "0"}, {R::INDEX_CHALLENGE_NOT_PLAYED_LEVELS, "0"}}));
    // The hour must be running for the checks below to tell an open challenge, above 0, from an
    // ended one.
    DataTimer().StartDataTimer("ahead", 3600);  // the menu's time-left timer runs
    // A repeat count of 1 allows two attempts. Each start takes one, so the stored count goes from
    // 1 to 0 to -1, and -1 refuses the third start at the end of the test.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        play_->PlayPushed();
        ASSERT_EQ(VFTGameManager::GetGameMode(), GameMode::ChallengeMode);
        // A retry is drawn with the mode still the challenge's: from the player's normal level.
        for (const auto& id : Played()) EXPECT_GE(std::stoi(id.substr(1)), 6) << id;
        // The right answer comes first, so each attempt is lost partway through its three levels,
        // and a single wrong answer is enough to lose it.
        Runtime().AdvanceRealTime(VFTFillLevelInfo::INIT_WAIT_SECONDS);
        gm_->CorrectAnswer(*screen_, false);
        Runtime().AdvanceGameTime(0.5);
        gm_->WrongAnswer(false);
        Settle();
        EXPECT_EQ(ShownPopUps(), std::set<std::string>{"UI_ChallengeLose"});
        EXPECT_EQ(gm_->actualChallengeRow->RepeatFail(), 2 - attempt) << "attempts left beyond this one";
        CloseAll();
    }
    EXPECT_EQ(Pref("aheadRFC"), -1);
    EXPECT_GT(DataTimer().UpdateTime("ahead"), 0.0f) << "still open until the player leaves the lose screen";
    // Losing alone leaves the time running so that a retry is possible; this call is what ends the
    // time and returns the game to NormalMode.
    gm_->LoseChallengeResetVariables();
    EXPECT_LE(DataTimer().UpdateTime("ahead"), 0.0f);
    EXPECT_EQ(VFTGameManager::GetGameMode(), GameMode::NormalMode);

    play_->PlayPushed();
    EXPECT_EQ(VFTGameManager::GetGameMode(), GameMode::NormalMode) << "no attempt left";
    EXPECT_TRUE(Log().Contains("Challenge ahead does not start: no attempt is left"));
    EXPECT_EQ(reports_["challenge lose"], 2);
}

TEST_F(ChallengePlayTest, AChallengeWithoutQualifyingLevelsDoesNotStartAndSaysWhy) {
    Build(6);
    // Neither film has the genre WESTERN, so all the level groups come out empty. The start has to
    // be refused before an attempt is taken, or the player would pay for a challenge with nothing
    // to play.
    Open(Row("western", {{R::INDEX_FILMS_GENRE_IDS, "WESTERN"}}));
    const auto before = Items();
    play_->PlayPushed();
    Settle();
    EXPECT_EQ(VFTGameManager::GetGameMode(), GameMode::NormalMode);
    EXPECT_FALSE(gm_->ActualChallengeFilmLevelsGamePlay());
    EXPECT_TRUE(ShownPopUps().empty()) << "no prize for an empty challenge";
    EXPECT_EQ(Items(), before);
    EXPECT_EQ(Pref("westernRFC"), -1) << "no attempt used";
    EXPECT_TRUE(Log().Contains(
        "Challenge western does not start: no level of the level tables passes its filters"));
}

TEST_F(ChallengePlayTest, SelectionsFollowTheFiltersAndNeverRepeatALevel) {
    Build(6);
    struct Case {
        const char* what;
        std::map<int, std::string> fields;
        std::function<bool(const FilmLevelsData&)> each;
        std::size_t most;
    };
    // The first two counts ask for main-table levels and the last two for challenge-table levels.
    // A count of 0 switches its group off, which lets a case look at one table alone.
    const auto counts = [](int played, int notPlayed, int challengePlayed, int challengeNotPlayed) {
        return std::map<int, std::string>{{R::INDEX_PLAYED_LEVELS, std::to_string(played)},
                                          {R::INDEX_NOT_PLAYED_LEVELS, std::to_string(notPlayed)},
                                          {R::INDEX_CHALLENGE_PLAYED_LEVELS, std::to_string(challengePlayed)},
                                          {R::INDEX_CHALLENGE_NOT_PLAYED_LEVELS, std::to_string(challengeNotPlayed)}};
    };
    // std::map::merge keeps an entry that is already there, so for a field present in both maps
    // the value from the first one stands.
    auto with = [&](std::map<int, std::string> fields, std::map<int, std::string> more) {
        fields.merge(more);
        return fields;
    };
    // The last number is an upper limit, not an exact size. L1 to L6 have difficulties 0 to 1.0,
    // so at most 6 fit a maximum of 1. Only C0 and C1 carry FOOD, which makes 2. SEA can match
    // main-table levels only, as each C level is a toy. Counts of a million must be cut to what
    // the tables hold, 12 and 6 rows.
    const Case cases[] = {
        {"difficulty between 0.5 and 1", with(counts(5, 5, 0, 0), {{R::INDEX_DIFFICULT_MIN, "0"}, {R::INDEX_DIFFICULT_MAX, "1"}}),
         [](const FilmLevelsData& l) { return l.Difficulty() <= 1.0f; }, 6},
        {"object type in challenge1 or challenge2", with(counts(0, 0, 3, 3), {{R::INDEX_OBJECT_TYPE, "FOOD"}}),
         [](const FilmLevelsData& l) { return l.Challenge2() == "FOOD"; }, 2},
        {"subgenre list without genres", with(counts(3, 3, 3, 3), {{R::INDEX_FILMS_SUBGENRES_IDS, "SEA"}}),
         [](const FilmLevelsData& l) { return l.Filmid() == "shark"; }, 5},
        {"remote counts far beyond the tables", counts(1000000, 1000000, 1000000, 1000000),
         [](const FilmLevelsData&) { return true; }, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drawing leaves marks on levels, and these would affect the next case. Clearing them
        // removes AL too, so it is stored again.
        World().Prefs().DeleteAll();
        World().Prefs().SetInt("AL", 6);
        const auto levels = play_->SelectLevels(Challenge::ChallengeRow::Parse(Row("c", c.fields), World().Prefs()));
        EXPECT_FALSE(levels.empty());
        EXPECT_LE(levels.size(), c.most);
        std::set<std::string> ids;
        for (const auto& level : levels) {
            EXPECT_TRUE(c.each(level)) << level.Objectimageid();
            EXPECT_TRUE(ids.insert(level.Objectimageid()).second) << level.Objectimageid() << " twice";
        }
    }

    // At level 1 only level 1 lies behind.
    World().Prefs().SetInt("AL", 1);
    EXPECT_EQ(play_->SelectLevels(Challenge::ChallengeRow::Parse(Row("c", counts(3, 0, 0, 0)), World().Prefs())).size(),
              1u);
}

TEST_F(ChallengePlayTest, NeverSelectedLevelsAreMarkedAndALevelAnsweredRightNeverComesBack) {
    Build(6, 12, 3);
    // Only never-played challenge levels are asked for, as many as the table holds, so each level
    // that still qualifies has to be drawn.
    const auto row = ChallengeRow::Parse(Row("c", {{R::INDEX_PLAYED_LEVELS, "0"},
                                                  {R::INDEX_NOT_PLAYED_LEVELS, "0"},
                                                  {R::INDEX_CHALLENGE_PLAYED_LEVELS, "0"},
                                                  {R::INDEX_CHALLENGE_NOT_PLAYED_LEVELS, "3"}}),
                                         World().Prefs());
    const auto first = play_->SelectLevels(row);
    EXPECT_EQ(first.size(), 3u);
    // Being drawn is enough for the mark -1, with no answer given; only a right answer turns it
    // into 1.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(VFQChallengeGamePlayManager::IsAlreadyPlayed("C" + std::to_string(k)), -1);
    EXPECT_EQ(play_->SelectLevels(row).size(), 3u) << "a mark of -1 does not exclude a level";

    FilmLevelsData answered;
    answered.SetObjectimageid("C1");
    VFQChallengeGamePlayManager::MarkAnsweredRight(answered);
    EXPECT_EQ(VFQChallengeGamePlayManager::IsAlreadyPlayed("C1"), -1) << "only a challenge's levels are marked";
    // Setting a selection puts the game in a challenge, so the same call that had no effect above
    // now stores the mark. The mark outlives the reset that follows because it is not part of the
    // running challenge.
    gm_->SetActualChallengeFilmLevelsGamePlay({answered});
    VFQChallengeGamePlayManager::MarkAnsweredRight(answered);
    gm_->ResetChallengeVariables();
    EXPECT_EQ(VFQChallengeGamePlayManager::IsAlreadyPlayed("C1"), 1);
    // A request for three levels from a table of three would bring C1 back in any draw that still
    // allowed it. Repeating the draw shows that drawing does not wipe the mark.
    for (int draw = 0; draw < 5; ++draw) {
        for (const auto& level : play_->SelectLevels(row)) {
            EXPECT_NE(level.Objectimageid(), "C1") << "answered right: never again among the never-played";
        }
    }
}

TEST_F(ChallengePlayTest, AChallengeThatNeedsAVideoAsksForOneAndStartsOnItsReward) {
    Build(6);
    Open(Row("video", {{R::INDEX_MONETIZATION, "ForceAds_Mix"}}));
    play_->PlayPushed();
    EXPECT_EQ(VFTGameManager::GetGameMode(), GameMode::NormalMode) << "no video can be shown";
    int asked = 0;
    // The first push had no listener, so no video could be shown. With one added, the push only
    // asks for the video, and the challenge waits for PlayPushedPlayDirectly, the call made here
    // in place of the reward.
    play_->showRewardedVideo.Add([&] { ++asked; });
    play_->PlayPushed();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(VFTGameManager::GetGameMode(), GameMode::NormalMode);
    play_->PlayPushedPlayDirectly();
    EXPECT_EQ(VFTGameManager::GetGameMode(), GameMode::ChallengeMode);
}

}  // namespace
