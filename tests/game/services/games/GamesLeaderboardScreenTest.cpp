/*
 * Checks how the leaderboard screen turns the answers of a scripted games service into its three
 * rows. The fixture signs in, builds the screen while it is hidden and asks for a board; showing
 * the screen then sends the first requests. Answers wait in the service until Deliver hands them
 * over, which lets a test change filters, or the order of the answers, in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/services/games/GamesLeaderboardScreen.h"
#include "game/services/games/GoogleGameServicesManager.h"
#include "tests/support/ScriptedGamesService.h"
#include "tests/support/WorldTest.h"

namespace {

using testing_support::Board;
using testing_support::Me;
using testing_support::Window;

constexpr engine::Color Plain{0.1f, 0.1f, 0.1f, 1.0f};
constexpr engine::Color Highlight{0.9f, 0.7f, 0.0f, 1.0f};

class GamesLeaderboardScreenTest : public testing_support::WorldTest {
protected:
    GamesLeaderboardScreenTest() {
        auto& systems = World().Scenes().PersistentScene().CreateObject("GameSystems");
        auto& manager = systems.AddComponent<GoogleGameServicesManager>();
        manager.client = &games_;
        Step();
        // Reports a successful sign-in straight to the manager, after a frame in which it could
        // start, so no prompt is needed.
        manager.AuthCallBack(true);

        auto& object = World().Scenes().PersistentScene().CreateObject("Leaderboards");
        // Hidden while its fields are filled, so that the screen does not load with half of its
        // set-up.
        object.SetActive(false);
        screen_ = &object.AddComponent<GamesLeaderboardScreen>();
        // The wanted board stands second, so opening on index 1 shows that the request was
        // followed and not the default of 0.
        screen_->leaderboardIDs = {"other", Board};
        screen_->rowColor = Plain;
        screen_->playerRowColor = Highlight;
        screen_->signedOutNotice = &object.AddChild("SignedOut");
        for (int i = 0; i < 3; ++i) {
            auto& row = object.AddChild("Row" + std::to_string(i));
            screen_->rows.push_back({&row, &row.AddComponent<engine::Image>(),
                                     &row.AddChild("Rank").AddComponent<engine::Text>(),
                                     &row.AddChild("Picture").AddComponent<engine::RawImage>(),
                                     &row.AddChild("Name").AddComponent<engine::Text>(),
                                     &row.AddChild("Score").AddComponent<engine::Text>()});
        }
        GamesLeaderboardScreen::RequestBoard(Board);
    }

    void Open() {
        screen_->Owner().SetActive(true);
        // Takes several rounds, because an answer can lead to a further request that is answered
        // in a later round.
        for (int round = 0; round < 5; ++round) games_.Deliver();
    }
    std::string Row(int i) {
        const auto& row = screen_->rows[static_cast<std::size_t>(i)];
        // A hidden row reads as "-", whatever text it still holds from before.
        if (!row.object->ActiveSelf()) return "-";
        return row.rank->GetText() + " " + row.name->GetText() + " " + row.score->GetText();
    }

    testing_support::ScriptedGames games_;
    GamesLeaderboardScreen* screen_ = nullptr;
};

TEST_F(GamesLeaderboardScreenTest, APlayerBelowTheListTakesItsLastRowHighlighted) {
    // Four scores meet three rows. The player is not among them, so the own entry takes the third
    // row and c, who is third, gives way together with d.
    games_.windows[{LeaderboardStart::TopScores, LeaderboardCollection::Public, LeaderboardTimeSpan::Daily}] =
        Window({{"a", 900}, {"b", 800}, {"c", 700}, {"d", 600}});
    LeaderboardScores own = Window({{Me, 50}});
    // Set by hand to 12, so that the row has to show the rank from the service and not its place
    // on the screen.
    own.scores[0].rank = 12;
    games_.windows[{LeaderboardStart::PlayerCentered, LeaderboardCollection::Public, LeaderboardTimeSpan::Daily}] = own;
    Open();
    EXPECT_EQ(screen_->Board(), 1) << "opened on the board asked for";
    EXPECT_EQ(Row(0), "1 Name of a 900");
    EXPECT_EQ(Row(1), "2 Name of b 800");
    EXPECT_EQ(Row(2), "12 Name of me 50");
    EXPECT_EQ(screen_->rows[2].background->GetColor(), Highlight);
    EXPECT_EQ(screen_->rows[0].background->GetColor(), Plain);
    EXPECT_FALSE(screen_->signedOutNotice->ActiveSelf());
}

TEST_F(GamesLeaderboardScreenTest, AnAnswerToAnEarlierChoiceIsDropped) {
    games_.windows[{LeaderboardStart::TopScores, LeaderboardCollection::Public, LeaderboardTimeSpan::Daily}] =
        Window({{"today", 100}});
    games_.windows[{LeaderboardStart::TopScores, LeaderboardCollection::Social, LeaderboardTimeSpan::Weekly}] =
        Window({{"friend", 300}, {Me, 200}});
    screen_->Owner().SetActive(true);  // today's answer is still on its way
    screen_->SelectSpan(LeaderboardTimeSpan::Weekly);
    screen_->SelectCollection(LeaderboardCollection::Social);
    // The answers come back newest first: today's, the oldest, arrives last.
    std::reverse(games_.answers.begin(), games_.answers.end());
    for (int round = 0; round < 5; ++round) games_.Deliver();
    // Had the late answer been used, this row would read "1 Name of today 100".
    EXPECT_EQ(Row(0), "1 Name of friend 300");
    EXPECT_EQ(Row(1), "2 Name of me 200");
    // The chosen list has two scores, so the third row is hidden. The player is already in the
    // list and is highlighted in place.
    EXPECT_EQ(Row(2), "-");
    EXPECT_EQ(screen_->rows[1].background->GetColor(), Highlight);
}

TEST_F(GamesLeaderboardScreenTest, SignedOutTheScreenSaysSoAndListsNobody) {
    GoogleGameServicesManager::Instance()->SignOut(nullptr);
    Open();
    EXPECT_TRUE(screen_->signedOutNotice->ActiveSelf());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Row(i), "-");
    // The screen checks the sign-in before it asks, so the service receives no request at all.
    EXPECT_TRUE(games_.asked.empty());
}

}  // namespace
