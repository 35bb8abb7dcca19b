/*
 * Drives the rotating offer through waiting and live phases by moving a wall clock, with one timer
 * for each phase. SetCsv gives the table of offers; the end of the waiting timer calls
 * StopWaiting, the end of the live one StartWaiting. Index, phase, show counts and the table
 * itself are kept in the preferences, so destroying the offer's object and calling Build again
 * stands for a restart of the game. The last test covers bringing the offer to the front from
 * another scene.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/VFTGameManager.h"
#include "game/store/FindOneTimeOfferAndModifyOrderInLayer.h"
#include "game/store/OneTimeOffer.h"
#include "game/store/OneTimeOfferRow.h"
#include "tests/support/WorldTest.h"

namespace {

constexpr double Hour = 3600.0;

/// The menu's offer as the scene authors it: the two timers (outside the offer's root, so the
/// waiting one runs while the offer is hidden), the offer pack with four content entries, and
/// the ends of the two timers wired to the ends of the wait and of the live offer.
class OneTimeOfferTest : public testing_support::WorldTest {
protected:
    // With initInStart false the offer gets its table from SetCsv or Init; with true it takes up
    // the table stored by an earlier run.
    void Build(bool initInStart = false) {
        LoadScene("Menu", [&](engine::Scene& scene) {
            auto& holder = scene.CreateObject("Offer");
            holder.AddComponent<engine::Canvas>();
            holder.AddComponent<engine::CanvasGroup>();
            parent_ = &holder.AddChild("Card");
            auto& left = holder.AddChild("TimeLeft").AddComponent<UITimer>();
            auto& wait = holder.AddChild("Wait").AddComponent<UITimer>();
            offer_ = &holder.AddComponent<OneTimeOffer>();
            offer_->initInStart = initInStart;
            offer_->timerTimeLeft = &left;
            offer_->timerWaitForNextOffer = &wait;
            offer_->parent = parent_;
            // One entry for each of the four amounts in a table row, which are matched by
            // position: A's 1,2,0,1 puts 2 in the second entry.
            pack_.packageableObjects.assign(4, PackageableObjects{});
            offer_->purchasablePack = &pack_;
            offer_->onGotOneTimeOffer.Add([this] { events_.push_back("live " + OneTimeOffer::ActualOfferID()); });
            offer_->onWaitForOneTimeOffer.Add([this] { events_.push_back("wait " + OneTimeOffer::ActualOfferID()); });
            left.timeOver.Add([this] { offer_->StartWaiting(); });
            wait.timeOver.Add([this] { offer_->StopWaiting(); });
        });
        Step();
    }
    // A key that was never written gives -99, which no test expects, so it cannot pass for a
    // stored 0.
    int Pref(const std::string& key) { return World().Prefs().GetInt(key, -99); }
    void Wait(double seconds) {
        Runtime().WallClock().AdvanceSeconds(seconds);
        Step(2);
    }
    bool Live() { return parent_->ActiveSelf() && OneTimeOffer::IsLive(); }
    double LiveLeft() { return offer_->timerTimeLeft->SecondsLeft(); }
    double WaitLeft() { return offer_->timerWaitForNextOffer->SecondsLeft(); }

    OneTimeOffer* offer_ = nullptr;
    engine::SceneObject* parent_ = nullptr;
    ORBPurchasablePack pack_;
    std::vector<std::string> events_;
};

// After the ID come four content amounts; the seventh field is the hours live, the eighth the
// hours waited beforehand and the last the number of times the offer may go live. A waits 48
// hours, lives 24 and is shown once; B waits 24, lives 12 and its -1 sets no limit that the tests
// reach.
constexpr const char* TwoOffers = "A,1,2,0,1,0,24,48,x,1;B,3,0,0,0,0,12,24,y,-1";

TEST_F(OneTimeOfferTest, TwoOffersCycleOverTheirHoursAndAnOfferShownOnceIsPassedOver) {
    Build();
    offer_->SetCsv(TwoOffers);
    // A fresh installation waits 48 hours for A.
    EXPECT_FALSE(parent_->ActiveSelf());
    EXPECT_EQ(OneTimeOffer::ActualOfferID(), "A");
    EXPECT_EQ(offer_->timerWaitForNextOffer->TimerKey(), "AnextT");
    EXPECT_NEAR(WaitLeft(), 48 * Hour, 1.0);
    EXPECT_EQ(pack_.data, "A");
    EXPECT_EQ(pack_.packageableObjects[0].quantity, 1.0f);
    EXPECT_EQ(pack_.packageableObjects[1].quantity, 2.0f);
    EXPECT_EQ(pack_.packageableObjects[3].quantity, 1.0f);

    Wait(48 * Hour + 1);
    EXPECT_TRUE(Live());
    EXPECT_EQ(Pref("ASHOWT"), 1);
    EXPECT_EQ(offer_->timerTimeLeft->TimerKey(), "A");
    EXPECT_NEAR(LiveLeft(), 24 * Hour, 2.0);

    // A's time is over: index and phase are written in the same frame, and B is waited for.
    Wait(24 * Hour + 1);
    EXPECT_FALSE(parent_->ActiveSelf());
    EXPECT_EQ(Pref("OTOIndex"), 1);
    EXPECT_EQ(Pref("WNOID"), 1);
    EXPECT_EQ(OneTimeOffer::ActualOfferID(), "B");
    EXPECT_NEAR(WaitLeft(), 24 * Hour, 2.0);
    EXPECT_EQ(pack_.packageableObjects[0].quantity, 3.0f);

    Wait(24 * Hour + 1);
    EXPECT_TRUE(Live());
    EXPECT_NEAR(LiveLeft(), 12 * Hour, 2.0);
    Wait(12 * Hour + 1);
    // A has been shown its once: B comes round again.
    EXPECT_EQ(OneTimeOffer::ActualOfferID(), "B");
    // The index stays at 1: A's count of 1 equals its limit, so the search passes over it and ends
    // at B again.
    EXPECT_EQ(Pref("OTOIndex"), 1);
    Wait(24 * Hour + 1);
    EXPECT_TRUE(Live());
    EXPECT_EQ(Pref("BSHOWT"), 2);
    EXPECT_EQ(events_, (std::vector<std::string>{"wait A", "live A", "wait B", "live B", "wait B", "live B"}));
}

TEST_F(OneTimeOfferTest, AQuitRightAfterTheOfferEndsNeitherSkipsTheNextWaitNorLosesItsCount) {
    Build();
    offer_->SetCsv(TwoOffers);
    Wait(48 * Hour + 1);
    ASSERT_TRUE(Live());
    // Called directly, with no frame before the next checks: index and phase must both be stored
    // by the time this returns. If one were missing, the restart below could pick the wrong offer
    // or skip the 24 hours.
    offer_->StartWaiting();
    // The game stops in this very frame: what is stored already says the next offer is waited for.
    EXPECT_EQ(Pref("OTOIndex"), 1);
    EXPECT_EQ(Pref("WNOID"), 1);
    World().Destroy(offer_->Owner());
    Step();
    Build();
    offer_->SetCsv(TwoOffers);
    EXPECT_FALSE(parent_->ActiveSelf());
    EXPECT_EQ(OneTimeOffer::ActualOfferID(), "B");
    EXPECT_NEAR(WaitLeft(), 24 * Hour, 2.0);
}

TEST_F(OneTimeOfferTest, ALiveOfferAtItsLimitStaysLiveAcrossARestartUntilItsTimeIsOver) {
    Build();
    offer_->SetCsv(TwoOffers);
    Wait(48 * Hour + 1);
    ASSERT_TRUE(Live());
    World().Destroy(offer_->Owner());
    Step();
    Build();
    // The limit decides about going live again, not about an offer whose time still runs; the
    // restart must not raise the count either.
    offer_->SetCsv(TwoOffers);
    EXPECT_TRUE(Live()) << "A has gone live its once, and is still live";
    EXPECT_EQ(OneTimeOffer::ActualOfferID(), "A");
    EXPECT_EQ(Pref("ASHOWT"), 1);

    // Closed while A ran out: at the next start B waits its 24 hours.
    World().Destroy(offer_->Owner());
    Step();
    // Moves the clock while no offer exists, so A's end is noticed at the next start and B gets
    // its full 24 hours from there.
    Runtime().WallClock().AdvanceSeconds(24 * Hour + 1);
    Build();
    offer_->SetCsv(TwoOffers);
    Step(2);
    EXPECT_FALSE(parent_->ActiveSelf());
    EXPECT_EQ(OneTimeOffer::ActualOfferID(), "B");
    EXPECT_EQ(Pref("WNOID"), 1);
    EXPECT_NEAR(WaitLeft(), 24 * Hour, 2.0);
}

TEST_F(OneTimeOfferTest, TheStoredIndexIsReadSafely) {
    struct Case {
        const char* what;
        int stored;
        const char* expected;
        int storedAfter;
    };
    const Case cases[] = {
        {"past the end of a shorter table", 5, "A", 0},
        {"negative", -3, "A", 0},
        {"inside", 1, "B", 1},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World().Prefs().SetInt("OTOIndex", c.stored);
        // Init chooses again even for the same table, where SetCsv would do nothing. Two rows
        // allow the indexes 0 and 1; 5 and -3 are both replaced by 0, in the store too.
        offer_->Init(TwoOffers);
        EXPECT_EQ(OneTimeOffer::ActualOfferID(), c.expected);
        EXPECT_EQ(Pref("OTOIndex"), c.storedAfter);
    }
}

TEST_F(OneTimeOfferTest, TheSameTableAgainChangesNothingAndADifferentOneChoosesAgain) {
    Build();
    offer_->SetCsv(TwoOffers);
    EXPECT_EQ(World().Prefs().GetString("OTOIndexCSVOTO"), TwoOffers);
    offer_->SetCsv(TwoOffers);
    EXPECT_EQ(events_.size(), 1u);
    // Changed without telling the offer: a different table has to read the stored index, which
    // picks the second row, D.
    World().Prefs().SetInt("OTOIndex", 1);
    offer_->SetCsv("C,1,1,1,1,0,6,6,z,2;D,1,1,1,1,0,6,6,z,2");
    EXPECT_EQ(OneTimeOffer::ActualOfferID(), "D") << "from the stored index";
    EXPECT_EQ(events_.size(), 2u);

    // The kept table comes back at the next start.
    World().Destroy(offer_->Owner());
    Step();
    Build(/*initInStart=*/true);
    EXPECT_EQ(offer_->Csv(), "C,1,1,1,1,0,6,6,z,2;D,1,1,1,1,0,6,6,z,2");
    EXPECT_EQ(OneTimeOffer::ActualOfferID(), "D");
}

