/*
 * Checks how RemoteDocument::Parse turns JSON text into typed config and settings values. Failures
 * come at two levels: text that is not an object of objects gives no document at all, while a
 * single value of an unsuitable kind is dropped, its key is noted as refused, and its neighbours
 * survive. Either way one log line explains the refusal, so the tests read the log along with the
 * result. The last test parses the default document that ships with the game and pins its values.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/services/remote/RemoteDocument.h"
#include "tests/support/WorldTest.h"

namespace {

// Parsing needs no fetch, so the plain world fixture is enough; it supplies the log that the
// refusals are written to.
class RemoteDocumentTest : public testing_support::WorldTest {};

TEST_F(RemoteDocumentTest, ReadsBothSectionsWithTheirKinds) {
    // The unknown top-level key "about" is passed over without a log line. The number in "big" is
    // the largest a signed 64-bit integer can hold, so it must come through exactly and not by way
    // of a double.
    const auto document = RemoteDocument::Parse(
        R"({"about": "ignored", "config": {"showAds": 0, "showNoMoreLivesAds": "5;10-20", "big": 9223372036854775807},
            "settings": {"on": true, "ratio": 0.5, "RateD": 3, "Test2": "hi"}})",
        "test");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->config.at("showAds"), RemoteConfigValue(std::int64_t{0}));
    EXPECT_EQ(document->config.at("showNoMoreLivesAds"), RemoteConfigValue(std::string("5;10-20")));
    EXPECT_EQ(document->config.at("big"), RemoteConfigValue(std::int64_t{9223372036854775807}));
    EXPECT_EQ(document->settings.at("on"), RemoteSettingValue(true));
    EXPECT_EQ(document->settings.at("ratio"), RemoteSettingValue(0.5));
    // The kind counts as well as the amount: 3 has to be held as a whole number, and a double of
    // 3.0 would not compare equal. The 0.5 above is the one held as a fraction.
    EXPECT_EQ(document->settings.at("RateD"), RemoteSettingValue(std::int64_t{3}));
    EXPECT_EQ(document->settings.at("Test2"), RemoteSettingValue(std::string("hi")));
    EXPECT_TRUE(document->refusedConfig.empty());
    EXPECT_TRUE(document->refusedSettings.empty());
    EXPECT_EQ(Log().Count("Remote"), 0);
}

TEST_F(RemoteDocumentTest, EmptyObjectAndMissingSectionsAreAValidDocument) {
    // A section that is left out reads the same as an empty one, so callers can use both maps
    // without asking which sections were present.
    for (const char* text : {"{}", R"({"config": {}})", R"({"settings": {}})"}) {
        const auto document = RemoteDocument::Parse(text, "test");
        ASSERT_TRUE(document) << text;
        EXPECT_TRUE(document->config.empty());
        EXPECT_TRUE(document->settings.empty());
    }
}

TEST_F(RemoteDocumentTest, RefusesWholeDocumentsThatAreNotObjectsOfObjects) {
    struct Case {
        const char* text;
        const char* line;
    };
    // The first four texts fail as JSON: nothing at all, a missing closing brace, text after the
    // end, and bytes that are not valid UTF-8. The next three are valid JSON whose top level is
    // not an object. In the last two a section has the wrong shape, and that refuses the whole
    // document even when the other section is well formed.
    const Case cases[] = {
        {"", "Remote document from test refused: not valid JSON"},
        {"{\"config\": {\"showAds\": 1}", "Remote document from test refused: not valid JSON"},
        {"{\"config\": {}} trailing", "Remote document from test refused: not valid JSON"},
        {"\xff\xfe{}", "Remote document from test refused: not valid JSON"},
        {"[1, 2]", "Remote document from test refused: not a JSON object"},
        {"\"text\"", "Remote document from test refused: not a JSON object"},
        {"null", "Remote document from test refused: not a JSON object"},
        {R"({"config": [1]})", "Remote document from test refused: \"config\" is not an object"},
        {R"({"config": {}, "settings": "x"})", "Remote document from test refused: \"settings\" is not an object"},
    };
    for (const auto& c : cases) {
        Log().Clear();
        EXPECT_FALSE(RemoteDocument::Parse(c.text, "test")) << c.text;
        EXPECT_TRUE(Log().Contains(c.line)) << c.text;
        // This counts every entry in the log, not only the matching one, so a refusal that also
        // logged a second line would fail here.
        EXPECT_EQ(Log().Entries().size(), 1u) << c.text;
    }
}

TEST_F(RemoteDocumentTest, RefusesValuesOfTheWrongKindOneByOne) {
    struct Case {
        const char* section;
        const char* value;
        const char* line;
    };
    // Config takes whole numbers and text only, so true and 1.5 are refused there although
    // settings accept both kinds. The long number is 2^64 - 1, above the signed 64-bit limit of
    // 2^63 - 1, so config cannot hold it.
    const Case cases[] = {
        {"config", "1.5", "Remote config \"k\" ignored: it is a fraction, expected a whole number or text"},
        {"config", "true", "Remote config \"k\" ignored: it is true or false, expected a whole number or text"},
        {"config", "null", "Remote config \"k\" ignored: it is null, expected a whole number or text"},
        {"config", "[1]", "Remote config \"k\" ignored: it is a list, expected a whole number or text"},
        {"config", "{\"a\": 1}", "Remote config \"k\" ignored: it is an object, expected a whole number or text"},
        {"config", "18446744073709551615",
         "Remote config \"k\" ignored: it is a number too large, expected a whole number or text"},
        {"settings", "null", "Remote settings \"k\" ignored: it is null, expected true, false, a number or text"},
        {"settings", "[true]", "Remote settings \"k\" ignored: it is a list, expected true, false, a number or text"},
        {"settings", "{}", "Remote settings \"k\" ignored: it is an object, expected true, false, a number or text"},
    };
    for (const auto& c : cases) {
        Log().Clear();
        // For the first case this builds {"config": {"k": 1.5, "good": 7}}. The "good" key sits
        // beside the bad one to show that only the bad one is lost.
        const std::string text = std::string("{\"") + c.section + "\": {\"k\": " + c.value + ", \"good\": 7}}";
        const auto document = RemoteDocument::Parse(text, "test");
        ASSERT_TRUE(document) << text;
        const bool config = std::string(c.section) == "config";
        EXPECT_EQ(config ? document->config.count("k") : document->settings.count("k"), 0u) << text;
        // The refused key is remembered apart from the values. That lets a reader of the document
        // tell a key that was sent but unusable from one that was left out.
        EXPECT_EQ(config ? document->refusedConfig.count("k") : document->refusedSettings.count("k"), 1u) << text;
        EXPECT_EQ(config ? document->config.count("good") : document->settings.count("good"), 1u) << text;
        EXPECT_TRUE(Log().Contains(c.line)) << text;
        EXPECT_EQ(Log().Entries().size(), 1u) << text;
    }
}

TEST_F(RemoteDocumentTest, SettingsKeepWholeNumbersTooLargeForSixtyFourBitsAsFractions) {
    const auto document = RemoteDocument::Parse(R"({"settings": {"k": 18446744073709551615}})", "test");
    ASSERT_TRUE(document);
    // Settings have a fraction kind to fall back on, so the number that config refuses is kept
    // here as a double. It may lose its last digits: 2^64 - 1 becomes 2^64.
    EXPECT_TRUE(std::holds_alternative<double>(document->settings.at("k")));
}

TEST_F(RemoteDocumentTest, KeysWithControlCharactersAreLoggedPrintably) {
    // The JSON escape puts a real newline into the key. It is logged as "?", so a key from a
    // document cannot break one log entry into several lines.
    const auto document = RemoteDocument::Parse("{\"config\": {\"a\\nb\": null}}", "test");
    ASSERT_TRUE(document);
    EXPECT_TRUE(Log().Contains("Remote config \"a?b\" ignored"));
}

TEST_F(RemoteDocumentTest, ShippedDefaultDocumentHoldsEverySwitchDefault) {
    // The file is read from the source tree. If it cannot be opened the text is empty, which Parse
    // refuses, so the test stops at the ASSERT below.
    std::ifstream in(std::string(VF_SOURCE_DIR) + "/assets/remote/default.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto document = RemoteDocument::Parse(text, "default.json");
    ASSERT_TRUE(document);
    // The kinds matter as much as the values: showNoMoreLivesAds is the text "1", while the other
    // switches are whole numbers.
    const std::map<std::string, RemoteConfigValue> expected = {
        {"showAds", std::int64_t{1}},
        {"showNoMoreLivesAds", std::string("1")},
        {"minigames", std::int64_t{1}},
        {"showBannerLevel", std::int64_t{30}},
        {"showNotifications", std::int64_t{1}},
        {"x2RouletteFullScreen", std::int64_t{1}},
        {"inmortalUntilLevel", std::int64_t{1}},
        {"dailyRewardOrRoulette", std::int64_t{2}},
        {"CleanMode", std::int64_t{0}},
        {"fullAds", std::int64_t{0}},
    };
    // The whole map is compared, so adding, removing or changing a switch in the shipped file
    // needs the same change in this list. The settings below are checked key by key, and further
    // ones would go unnoticed.
    EXPECT_EQ(document->config, expected);
    EXPECT_EQ(document->settings.at("RateD"), RemoteSettingValue(std::int64_t{0}));
    // Sharing works on the desktop, so the share popup is on; rating has no store to go to.
    EXPECT_EQ(document->settings.at("ShareFriend"), RemoteSettingValue(std::int64_t{1}));
}

}  // namespace
