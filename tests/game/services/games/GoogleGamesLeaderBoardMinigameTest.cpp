/*
 * Runs the leaderboard chooser, and the two panels that show its results, against a scripted
 * service. A test fills games_.windows, keyed by start, collection and time span, then asks a
 * question; the answer waits in a queue until Deliver hands it over. One answer may lead to the
 * next query, which is how the chooser walks through its fallbacks. Order matters in the fixtures:
 * the client is set before the first frame, then sign-in is reported, and panels are made after
 * that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/VFTGameManager.h"
#include "game/services/games/GoogleGameServicesManager.h"
#include "game/services/games/GoogleGamesLeaderBoardMinigame.h"
#include "game/services/games/GoogleGamesLeaderBoardMinigameUI.h"
#include "game/services/games/GoogleGamesLeaderBoardTopUserUI.h"
#include "game/services/games/VFQGoogleGameServices.h"
#include "tests/support/ScriptedGamesService.h"
#include "tests/support/WorldTest.h"

namespace {

using testing_support::Board;
using testing_support::Me;
using testing_support::ScriptedGames;
using testing_support::Window;

constexpr auto Top = LeaderboardStart::TopScores;
constexpr auto Centred = LeaderboardStart::PlayerCentered;
constexpr auto Public = LeaderboardCollection::Public;
constexpr auto Social = LeaderboardCollection::Social;
constexpr auto Daily = LeaderboardTimeSpan::Daily;
constexpr auto Weekly = LeaderboardTimeSpan::Weekly;
constexpr auto AllTime = LeaderboardTimeSpan::AllTime;

class LeaderBoardMinigameTest : public testing_support::WorldTest {
protected:
    // The scripted client is in place before the first frame runs, and the sign-in result is then
    // handed straight to the manager. Tests therefore begin as if a sign-in had just succeeded.
    LeaderBoardMinigameTest() {
        auto& systems = World().Scenes().PersistentScene().CreateObject("GameSystems");
        rules_ = &systems.AddComponent<VFQGoogleGameServices>();
        manager_ = &systems.AddComponent<GoogleGameServicesManager>();
        manager_->client = &games_;
        Step();
        manager_->AuthCallBack(true);
    }

    /// Every query answered, then the answers' own follow-ups, until nothing is left.
    void Deliver() {
        // The limit of ten rounds ends a chain that never stops asking, so such a case fails on
        // its expectations rather than hanging the run.
        for (int round = 0; round < 10 && !games_.answers.empty(); ++round) games_.Deliver();
    }

    bool Logged(const std::string& line) {
        const auto& entries = Log().Entries();
        return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.message == line; });
    }

    ScriptedGames games_;
    VFQGoogleGameServices* rules_ = nullptr;
    GoogleGameServicesManager* manager_ = nullptr;
    GoogleGamesLeaderBoardMinigame& chooser_ = GoogleGamesLeaderBoardMinigame::Instance();
};

// Five windows are tried in turn: friends and everybody today, friends and everybody this week,
// and everybody of all time. A window that is empty or led by the player passes the question on,
// except the last, whose leader is taken even when it is the player. In the second case today's
// friends are led by the player with 95, so today's public window is asked and its leader is
// reported, although 80 is the lower score.
TEST_F(LeaderBoardMinigameTest, TheBestPlayerIsTheFirstStepOfTheChainWhoseBestIsNotThePlayer) {
    struct Case {
        const char* what;
        std::map<ScriptedGames::Query, LeaderboardScores> windows;
        std::optional<std::string> best;  ///< none: the panel has nobody
        // The digit at the start names the step that answered: 2 to 6 for the five windows in
        // order, 7 when none had a player.
        const char* message;
    };
    const Case cases[] = {
        {"friends today", {{{Top, Social, Daily}, Window({{"friend", 90}})}}, "friend", "2. scoreDataParam 0 --> friend"},
        {"the player leads the friends: everybody today",
         {{{Top, Social, Daily}, Window({{Me, 95}})}, {{Top, Public, Daily}, Window({{"anyone", 80}})}},
         "anyone",
         "3. scoreDataParam 0 --> anyone"},
        {"nobody today: friends this week",
         {{{Top, Public, Daily}, LeaderboardScores{}}, {{Top, Social, Weekly}, Window({{"weekfriend", 70}})}},
         "weekfriend",
         "4. scoreDataParam 0 --> weekfriend"},
        {"everybody this week", {{{Top, Public, Weekly}, Window({{"weekly", 60}})}}, "weekly",
         "5. scoreDataParam 0 --> weekly"},
        {"all time", {{{Top, Public, AllTime}, Window({{"ever", 50}})}}, "ever", "6. scoreDataParam 0 --> ever"},
        {"all time answers even with the player first", {{{Top, Public, AllTime}, Window({{Me, 40}})}}, Me,
         "6. scoreDataParam 0 --> me"},
        {"nobody at all", {}, std::nullopt, "7. scoreDataParam NONE MAX --> LeaderboardScores valid True entries 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log().Clear();
        games_.windows = c.windows;
        // The outer optional tells whether the callback ran, the inner one whether it named a
        // player. With a single optional, a callback that never came would look like an answer of
        // nobody.
        std::optional<std::optional<GamesUserProfile>> reported;
        std::int64_t score = 0;
        chooser_.ForceLoadSocialTodayMaxScore(
            Board, GoogleGamesLeaderBoardMinigame::UserScoreDone([&](std::optional<GamesUserProfile> user, std::int64_t value) {
                reported = user;
                score = value;
            }));
        Deliver();
        ASSERT_TRUE(reported.has_value());
        EXPECT_EQ(reported->has_value() ? std::optional((*reported)->id) : std::nullopt, c.best);
        if (!c.best) {
            EXPECT_EQ(score, -1);
        }
        EXPECT_TRUE(Logged(c.message));
    }
}

// The target is the lowest score strictly above the running one that is not the player's. In the
// first case, with 250 running, 900, 500 and 300 are higher, 300 is the player's own, and 500 is
// the lower of the other two, so "near" is chosen. Centred windows are asked for today's friends,
// today's public and this week's public. If the weekly one has nobody higher, the player becomes
// the target; if the player is not in it either, the all-time leader does, unless that is the
// player.
TEST_F(LeaderBoardMinigameTest, TheNextPlayerIsTheOneJustAboveTheRunningScoreInTheFirstWindowThatHasOne) {
    struct Case {
        const char* what;
        std::int64_t running;
        std::map<ScriptedGames::Query, LeaderboardScores> windows;
        std::optional<std::string> next;
        // For a player who is their own target this is the running score, 150 in that case, not
        // the 120 stored on the board. Nobody gives -1.
        std::int64_t value;
        // 1 stands for a daily window, 2 for a weekly one, 3 for all time, and -1 for nobody
        // found.
        int span;
    };
    const Case cases[] = {
        {"friends today, the player skipped", 250,
         {{{Centred, Social, Daily}, Window({{"far", 900}, {"near", 500}, {Me, 300}, {"below", 200}})}}, "near", 500, 1},
        {"from 0 the lowest friend with a score", 0,
         {{{Centred, Social, Daily}, Window({{"high", 40}, {"low", 10}, {"zero", 0}})}}, "low", 10, 1},
        {"an equal score is never chosen: everybody today", 300,
         {{{Centred, Social, Daily}, Window({{"equal", 300}})},
          {{Centred, Public, Daily}, Window({{"above", 310}, {"equal", 300}})}},
         "above", 310, 1},
        {"this week's two around the player", 150,
         {{{Centred, Public, Weekly}, Window({{"week", 400}, {Me, 100}})}}, "week", 400, 2},
        {"only lower scores and the player: the player is their own target", 150,
         {{{Centred, Public, Weekly}, Window({{Me, 120}, {"low", 50}})}}, Me, 150, 2},
        {"neither: the best of all time", 150,
         {{{Centred, Public, Weekly}, Window({{"low", 50}})}, {{Top, Public, AllTime}, Window({{"legend", 9000}})}},
         "legend", 9000, 3},
        {"the best of all time is the player: nobody", 150,
         {{{Centred, Public, Weekly}, LeaderboardScores{}}, {{Top, Public, AllTime}, Window({{Me, 9000}})}},
         std::nullopt, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        games_.windows = c.windows;
        bool reported = false;
        std::optional<std::string> next;
        std::int64_t value = 0;
        int span = 0;
        chooser_.LoadNextUser(Board, c.running,
                              [&](std::optional<GamesUserProfile> user, std::int64_t score,
                                  std::optional<LeaderboardScore>, int timeSpan) {
                                  reported = true;
                                  if (user) next = user->id;
                                  value = score;
                                  span = timeSpan;
                              });
        Deliver();
        ASSERT_TRUE(reported);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(span, c.span);
    }
    // The log is not cleared between these cases, so lines from all of them can be checked here.
    EXPECT_TRUE(Logged("NO SE HA ENCONTRADO NEXT SCORE, ponemos el nuestro"));
    EXPECT_TRUE(Logged("NO SE HA ENCONTRADO nuestro SCORE, ponemos el top de los tops"));
    EXPECT_TRUE(Logged("BB. scoreDataParam 0 --> legend"));
    EXPECT_TRUE(Logged("THERE IS NOT ANY NEXT USER"));
}

// While signed out, a question about the local user is answered at once with no, and starts a
// sign-in on the side. Five questions make one attempt because the first is still unanswered when
// the other four arrive.
TEST_F(LeaderBoardMinigameTest, SignedOutQueriesStartOneSignInAtATime) {
    games_.signedIn = false;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(chooser_.IsLocalUser(std::string(Me)));
    EXPECT_EQ(games_.signIns, 1);
    games_.Deliver();  // that sign-in fails
    EXPECT_FALSE(chooser_.GetLocalUserID().has_value());
    EXPECT_EQ(games_.signIns, 2) << "once answered, the next question may try again";
    EXPECT_TRUE(Logged("D. IsLocalUser False -->  idOtherUser me"));
}

class LeaderBoardPanelTest : public LeaderBoardMinigameTest {
protected:
    // The mode is set for each panel test because outside InfiniteMode the next player panel
    // switches itself off. From a running score of 0, the window below makes rival at 500 the next
    // player.
    LeaderBoardPanelTest() {
        VFTGameManager::SetGameMode(GameMode::InfiniteMode);
        games_.windows[{Centred, Social, Daily}] = Window({{"rival", 500}, {Me, 0}});
    }

    /// The menu's best player: a picture, the default one a tiny texture of its own.
    GoogleGamesLeaderBoardTopUserUI& BestPlayerPanel() {
        auto& object = World().Scenes().PersistentScene().CreateObject("Best");
        auto& image = object.AddChild("Picture").AddComponent<engine::RawImage>();
        object.SetActive(false);
        auto& panel = object.AddComponent<GoogleGamesLeaderBoardTopUserUI>();
        panel.nextUserImage = &image;
        panel.leaderBoardID = Board;
        panel.userDefaultTexture = std::make_shared<engine::Texture>(2, 2);
        object.SetActive(true);
        return panel;
    }

    GoogleGamesLeaderBoardMinigameUI& NextPlayerPanel() {
        auto& object = World().Scenes().PersistentScene().CreateObject("NextPlayer");
        auto& info = object.AddChild("Info");
        auto& name = info.AddChild("Name").AddComponent<engine::Text>();
        auto& slider = info.AddChild("Slider").AddComponent<engine::Slider>();
        // The object is off while the panel is added and wired. Switching it on sends the first
        // query, which needs leaderBoardID to be set by then.
        object.SetActive(false);
        auto& panel = object.AddComponent<GoogleGamesLeaderBoardMinigameUI>();
        panel.userInfoPanel = &info;
        panel.nextUserName = &name;
        panel.scoreSlider = &slider;
        panel.leaderBoardID = Board;
        panel.OnUserDefeated.Add([this] { ++defeated_; });
        object.SetActive(true);
        return panel;
    }

    int defeated_ = 0;
};

// The rival's 500 is both the slider's upper end and the mark to pass. No answer is delivered
// between the posts of 510 and 520, so both are measured against that 500 and each counts. The
// slider's lower end then follows the running score to 520.
TEST_F(LeaderBoardPanelTest, PassingTheShownScoreIsADefeatOncePerScoreAboveIt) {
    auto& panel = NextPlayerPanel();
    Deliver();
    EXPECT_EQ(panel.nextUserName->GetText(), "1. Name of rival");
    EXPECT_EQ(panel.scoreSlider->MaxValue(), 500.0f);
    rules_->onScorePosted.Invoke(900, "another board");
    rules_->onScorePosted.Invoke(500, Board);
    EXPECT_EQ(defeated_, 0) << "equal is not past";
    EXPECT_EQ(panel.scoreSlider->Value(), 500.0f);
    rules_->onScorePosted.Invoke(510, Board);
    rules_->onScorePosted.Invoke(520, Board);
    EXPECT_EQ(defeated_, 2);
    EXPECT_EQ(panel.userActualScore, 520);
    EXPECT_EQ(panel.scoreSlider->MinValue(), 520.0f);
}

// The first panel is destroyed and the second switched off while their queries are still waiting,
// so the answers arrive too late for both.
TEST_F(LeaderBoardPanelTest, AnswersReachingAPanelThatIsGoneOrOffAreDropped) {
    auto& gone = NextPlayerPanel();
    World().Destroy(gone.Owner());
    Step();  // freed at the end of the frame
    auto& off = NextPlayerPanel();
    engine::Text& offName = *off.nextUserName;
    Step();
    off.Owner().SetActive(false);
    Deliver();  // must not touch the destroyed panel
    EXPECT_EQ(offName.GetText(), "");
    // A panel that is on gets the name from the same window, so the empty text above came from
    // being off and not from a lack of data.
    auto& live = NextPlayerPanel();
    Deliver();
    EXPECT_EQ(live.nextUserName->GetText(), "1. Name of rival");
}

TEST_F(LeaderBoardPanelTest, OutsideTheEndlessModeTheNextPlayerPanelSwitchesItselfOff) {
    VFTGameManager::SetGameMode(GameMode::NormalMode);
    auto& panel = NextPlayerPanel();
    EXPECT_FALSE(panel.Owner().ActiveSelf());
}

TEST_F(LeaderBoardPanelTest, SignedOutAPanelKeepsCheckingThenHides) {
    manager_->SignOut(nullptr);
    auto& panel = NextPlayerPanel();
    panel.authTries = 3;
    Runtime().AdvanceGameTime(5.0);
    EXPECT_TRUE(panel.userInfoPanel->ActiveSelf());
    Runtime().AdvanceGameTime(2.0);
    EXPECT_FALSE(panel.userInfoPanel->ActiveSelf());
    EXPECT_TRUE(Logged("GGame --> GoogleGameServicesManager.Instance --> GoogleGameServicesManager"));
}

// The profile comes first, with a picture that has no pixels yet. The profile points to its
// picture, so filling it through panel.nextUser plays the part of a finished download, which the
// panel notices within 0.6 seconds.
TEST_F(LeaderBoardPanelTest, TheBestPlayersPictureArrivesLaterOrTheDefaultTakesItsPlace) {
    games_.windows[{Top, Social, Daily}] = Window({{"champion", 800}});
    auto& panel = BestPlayerPanel();
    auto& image = *panel.nextUserImage;
    Deliver();
    ASSERT_TRUE(panel.nextUser.has_value());
    EXPECT_EQ(panel.nextUser->id, "champion");
    EXPECT_EQ(image.GetTexture(), nullptr) << "still on its way";
    panel.nextUser->picture->size = 1;
    panel.nextUser->picture->pixels = {10, 20, 30, 255};
    Runtime().AdvanceGameTime(0.6);
    ASSERT_NE(image.GetTexture(), nullptr);
    EXPECT_EQ(image.GetTexture()->GetPixel(0, 0), (engine::Color32{10, 20, 30, 255}));

    // Emptied before loading again, because pixels already held for the same player would be kept,
    // as the test of a player shown again expects. With nothing to keep, the default appears once
    // the wait is over.
    panel.nextUser->picture->pixels.clear();
    panel.LoadTopUser();
    Deliver();
    Runtime().AdvanceGameTime(6.0);
    EXPECT_EQ(image.GetTexture(), panel.userDefaultTexture) << "a picture that never comes";
}

}  // namespace

namespace {

// The cases differ in who leads when the menu shows again. For the same player the old pixels
// stay; for another the default must replace them, or champion's picture would stand for
// challenger.
TEST_F(LeaderBoardPanelTest, TheBestPlayerShownAgainKeepsTheirPictureWhileTheServiceSendsItAnew) {
    struct Case {
        const char* name;
        const char* shownAgain;  // the best player when the menu shows again
        bool keepsPicture;
    };
    for (const Case& c : {Case{"the same player", "champion", true}, Case{"another player", "challenger", false}}) {
        SCOPED_TRACE(c.name);
        games_.windows[{Top, Social, Daily}] = Window({{"champion", 800}});
        auto& panel = BestPlayerPanel();
        auto& image = *panel.nextUserImage;
        engine::SceneObject& object = panel.Owner();
        Deliver();
        ASSERT_TRUE(panel.nextUser.has_value());
        panel.nextUser->picture->size = 1;
        panel.nextUser->picture->pixels = {10, 20, 30, 255};
        Runtime().AdvanceGameTime(0.6);

        // A run in between: the menu hides, then shows again and asks for the best player anew;
        // this time the picture does not come.
        object.SetActive(false);
        games_.windows[{Top, Social, Daily}] = Window({{c.shownAgain, 900}});
        object.SetActive(true);
        Deliver();
        // Six seconds outlast the wait for a picture, so what is shown now is the final choice and
        // not a passing state.
        Runtime().AdvanceGameTime(6.0);
        ASSERT_TRUE(panel.nextUser.has_value());
        EXPECT_EQ(panel.nextUser->id, c.shownAgain);
        ASSERT_NE(image.GetTexture(), nullptr);
        if (c.keepsPicture) {
            EXPECT_EQ(image.GetTexture()->GetPixel(0, 0), (engine::Color32{10, 20, 30, 255}));
        } else {
            EXPECT_EQ(image.GetTexture(), panel.userDefaultTexture) << "another player's picture is not theirs";
        }
        World().Destroy(object);
        Step();
    }
}

}  // namespace