TEST_F(OneTimeOfferTest, BadRowsArePassedOverWithOneLogLineEach) {
    struct Case {
        const char* what;
        const char* row;
        const char* logged;  ///< the start of the one error line
    };
    // Each row is bad in one way and is placed first, ahead of a good B. -2147483648 is refused
    // although it fits 32 bits, while 4294967296 does not fit.
    const Case cases[] = {
        {"nine fields", "A,1,2,0,1,0,24,48,x", "La promoción A,1,2,0,1,0,24,48,x no tiene 10 parámetros "},
        {"a number that does not parse", "A,1,2,zero,1,0,24,48,x,1", "otto row was null 0"},
        {"the parse marker", "A,1,2,-2147483648,1,0,24,48,x,1", "otto row was null 0"},
        {"a number past 32 bits", "A,1,2,0,1,0,24,4294967296,x,1", "otto row was null 0"},
        {"an empty ID", ",1,2,0,1,0,24,48,x,1", "otto row was null 0"},
        {"an ID that is the level's key", "AL,1,2,0,1,0,24,48,x,1", "otto row was null 0"},
        {"an ID with a control character", "A\x01,1,2,0,1,0,24,48,x,1", "otto row was null 0"},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from 0 makes the search meet the bad row first, wherever the case before left
        // the index.
        World().Prefs().SetInt("OTOIndex", 0);
        const std::size_t before = Log().Entries().size();
        offer_->Init(std::string(c.row) + ";B,3,0,0,0,0,12,24,y,-1");
        EXPECT_EQ(OneTimeOffer::ActualOfferID(), "B");
        int errors = 0;
        const auto entries = Log().Entries();
        for (std::size_t i = before; i < entries.size(); ++i) {
            const auto& entry = entries[i];
            if (entry.level != engine::LogLevel::Error) continue;
            ++errors;
            EXPECT_EQ(entry.message.rfind(c.logged, 0), 0u) << entry.message;
        }
        EXPECT_EQ(errors, 1);
    }
}

