/*
 * Runs the analytics facade on its file backend: a test stores preferences, starts the facade,
 * fires events and reads the records back. One event can reach the services in different forms, as
 * named parameters in the "platform" and "events" files and as ids, values or progression steps in
 * the "design" file. Preferences that shape "game_start" must be stored before StartFacade,
 * because that event goes out during the start. Counters of used items and the screen names are
 * static, while play time and the first-referral mark are kept in the preferences. Clocks are
 * moved by hand, so times come out exact.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "game/services/analytics/AnalyticsServices.h"
#include "tests/game/services/analytics/AnalyticsTest.h"

namespace analytics_test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(AnalyticsTest, TheFirstStartCountsOneEntryAndReportsLivesAsAWholeNumberToTheEventsService) {
    StartFacade();
    const auto starts = Events("game_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(ParamNames(starts[0]), (Strings{"levelIndex", "AssetBundleLevelVersion", "TIMES_ENTERED", "GamePlayHours",
                                              "InstalledHours", "PULivesQuantity"}));
    // Nothing was stored before, so the first entry counts as 1, and the same 1 is kept under "TE"
    // for the next start to count on from.
    EXPECT_EQ(Param(starts[0], "TIMES_ENTERED")["value"], 1);
    EXPECT_EQ(Param(starts[0], "AssetBundleLevelVersion")["value"], -1);
    EXPECT_EQ(Param(starts[0], "InstalledHours")["value"], "0");
    EXPECT_EQ(World().Prefs().GetInt("TE"), 1);
    // The events service takes 3 lives as the integer 3.
    const Json event = Records("events").front();
    EXPECT_EQ(event["event"], "game_start");
    EXPECT_EQ(Param(event, "PULivesQuantity")["type"], "int");
    EXPECT_EQ(Param(event, "PULivesQuantity")["value"], 3);
}

/// A decimal separator of another language, for the C++ and the C locale alike.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(AnalyticsTest, PlayHoursAreWrittenWithAPointWhateverTheLocale) {
    World().Prefs().SetString("GPTS", "5400");  // 90 minutes played before
    // The locale owns the facet and deletes it. A locale built this way has no name, so the C
    // locale is not reliably changed with it and is set separately below.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string cLocale = std::setlocale(LC_ALL, nullptr);
    // Where this locale is missing, setlocale returns null and changes nothing, so there the test
    // covers the C++ locale alone.
    std::setlocale(LC_ALL, "es_ES.UTF-8");  // where installed
    StartFacade();
    // Both locales are put back before the checks, so that neither the JSON reading below nor
    // later tests run with a comma.
    std::locale::global(before);
    std::setlocale(LC_ALL, cLocale.c_str());
    const Json event = Records("events").front();
    EXPECT_EQ(Param(event, "GamePlayHours")["type"], "text");
    // 5400 / 3600 = 1.5 hours; a number formatted through the locale would read "1,5".
    EXPECT_EQ(Param(event, "GamePlayHours")["value"], "1.5");
}

TEST_F(AnalyticsTest, StoredPlayTimesThatDoNotReadFallBackToTheirDefaults) {
    World().Prefs().SetString("GPTS", "lots");
    // Begins with digits on purpose: a reader that stops at the first bad character would accept
    // 12, but the whole text has to be a number.
    World().Prefs().SetString("GPTIT", "12x");
    StartFacade();
    const Json start = Events("game_start").front();
    EXPECT_EQ(Param(start, "GamePlayHours")["value"], "0");
    EXPECT_EQ(Param(start, "InstalledHours")["value"], "0");
}

struct ModeCase {
    GameMode mode;
    // The event name expected in the platform file, with the mode as a prefix except in normal
    // mode.
    const char* sent;
    // The stage expected in the design file's progression record.
    const char* stage;
};

class AnalyticsModeTest : public AnalyticsTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(AnalyticsModeTest, ALevelStartCarriesTheModeInItsNameAndItsProgressionStage) {
    World().Prefs().SetInt("AL", 12);
    World().Prefs().SetInt("ALCha", 3);
    StartFacade();
    VFTGameManager::SetGameMode(GetParam().mode);
    Facade().EventStarLevel();
    const auto starts = Events(GetParam().sent);
    ASSERT_EQ(starts.size(), 1u);
    const Json progression = Records("design").back();
    EXPECT_EQ(progression["progression"], "start");
    EXPECT_EQ(progression["stage"], GetParam().stage);
    // Asked after the mode is set, so the expected level is the one that belongs to the mode under
    // test.
    EXPECT_EQ(progression["level"], std::to_string(VFTGameManager::ActualLevel()));
    // A start carries no score; the record of a completed level does.
    EXPECT_FALSE(progression.contains("score"));
}

INSTANTIATE_TEST_SUITE_P(Modes, AnalyticsModeTest,
                         testing::Values(ModeCase{GameMode::NormalMode, "level_start", "Normal"},
                                         ModeCase{GameMode::ChallengeMode, "ChallengeMode_level_start", "Challenge"},
                                         ModeCase{GameMode::InfiniteMode, "InfiniteMode_level_start", "Infinite"},
                                         ModeCase{GameMode::ChildMode, "ChildMode_level_start", "Child"}));

TEST_F(AnalyticsTest, LivesUsedInALostLevelCountOnUntilItIsWon) {
    StartFacade();
    // Three lives are used before the loss, which reports 3 and keeps the count. One more makes 4
    // for the win, and the star used before the loss is still reported there as 1.
    for (int i = 0; i < 3; ++i) VFTAnalytics::AddLivesUsedInActualLevel();
    VFTAnalytics::AddStarsUSedInActualLevel();
    Facade().EventFailLevel();
    VFTAnalytics::AddLivesUsedInActualLevel();
    Facade().EventFinishLevel();

    const Json fail = Events("level_fail").front();
    EXPECT_EQ(ParamNames(fail), (Strings{"levelIndex", "AssetBundleLevelVersion", "PULivesUsed", "PUStarUsed",
                                         "PUGlassesUsed", "PUStarsQuantity", "PUGlassesQuantity", "TimeToSpin"}));
    EXPECT_EQ(Param(fail, "PULivesUsed")["value"], 3);
    const Json complete = Events("level_complete").front();
    EXPECT_EQ(Param(complete, "PULivesUsed")["value"], 4);
    EXPECT_EQ(Param(complete, "PUStarUsed")["value"], 1);
    const Json progression = Records("design").back();
    EXPECT_EQ(progression["progression"], "complete");
    EXPECT_EQ(progression["score"], 4);
    // The win clears the counters, so the next level starts from 0.
    EXPECT_EQ(VFTAnalytics::LivesUsedInActualLevel(), 0);
    EXPECT_EQ(VFTAnalytics::StarsUsedInActualLevel(), 0);
}

TEST_F(AnalyticsTest, WithRecordingOffOnlyTheProgressionEventGoesOut) {
    StartFacade();
    Facade().DisableRecordingAnalytics();
    // Starting the facade may already have written design records, so the test compares with this
    // count and not with zero.
    const std::size_t designBefore = Records("design").size();
    Facade().EventFinishLevel();
    VFTAnalytics::LogEvent("PlayButton");
    EXPECT_TRUE(Events("level_complete").empty());
    EXPECT_TRUE(Events("PlayButton").empty());
    const auto design = Records("design");
    // Exactly one more record: the progression step passes, while the design events of
    // "level_complete" and "PlayButton" are held back with their platform records.
    ASSERT_EQ(design.size(), designBefore + 1);
    EXPECT_EQ(design.back()["progression"], "complete");
}

TEST_F(AnalyticsTest, DesignEventsCarryTheLevelAndEachParameterAsAValueOrInTheirId) {
    World().Prefs().SetInt("AL", 7);
    StartFacade();
    challenge_ = ChallengeAnalytics{"weekend", 1, 2, "Ads", 0};
    // Marks where the records of this event begin, past those written during the start.
    const std::size_t before = Records("design").size();
    Facade().EventShowChallengeInfo();
    const auto design = Records("design");
    Strings ids;
    for (std::size_t i = before; i < design.size(); ++i) ids.push_back(design[i]["design"]);
    EXPECT_EQ(ids, (Strings{"ChallengeShowInfo:7:levelIndex", "ChallengeShowInfo:7:AssetBundleLevelVersion",
                            "ChallengeShowInfo:7:challengeID:weekend", "ChallengeShowInfo:7:CanPlay",
                            "ChallengeShowInfo:7:showTimes", "ChallengeShowInfo:7:MonetizationType:Ads"}));
    // An id is built from event, level and parameter name. A number travels as the value, so
    // levelIndex gives 7.0 here. A text becomes a fourth part of the id, as "weekend" does, and
    // that record has no value.
    EXPECT_EQ(design[before]["value"], 7.0);
    EXPECT_FALSE(design[before + 2].contains("value"));
}

TEST_F(AnalyticsTest, WithoutAChallengeItsParametersTakeTheirDefaults) {
    StartFacade();
    // challenge_ is left unset, so the facade's callback returns an empty optional and the
    // parameters fall back: the text to "" and the numbers to -10.
    Facade().EventShowChallengeInfo();
    Facade().EventChallengeComplete();
    const Json info = Events("ChallengeShowInfo").front();
    EXPECT_EQ(Param(info, "challengeID")["value"], "");
    EXPECT_EQ(Param(info, "CanPlay")["value"], -10);
    EXPECT_EQ(Param(info, "showTimes")["value"], -10);
    EXPECT_EQ(Param(Events("ChallengeComplete").front(), "OpenPrizeMonetizationType")["value"], -10.0);
}

TEST_F(AnalyticsTest, TwoStretchesOfPlayAddUpAndTimeInTheBackgroundNeverCounts) {
    StartFacade();
    Runtime().AdvanceRealTime(10);
    // Pausing stores the stretch so far, 10 s. The 100 s until the return are left out and the
    // second stretch adds 20, which makes 30.
    World().SetAppPaused(true);
    Runtime().AdvanceRealTime(100);  // in the background
    World().SetAppPaused(false);
    Runtime().AdvanceRealTime(20);
    World().SetAppPaused(true);
    EXPECT_EQ(World().Prefs().GetString("GPTS"), "30");
    Runtime().AdvanceRealTime(50);  // quit from the background
    // The second pause has already stored its stretch, so quitting from the background must add
    // neither those 20 s again nor the 50 s since.
    World().Quit();
    EXPECT_EQ(World().Prefs().GetString("GPTS"), "30");
    EXPECT_EQ(Events("background").size(), 2u);
    EXPECT_EQ(Events("foreground").size(), 1u);
    EXPECT_EQ(Events("level_quit").size(), 1u);
}

TEST_F(AnalyticsTest, SettingTheClockBackNeverTakesPlayTimeAway) {
    StartFacade();
    Runtime().AdvanceRealTime(60);
    // Two hours back on the wall clock, far more than the 60 s played; the stored total must still
    // be 60.
    Runtime().AdvanceClock(-7200);
    World().SetAppPaused(true);
    EXPECT_EQ(World().Prefs().GetString("GPTS"), "60");
}

TEST_F(AnalyticsTest, TheFirstReferralOfAnInstallationIsFirstAndEveryLaterOneOther) {
    StartFacade();
    Facade().EventReferral("https://vantorflick.example/invite?from=a1&c=2");
    Facade().EventReferral("https://vantorflick.example/again");
    // An empty link leaves no record, so three calls give one first and one other referral.
    Facade().EventReferral("");
    const auto first = Events("referralFirst");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(ParamNames(first[0]), (Strings{"URL", "from", "c"}));
    EXPECT_EQ(Param(first[0], "from")["value"], "a1");
    const auto other = Events("referralOther");
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(ParamNames(other[0]), (Strings{"URL"}));
    // The mark is kept in the preferences, so a later start still knows that the first referral is
    // spent.
    EXPECT_EQ(World().Prefs().GetInt("RU1221"), 1);
}

TEST_F(AnalyticsTest, TextsAreWrittenAsJsonWhateverTheyHold) {
    StartFacade();
    // An unescaped line break would split the record over two lines of the file, and \xff is not
    // valid UTF-8, which the JSON parser rejects.
    Facade().LogEvent("odd \"name\"\nwith a break", {{"ID", std::string("\x01tab\t\xff")}});
    const auto records = Records("platform");  // every line parses
    EXPECT_EQ(records.back()["event"], "odd \"name\"\nwith a break");
}

TEST_F(AnalyticsTest, ScreensReportTheirNamesAndTheScreenLeftBehind) {
    StartFacade();
    VFTAnalytics::SetActualScreenName("UI_MainMenu");
    // The second name pushes the first into the place of the previous screen.
    VFTAnalytics::SetActualScreenName("UI_Store");
    Facade().EventSpinRoulette();
    const Json spin = Events("SpinRoulette").front();
    EXPECT_EQ(Param(spin, "ScreenVisit")["value"], "UI_Store");
    EXPECT_EQ(Param(spin, "PreviousScreenVisit")["value"], "UI_MainMenu");
}

}  // namespace
}  // namespace analytics_test
