/*
 * Covers the path of a link or a record below the analytics facade: a link is split into its
 * address and pairs, lines go to a file of limited size, and records wait in a queue file until an
 * HTTP collector accepts them. The collector tests talk to a loopback server, and two collectors
 * opened on the same queue file stand for two runs of the game. Update starts a batch; frames
 * stepped while real time passes let the transfer finish.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "game/services/analytics/AnalyticsCollector.h"
#include "game/services/analytics/FirebaseReferral.h"
#include "game/services/analytics/JsonLinesFile.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldTest.h"

namespace analytics_test {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct LinkCase {
    const char* link;
    Pairs parameters;
};

class ReferralLinkTest : public testing::TestWithParam<LinkCase> {};

TEST_P(ReferralLinkTest, ALinkGivesTheAddressAndItsPairs) {
    EXPECT_EQ(FirebaseReferral::GetParamettersFromURL(GetParam().link), GetParam().parameters);
}

// The odd links show the rules. A piece without "=" and an empty piece are skipped, and a value
// stops at a second "=", so "a=1=2?z" gives "1". A repeated name keeps its first value, a pair
// named "URL" cannot replace the address, control characters are dropped, and an empty address
// gives no "URL" entry.
INSTANTIATE_TEST_SUITE_P(
    Links, ReferralLinkTest,
    testing::Values(LinkCase{"https://v.example/i?a=1&b=2", {{"URL", "https://v.example/i"}, {"a", "1"}, {"b", "2"}}},
                    LinkCase{"https://v.example/i", {{"URL", "https://v.example/i"}}}, LinkCase{"", {}},
                    LinkCase{"x?flag&&a=1=2?z", {{"URL", "x"}, {"a", "1"}}},
                    LinkCase{"x?a=1&a=2&URL=evil", {{"URL", "x"}, {"a", "1"}}},
                    LinkCase{"x\n?a=1\x01\x7f", {{"URL", "x"}, {"a", "1"}}}, LinkCase{"?a=1", {{"a", "1"}}}));

TEST(ReferralLinkLimits, AHugeLinkIsCutAndItsPairsCapped) {
    std::string link = "x?";
    for (int i = 0; i < 500; ++i) link += "k" + std::to_string(i) + "=v&";
    const auto parameters = FirebaseReferral::GetParamettersFromURL(link);
    EXPECT_EQ(parameters.size(), FirebaseReferral::MaxPairs + 1);  // "URL" and the pairs
    // Names count from k0, so the last pair kept is k(MaxPairs - 1): the surplus is cut from the
    // end.
    EXPECT_EQ(parameters.back().first, "k" + std::to_string(FirebaseReferral::MaxPairs - 1));
}

TEST(JsonLinesFileTest, AFullFileMovesAsideAndANewOneStarts) {
    const testing_support::TempFolder temp("vf-jsonlines-test");
    const auto& folder = temp.Path();
    // A record takes 8 bytes with its line break. Three make 24 of the 30 allowed and a fourth
    // would make 32, so the fourth Append moves the first three to "events.jsonl.1" and starts
    // again.
    JsonLinesFile file(folder / "events.jsonl", 30);
    file.Append(R"({"n":1})");
    file.Append(R"({"n":2})");
    file.Append(R"({"n":3})");
    file.Append(R"({"n":4})");
    std::ifstream older(folder / "events.jsonl.1");
    std::ifstream newer(folder / "events.jsonl");
    std::string a, b;
    std::getline(older, a);
    std::getline(newer, b);
    EXPECT_EQ(a, R"({"n":1})");
    EXPECT_EQ(b, R"({"n":4})");
    std::filesystem::remove_all(folder);
}

class AnalyticsCollectorTest : public testing_support::WorldTest {
protected:
    std::filesystem::path QueueFile() { return Runtime().DataDir() / "analytics" / "queue.jsonl"; }

    /// Steps frames (real time passing for the transfers) until `done` or about 5 s.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Asks once more, so that a condition met by the last step still counts. After a success
        // this repeats the question, so `done` must keep holding.
        return done();
    }

    testing_support::LoopbackHttpServer server_;
};

TEST_F(AnalyticsCollectorTest, RecordsWaitWhileTheCollectorIsDownSurviveARestartAndGoWhenItIsBack) {
    {
        // The inner scope destroys this collector before the next one opens the same file, as a
        // restart would.
        AnalyticsCollector collector(World(), QueueFile());
        collector.SetAddress(server_.RefusingUrl("/batch"));
        for (int i = 0; i < 3; ++i) collector.Add(R"({"n":)" + std::to_string(i) + "}");
        collector.Update();
        for (int frame = 0; frame < 30; ++frame) {  // the refused batch comes back
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(collector.Queued(), 3u);
    }
    AnalyticsCollector collector(World(), QueueFile());
    // Read before any Update, so the count can come only from the queue file.
    EXPECT_EQ(collector.Queued(), 3u);
    server_.Serve("/batch", 200, "ok");
    collector.SetAddress(server_.Url("/batch"));
    ASSERT_TRUE(StepUntil([&] {
        collector.Update();
        return collector.Queued() == 0;
    }));
    const auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(nlohmann::json::parse(requests[0].body), nlohmann::json::parse(R"([{"n":0},{"n":1},{"n":2}])"));
    EXPECT_EQ(AnalyticsCollector(World(), QueueFile()).Queued(), 0u);
}

TEST_F(AnalyticsCollectorTest, ASlowCollectorGetsOneBatchAtATimeAndLosesNothingAddedMeanwhile) {
    testing_support::LoopbackHttpServer::Response slow;
    slow.body = "ok";
    slow.delaySeconds = 0.5;
    server_.Serve("/batch", slow);
    AnalyticsCollector collector(World(), QueueFile());
    collector.SetAddress(server_.Url("/batch"));
    collector.Add(R"({"n":0})");
    collector.Update();
    // Once the server has the request, the record added next can no longer join the first batch.
    ASSERT_TRUE(server_.WaitForRequests(1));
    collector.Add(R"({"n":1})");
    collector.Update();  // the first batch is still on its way
    // This condition leaves out Update, so the count falls from 2 to 1 through the first batch
    // alone, before a second one is started.
    ASSERT_TRUE(StepUntil([&] { return collector.Queued() == 1; }));
    ASSERT_TRUE(StepUntil([&] {
        collector.Update();
        return collector.Queued() == 0;
    }));
    const auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].body, R"([{"n":1}])");
}

TEST_F(AnalyticsCollectorTest, AFullQueueDropsItsOldestRecords) {
    // With room for 3, adding 0 to 9 pushes out 0 to 6 and leaves 7, 8 and 9, still in order.
    AnalyticsCollector collector(World(), QueueFile(), 3);
    collector.SetAddress(server_.RefusingUrl("/batch"));
    for (int i = 0; i < 10; ++i) collector.Add(R"({"n":)" + std::to_string(i) + "}");
    EXPECT_EQ(collector.Queued(), 3u);
    server_.Serve("/batch", 200, "ok");
    collector.SetAddress(server_.Url("/batch"));
    ASSERT_TRUE(StepUntil([&] {
        collector.Update();
        return collector.Queued() == 0;
    }));
    EXPECT_EQ(server_.Requests().back().body, R"([{"n":7},{"n":8},{"n":9}])");
}

}  // namespace
}  // namespace analytics_test