TEST_F(OneTimeOfferTest, LongHoursAreHeldAtTheLongestWaitAndATableWithoutALiveOfferHidesIt) {
    // 2147483647 hours are more than 7 trillion seconds, far beyond a 32-bit count, so the time is
    // held at the limit; the wait of -5 hours becomes 0.
    const auto row = OneTimeOfferRow::CreateRow("A,0,0,0,0,0,2147483647,-5,x,1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->SecondsLeft(), OneTimeOfferRow::MAX_TIMER_SECONDS);
    EXPECT_EQ(row->SecondsWaitForNext(), 0);

    Build();
    // Z has used its 3 showings, and the other two rows, one empty and one of a single field, are
    // not offers: nothing is left to choose.
    World().Prefs().SetInt("ZSHOWT", 3);
    offer_->SetCsv("Z,1,1,1,1,0,6,6,z,3;;bad");
    EXPECT_FALSE(parent_->ActiveSelf());
    EXPECT_TRUE(events_.empty()) << "neither event for a table with no offer to show";
    EXPECT_FALSE(offer_->ActualOffer());
}

TEST_F(OneTimeOfferTest, TheOfferIsBroughtToTheFrontAndKeptClickableByOneRoutineAtATime) {
    Build();
    FindOneTimeOfferAndModifyOrderInLayer* made = nullptr;
    LoadScene("Game", [&](engine::Scene& scene) {
        made = &scene.CreateObject("Front").AddComponent<FindOneTimeOfferAndModifyOrderInLayer>();
    });
    Step();
    auto& front = *made;
    auto* group = offer_->Owner().GetComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    front.ModifyOneTimeOfferOrderInLayer(300);
    EXPECT_EQ(offer_->Owner().GetComponent<engine::Canvas>()->SortingOrder(), 300);
    front.ModifyOneTimeOfferOrderInLayer(400);  // the first keeping stops
    Step(3);
    EXPECT_TRUE(group->Interactable());
    group->SetInteractable(false);
    // 3 + 99 = 102 frames since the call, more than the hundred of one round; the routine still
    // runs because it found the group locked again. The five frames after that make 104 since the
    // lock, past the renewed hundred.
    Step(99);
    EXPECT_TRUE(front.KeepingClickable()) << "found locked: a hundred frames more";
    Step(5);
    EXPECT_FALSE(front.KeepingClickable());
}

}  // namespace
