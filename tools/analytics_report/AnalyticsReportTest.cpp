#include <gtest/gtest.h>

#include <fstream>

#include "AnalyticsReport.h"

namespace {

/// Two players' data folders, written as the game writes its analytics.
class AnalyticsReportTest : public testing::Test {
protected:
    AnalyticsReportTest() { std::filesystem::remove_all(root_); }
    ~AnalyticsReportTest() override { std::filesystem::remove_all(root_); }

    std::filesystem::path Player(const std::string& name, const std::vector<std::string>& lines) {
        const auto folder = root_ / name;
        std::filesystem::create_directories(folder / "analytics");
        std::ofstream out(folder / "analytics" / "platform.jsonl");
        for (const auto& line : lines) out << line << "\n";
        return folder;
    }
    static std::string Event(const std::string& time, const std::string& event, int level,
                             const std::string& more = "") {
        return R"({"time":")" + time + R"(","service":"platform","event":")" + event +
               R"(","params":[{"name":"levelIndex","type":"int","value":)" + std::to_string(level) + "}" + more + "]}";
    }

    std::filesystem::path root_ = std::filesystem::temp_directory_path() / "vf-analytics-report-test";
};

TEST_F(AnalyticsReportTest, TheFunnelCountsWhoReachedEachLevelWhereTheyFailedAndWhereTheyStopped) {
    const auto used = R"(,{"name":"PULivesUsed","type":"int","value":2},{"name":"PUStarUsed","type":"int","value":1})";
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
    const auto b = Player(
        "b", {
                 Event("2026-12-24 11:00:00", "game_start", 1),
                 Event("2026-12-24 11:00:01", "level_start", 1),
                 Event("2026-12-24 11:00:02", "referralFirst", 1, R"(,{"name":"from","type":"text","value":"a1"})"),
             });
    const auto report = AnalyticsReport::Read({a, b, root_ / "nobody"});
    EXPECT_EQ(report.players, 2);
    ASSERT_EQ(report.levels.size(), 3u);  // the endless run is not part of the funnel
    EXPECT_EQ(report.levels.at(1).reached, 2);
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
    EXPECT_NE(text.find("play time: 2 hours"), std::string::npos);
    const std::string svg = report.Svg();
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("Level 3"), std::string::npos);
}

}  // namespace
