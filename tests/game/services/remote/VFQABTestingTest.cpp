/*
 * Exercises the switches that VFQABTesting answers from remote configuration: ads, banners,
 * minigames, notifications, rewards and clean mode. A test either serves a JSON document and reads
 * the switches after the fetch, or hands a value straight to one of the Check functions. A restart
 * swaps in new services that cannot fetch, so what answers afterwards is the stored preferences or
 * the registered defaults. The current level and endless mode, set through the fixture, are the
 * second input to many answers. Results are judged by return value, by the keys left in the
 * preference store and by the log text.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/services/remote/LocalRemoteConfig.h"
#include "game/services/remote/VFQABTesting.h"
#include "tests/game/services/remote/RemoteFixture.h"

namespace {

using remote_testing::RemoteTest;

class VFQABTestingTest : public RemoteTest {
protected:
    /// Serves `config` as the remote switches, registers the defaults and lets the fetch arrive.
    void Serve(const std::string& config) {
        // The argument is pasted in as raw JSON, so it must be a complete object: {"showAds": 0}
        // becomes {"config": {"showAds": 0}}.
        WriteDocument("{\"config\": " + config + "}");
        VFQABTesting::Init();
        // ASSERT_TRUE returns from Serve alone, so after a failed fetch the calling test still
        // runs on with whatever values it had.
        ASSERT_TRUE(WaitForFetch());
    }
    /// What a new start of the game sees: fresh services, the saved game, nothing fetched yet.
    void Restart() {
        // The source is replaced before its address is set, so that the address goes to the new
        // one, and Init comes last to work with both new services. The preferences are not
        // touched, which is what carries values over a restart.
        World().SetService(std::make_unique<RemoteDocumentSource>(World()));
        Source().SetAddress(DocumentPath() + ".unreachable");
        World().SetService<RemoteConfigService>(std::make_unique<LocalRemoteConfig>(World()));
        VFQABTesting::Init();
    }
    engine::PreferenceStore& Prefs() { return World().Prefs(); }
};

TEST_F(VFQABTestingTest, DefaultsAnswerBeforeAnyFetch) {
    Restart();
    // Level 30 is the lowest at which the default banner switch shows a banner; at 29 the
    // ShowBannerLevel check would fail.
    SetNormalLevel(30);
    EXPECT_TRUE(VFQABTesting::ShowAds());
    EXPECT_TRUE(VFQABTesting::ShowNoMoreLivesAds());
    EXPECT_TRUE(VFQABTesting::ShowMinigames());
    EXPECT_TRUE(VFQABTesting::ShowBannerLevel());
    EXPECT_TRUE(VFQABTesting::ShowNotifications(false));
    EXPECT_EQ(VFQABTesting::X2RouletteEnable(), 1);
    EXPECT_EQ(VFQABTesting::InmortalUntilLevel(), 1);
    EXPECT_EQ(VFQABTesting::RewardMainMenu(), VFQABTesting::REWARD_ROULETTE);
    EXPECT_EQ(VFQABTesting::CleanMode(), VFQABTesting::CLEAN_MODE_NO_CLEAN);
    // Filters 7, 8 and 9 each let places 2 to 6 through, so the default filter can be none of
    // them.
    for (int place = 1; place <= 7; ++place) EXPECT_FALSE(VFQABTesting::ShowFullAd(place)) << place;
    SetNormalLevel(1);
    EXPECT_FALSE(VFQABTesting::ShowNoMoreLivesAds()) << "the default \"1\" spares level 1";
}

// Init starts a fetch without dropping the values already held. The answer is 5 after the first
// document, still 5 while the second is on its way, and 8 once it has arrived.
TEST_F(VFQABTestingTest, AFetchedChangeTakesEffectAtTheNextRead) {
    Serve(R"({"inmortalUntilLevel": 5})");
    EXPECT_EQ(VFQABTesting::InmortalUntilLevel(), 5);
    WriteDocument(R"({"config": {"inmortalUntilLevel": 8}})");
    VFQABTesting::Init();
    EXPECT_EQ(VFQABTesting::InmortalUntilLevel(), 5);
    ASSERT_TRUE(WaitForFetch());
    EXPECT_EQ(VFQABTesting::InmortalUntilLevel(), 8);
}

TEST_F(VFQABTestingTest, ReadSwitchesAreStoredAndAreTheDefaultsOfTheNextStart) {
    Serve(R"({"showAds": 0, "showNoMoreLivesAds": "3;9", "minigames": -1, "dailyRewardOrRoulette": 1,
              "CleanMode": 4, "showBannerLevel": 2, "showNotifications": 0, "x2RouletteFullScreen": -1,
              "inmortalUntilLevel": 6})");
    // Level 3 is on the "3;9" list, so the no-more-lives ad is withheld, and it lies above banner
    // level 2, so the banner shows.
    SetNormalLevel(3);
    EXPECT_FALSE(VFQABTesting::ShowAds());
    EXPECT_FALSE(VFQABTesting::ShowNoMoreLivesAds());
    EXPECT_FALSE(VFQABTesting::ShowMinigames());
    EXPECT_EQ(VFQABTesting::RewardMainMenu(), 1);
    EXPECT_EQ(VFQABTesting::CleanMode(), 4);
    EXPECT_TRUE(VFQABTesting::ShowBannerLevel());
    // The fallback -9 is served for none of these switches, so a missing key cannot pass for a
    // stored 0 or -1.
    EXPECT_EQ(Prefs().GetInt("showAds", -9), 0);
    EXPECT_EQ(Prefs().GetString("showNoMoreLivesAds"), "3;9");
    EXPECT_EQ(Prefs().GetInt("minigames", -9), -1);
    EXPECT_EQ(Prefs().GetInt("dailyRewardOrRoulette", -9), 1);
    EXPECT_EQ(Prefs().GetInt("CleanMode", -9), 4);
    for (const char* onlyRead : {"showBannerLevel", "showNotifications", "x2RouletteFullScreen", "inmortalUntilLevel"})
        EXPECT_FALSE(Prefs().HasKey(onlyRead)) << onlyRead;

    // Level 3 still applies after the restart. The default "1" would offer the no-more-lives ad
    // there, so the false answer has to come from the stored "3;9".
    Restart();
    EXPECT_FALSE(VFQABTesting::ShowAds());
    EXPECT_FALSE(VFQABTesting::ShowNoMoreLivesAds());
    EXPECT_EQ(VFQABTesting::RewardMainMenu(), 1);
    EXPECT_EQ(VFQABTesting::CleanMode(), 4);
    // The stored minigames value is -1, which shows minigames in endless mode but not in normal
    // play.
    SetEndless(true);
    EXPECT_TRUE(VFQABTesting::ShowMinigames());
    EXPECT_FALSE(VFQABTesting::ShowBannerLevel()) << "not stored: back to level 30";
    // The served values were 0, -1 and 6. These three answers match the defaults instead, as none
    // of the three was kept.
    EXPECT_TRUE(VFQABTesting::ShowNotifications(false));
    EXPECT_EQ(VFQABTesting::X2RouletteEnable(), 1);
    EXPECT_EQ(VFQABTesting::InmortalUntilLevel(), 1);
}

TEST_F(VFQABTestingTest, HugeRemoteNumbersAreStoredAtTheLimitsNotWrapped) {
    // 2^32 + 1 would wrap to 1 (ads on) in 32 bits.
    Serve(R"({"showAds": 4294967297, "CleanMode": -4294967296})");
    EXPECT_FALSE(VFQABTesting::ShowAds());
    // The fetched number is read back in full as -2^32; the limit applies to the copy in the
    // preferences, which holds an int.
    EXPECT_EQ(VFQABTesting::CleanMode(), -4294967296);
    EXPECT_EQ(Prefs().GetInt("showAds"), std::numeric_limits<int>::max());
    EXPECT_EQ(Prefs().GetInt("CleanMode"), std::numeric_limits<int>::min());
    // The switch now reads the stored 2147483647, which is still not 1, so the ads stay off as
    // they were before the restart.
    Restart();
    EXPECT_FALSE(VFQABTesting::ShowAds());
}

TEST_F(VFQABTestingTest, NoMoreLivesLevelsAreSingleLevelsAndRanges) {
    // A null error means that the log must stay empty for that case; otherwise it is text that the
    // log must contain.
    struct Case {
        const char* text;
        std::int64_t level;
        bool offered;
        const char* error;
    };
    // Parts are separated by ';' and a range includes both ends: "5;10-20" withholds the ad at 5,
    // 10, 15 and 20 but not at 21. A bad part is logged while the good ones still count, so "4;;7"
    // reports the gap and withholds at 7. Spaces around numbers are ignored, a reversed range such
    // as "20-10" does not cover 15, and a line break is logged as '?'.
    const Case cases[] = {
        {"5;10-20", 15, false, nullptr},
        {"5;10-20", 5, false, nullptr},
        {"5;10-20", 10, false, nullptr},
        {"5;10-20", 20, false, nullptr},
        {"5;10-20", 21, true, nullptr},
        {"5;x", 5, false, nullptr},
        {"5;x", 6, true, "2. CheckShowNoMoreLivesAds NOT PARSE x"},
        {"3-", 3, true, "1. CheckShowNoMoreLivesAds NOT PARSE 3 - "},
        {"1-2-3", 2, true, "minMaxLevelsToShow.Length != 2"},
        {"", 1, true, "CheckShowNoMoreLivesAds is empty2"},
        {"4;;7", 7, false, "CheckShowNoMoreLivesAds is empty2"},
        {" 8 ; 2 - 4 ", 3, false, nullptr},
        {"99999999999", 1, true, "2. CheckShowNoMoreLivesAds NOT PARSE 99999999999"},
        {"20-10", 15, true, nullptr},
        {"a\nb", 1, true, "2. CheckShowNoMoreLivesAds NOT PARSE a?b"},
    };
    for (const auto& c : cases) {
        // Without clearing, a message from an earlier case could satisfy this one or break a case
        // that expects silence.
        Log().Clear();
        SetNormalLevel(c.level);
        EXPECT_EQ(VFQABTesting::CheckShowNoMoreLivesAds(c.text), c.offered) << c.text << " at " << c.level;
        if (c.error) {
            EXPECT_TRUE(Log().Contains(c.error)) << c.text;
            EXPECT_EQ(Log().Entries().front().level, engine::LogLevel::Error) << c.text;
        } else {
            EXPECT_TRUE(Log().Entries().empty()) << c.text;
        }
    }
}

TEST_F(VFQABTestingTest, BannersFromTheirLevelOnAndNeverForZero) {
    struct Case {
        std::int64_t showBannerLevel;
        std::int64_t level;
        bool shown;
    };
    // The level has to reach the switch value: 29 is below 30, while 30 and 31 pass. Zero means no
    // banner even at level 500, but -1 is an ordinary threshold that level 0 already passes.
    const Case cases[] = {{30, 29, false}, {30, 30, true},  {30, 31, true},
                          {0, 0, false},   {0, 500, false}, {-1, 0, true}};
    for (const auto& c : cases) {
        SetNormalLevel(c.level);
        EXPECT_EQ(VFQABTesting::CheckShowBanner(c.showBannerLevel), c.shown) << c.showBannerLevel << " " << c.level;
    }
}

TEST_F(VFQABTestingTest, MinigamesAndNotificationsBySwitchValue) {
    struct Case {
        int value;
        bool endless;
        bool minigames;
        bool notification;
        bool freeHeartNotification;
    };
    // 1 allows everything here, and 0 and 2 allow nothing. -1 lies between: minigames need endless
    // mode, and a notification passes when the argument is true.
    const Case cases[] = {
        {1, false, true, true, true},  {1, true, true, true, true},    {-1, false, false, false, true},
        {-1, true, true, false, true}, {0, true, false, false, false}, {2, true, false, false, false},
    };
    for (const auto& c : cases) {
        Serve(R"({"minigames": )" + std::to_string(c.value) + R"(, "showNotifications": )" + std::to_string(c.value) +
              "}");
        SetEndless(c.endless);
        EXPECT_EQ(VFQABTesting::ShowMinigames(), c.minigames) << c.value << " endless " << c.endless;
        EXPECT_EQ(VFQABTesting::ShowNotifications(false), c.notification) << c.value;
        EXPECT_EQ(VFQABTesting::ShowNotifications(true), c.freeHeartNotification) << c.value;
    }
}

TEST_F(VFQABTestingTest, AdPlacesAllowedByEachFilter) {
    // Filters for which each place other than the start interstitial may show its ad.
    const std::map<int, std::set<int>> allowed = {
        {2, {3, 4, 7, 8, 9}},  {3, {5, 7, 8, 9}},  {4, {6, 7, 8, 9}},
        {5, {4, 7, 8, 9, 10}}, {6, {7, 8, 9, 11}}, {42, {7, 8, 9}},
    };
    // Filters 0 to 12 reach beyond the listed ones at both ends, so refusals are checked as well
    // as permissions. Place 42 has no filter of its own and still passes under 7, 8 and 9.
    for (const auto& [place, filters] : allowed) {
        for (int filter = 0; filter <= 12; ++filter)
            EXPECT_EQ(VFQABTesting::CheckFullAds(place, filter), filters.contains(filter))
                << "place " << place << " filter " << filter;
    }
    for (int filter = 0; filter <= 12; ++filter) {
        if (filter == 1 || filter == 8) continue;  // consumes the once-per-install flag, below
        EXPECT_EQ(VFQABTesting::CheckFullAds(VFQABTesting::FULL_ID, filter), filter == 2 || filter == 7) << filter;
    }
    // Filters 1 and 8 were skipped above, so the key must be absent: checking the start
    // interstitial under the others may not use up its one showing.
    EXPECT_FALSE(Prefs().HasKey("Interstitial_Init"));
}

TEST_F(VFQABTestingTest, StartInterstitialUnderFiltersOneAndEightOnlyOnTheFirstCheckOfTheInstall) {
    for (int filter : {VFQABTesting::INICIAL_1, VFQABTesting::ALL_INIT_1}) {
        // Both filters share this key. Unless it is deleted, the round for filter 1 would leave it
        // at 0 and the first check for filter 8 would be refused.
        Prefs().DeleteKey("Interstitial_Init");
        Log().Clear();
        EXPECT_TRUE(VFQABTesting::CheckFullAds(VFQABTesting::FULL_ID, filter));
        // The filter alone answers False here; the missing key then permits the ad, and 0 is
        // stored so that the next check is refused.
        EXPECT_TRUE(Log().Contains("1. CheckFullAds requestID 1 filter " + std::to_string(filter) + " showAds False"));
        EXPECT_TRUE(Log().Contains("2. CanCallFirstInterstitial canCallInt 1"));
        EXPECT_EQ(Prefs().GetInt("Interstitial_Init", -1), 0);
        EXPECT_FALSE(VFQABTesting::CheckFullAds(VFQABTesting::FULL_ID, filter));
        EXPECT_TRUE(Log().Contains("2. CanCallFirstInterstitial canCallInt 0"));
    }
}

TEST_F(VFQABTestingTest, ShowFullAdReadsTheFilterAndLogsIt) {
    Serve(R"({"fullAds": 8})");
    EXPECT_TRUE(VFQABTesting::ShowFullAd(VFQABTesting::FULL_ID));
    // The call above spent the single showing. Place 6 is unaffected, since filter 8 allows it
    // without looking at the key.
    EXPECT_FALSE(VFQABTesting::ShowFullAd(VFQABTesting::FULL_ID));
    EXPECT_TRUE(VFQABTesting::ShowFullAd(VFQABTesting::NO_MORE_LIVES_ID));
    EXPECT_TRUE(Log().Contains("ShowFullAd 1 resultInt 8"));
    EXPECT_TRUE(Log().Contains("ShowFullAd 6 resultInt 8"));
    // Filter 7 allows the start interstitial by itself, so the showing already spent under filter
    // 8 does not matter.
    Serve(R"({"fullAds": 7})");
    EXPECT_TRUE(VFQABTesting::ShowFullAd(VFQABTesting::FULL_ID));
    EXPECT_TRUE(Log().Contains("1. CheckFullAds requestID 1 filter 7 showAds True"));
    // Filter 9 is the reverse for this place: the start interstitial is refused while the main
    // banner's place is allowed.
    Serve(R"({"fullAds": 9})");
    EXPECT_FALSE(VFQABTesting::ShowFullAd(VFQABTesting::FULL_ID));
    EXPECT_TRUE(VFQABTesting::ShowFullAd(VFQABTesting::BANNER_MAIN_ID));
}

}  // namespace
