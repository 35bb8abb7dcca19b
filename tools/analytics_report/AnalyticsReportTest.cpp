/*
 * Feeds hand-written analytics lines to AnalyticsReport::Read and checks the numbers and the
 * rendered output that come back. The fixture's Event builds one JSON line, Player writes such
 * lines into a data folder, and the tests pass those folders on to Read. The resulting fields are
 * compared first, then the text and the chart made from them. The folders live under the temp
 * directory, in a root that is emptied before and after a test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AnalyticsReport.h"

namespace {

/// Two players' data folders, written as the game writes its analytics.
class AnalyticsReportTest : public testing::Test {
protected:
    // The default initializer of root_ has already run when this body starts, so the path is set.
    // Clearing it here too removes what an aborted earlier run of the same test left behind.
    AnalyticsReportTest() { std::filesystem::remove_all(root_); }
    ~AnalyticsReportTest() override { std::filesystem::remove_all(root_); }

    // Returns the data folder, not its analytics subfolder, because that is what Read takes. The
    // file is truncated on opening, so a second call with the same name replaces that player's
    // lines instead of adding to them.
    std::filesystem::path Player(const std::string& name, const std::vector<std::string>& lines) {
        const auto folder = root_ / name;
        std::filesystem::create_directories(folder / "analytics");
        std::ofstream out(folder / "analytics" / "platform.jsonl");
        for (const auto& line : lines) out << line << "\n";
        return folder;
    }
    // `more` is spliced in right behind the closing brace of the levelIndex parameter, so it must
    // be empty or start with a comma and hold complete parameter objects.
    static std::string Event(const std::string& time, const std::string& event, int level,
                             const std::string& more = "") {
        return R"({"time":")" + time + R"(","service":"platform","event":")" + event +
               R"(","params":[{"name":"levelIndex","type":"int","value":)" + std::to_string(level) + "}" + more + "]}";
    }

    // One folder per test: the tests run side by side in separate processes.
    std::filesystem::path root_ = std::filesystem::temp_directory_path() /
                                  ("vf-analytics-report-" +
                                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(AnalyticsReportTest, TheFunnelCountsWhoReachedEachLevelWhereTheyFailedAndWhereTheyStopped) {
    // Goes with the level_complete of level 2, so the 2 lives and 1 star must be booked on that
    // level.
    const auto used = R"(,{"name":"PULivesUsed","type":"int","value":2},{"name":"PUStarUsed","type":"int","value":1})";
    // This session runs from 10:00:00 to 10:30:00, half an hour on top of the 1.5 hours its
    // game_start reports. The endless-mode event shares the last timestamp, so it does not change
    // the session's length, and "not json" is the one line counted as unreadable.
    const auto a = Player("a", {
                                   Event("2026-12-24 10:00:00", "game_start", 1,
                                         R"(,{"name":"GamePlayHours","type":"text","value":"1.5"})"),
                                   Event("2026-12-24 10:00:01", "level_start", 1),
                                   Event("2026-12-24 10:00:05", "level_complete", 1),
                                   Event("2026-12-24 10:00:06", "level_start", 2),
                                   Event("2026-12-24 10:00:09", "level_fail", 2),
                                   Event("2026-12-24 10:00:20", "level_complete", 2, used),
                                   Event("2026-12-24 10:30:00", "level_start", 3),
                                   Event("2026-12-24 10:30:00", "InfiniteMode_level_start", 40),
                                   "not json",
                               });
    // No GamePlayHours here, so this player adds just the two seconds between the first and the
    // last event.
    const auto b = Player(
        "b", {
                 Event("2026-12-24 11:00:00", "game_start", 1),
                 Event("2026-12-24 11:00:01", "level_start", 1),
                 Event("2026-12-24 11:00:02", "referralFirst", 1, R"(,{"name":"from","type":"text","value":"a1"})"),
             });
    // The folder "nobody" is never created; it must neither fail the read nor count as a player.
    const auto report = AnalyticsReport::Read({a, b, root_ / "nobody"});
    EXPECT_EQ(report.players, 2);
    // Asserted before the at() calls below, which throw for a missing level. Counting level 40
    // would make the size 4.
    ASSERT_EQ(report.levels.size(), 3u);  // the endless run is not part of the funnel
    EXPECT_EQ(report.levels.at(1).reached, 2);
    // Player b, whose last started level is 1; player a went on to level 3 and is counted as
    // stopped there.
    EXPECT_EQ(report.levels.at(1).stopped, 1);
    EXPECT_EQ(report.levels.at(2).reached, 1);
    EXPECT_EQ(report.levels.at(2).fails, 1);
    EXPECT_EQ(report.levels.at(2).livesUsed, 2);
    EXPECT_EQ(report.levels.at(2).starsUsed, 1);
    EXPECT_EQ(report.levels.at(3).stopped, 1);
    EXPECT_DOUBLE_EQ(report.playHours, 1.5 + 0.5 + 2.0 / 3600);  // before, then each last session
    EXPECT_EQ(report.referrals.at("referralFirst"), 1);
    EXPECT_EQ(report.referrers.at("a1"), 1);
    EXPECT_EQ(report.unreadableLines, 1);

    const std::string text = report.Text();
    EXPECT_NE(text.find("players: 2"), std::string::npos);
    // The sum is about 2.0006 hours, which the text shows rounded.
    EXPECT_NE(text.find("play time: 2 hours"), std::string::npos);
    const std::string svg = report.Svg();
    // Searching backwards from position 0 can match at the very start alone, so this is a "starts
    // with" check.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("Level 3"), std::string::npos);
}

TEST_F(AnalyticsReportTest, TheMostReportedLevelsComeFirstWithTheirReasonsFromEveryMode) {
    // Builds the `more` argument of Event, hence the leading comma. The film is the same for both
    // pictures, which shows that reports are grouped by picture and not by film.
    const auto reportOf = [](const std::string& object, const std::string& reason) {
        return R"(,{"name":"objectID","type":"text","value":")" + object +
               R"("},{"name":"filmID","type":"text","value":"jaws"},{"name":"reason","type":"text","value":")" +
               reason + R"("})";
    };
    // Together with player b's report, jaws_shark gets one from the normal, one from the endless
    // and one from the child mode, 3 in total, against 1 for jaws_boat. The last event has no
    // objectID and must not create an entry.
    const auto a = Player("a", {
                                   Event("2026-12-24 10:00:00", "level_report", 4, reportOf("jaws_shark", "wrong_answer")),
                                   Event("2026-12-24 10:01:00", "InfiniteMode_level_report", 9,
                                         reportOf("jaws_shark", "unclear_picture")),
                                   Event("2026-12-24 10:02:00", "level_report", 5, reportOf("jaws_boat", "other")),
                                   Event("2026-12-24 10:03:00", "level_report", 5),  // no level named
                               });
    const auto b = Player("b", {Event("2026-12-24 11:00:00", "ChildMode_level_report", 2,
                                      reportOf("jaws_shark", "wrong_answer"))});
    const auto report = AnalyticsReport::Read({a, b});
    const auto most = report.MostReported();
    ASSERT_EQ(most.size(), 2u);
    EXPECT_EQ(most[0].first, "jaws_shark");
    EXPECT_EQ(most[0].second.reports, 3);
    // The map sorts by reason, so unclear_picture stands before wrong_answer although it has the
    // lower count; the text below lists them in that same order.
    EXPECT_EQ(most[0].second.reasons, (std::map<std::string, int>{{"unclear_picture", 1}, {"wrong_answer", 2}}));
    EXPECT_EQ(most[1].first, "jaws_boat");
    const std::string text = report.Text();
    // One search string spanning both lines pins their order as well as the singular "1 report".
    EXPECT_NE(text.find("most reported levels:\n  jaws_shark (jaws): 3 reports (unclear_picture 1, wrong_answer 2)\n"
                        "  jaws_boat (jaws): 1 report (other 1)\n"),
              std::string::npos)
        << text;
    EXPECT_NE(AnalyticsReport{}.Text().find("most reported levels: none"), std::string::npos);
}

}  // namespace
