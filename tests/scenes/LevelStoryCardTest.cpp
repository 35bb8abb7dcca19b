/*
 * Plays level 1 to its right answer in a running game and checks the story card that then covers
 * the screen. AnswerLevelOne starts the game, puts a one-row story table into the manager and taps
 * the right film, so the card's text comes from the fixture. The tests then read the card through
 * its child paths and read the reports back from the analytics log on disk. One test runs per
 * language and ends with no report sent; the other sends a single report and checks its fields.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTGameManager.h"
#include "game/core/VFTLevelStoryCard.h"
#include "scenes/LevelStoryCard.h"
#include "scenes/PopupScenes.h"
#include "tests/game/core/ContentFixtures.h"
#include "tests/scenes/GameSceneTest.h"

namespace scenes_test {
namespace {

using testing::IsEmpty;

struct StoryCase {
    const char* language;
    const char* film;   ///< the title and year the card shows
    const char* story;  ///< the sentence in that language
};

class LevelStoryCardTest : public GameSceneTest, public testing::WithParamInterface<StoryCase> {
protected:
    /// Plays level 1 to its right answer, its story told by a fixture table.
    void AnswerLevelOne(const std::string& language) {
        // The manager is looked up in the running scene, so the game has to start first. The table
        // must be in place before the answer is tapped, because the win is what opens the card.
        StartGame(language);
        auto& gameManager = *World().Scenes().FindComponent<VFTGameManager>(true);
        // The row takes its objectimageid from the live data of level 1, so the story matches
        // whatever picture that level has.
        gameManager.levelStories = core_testing::Table<LevelStories>(
            {{{"objectimageid", gameManager.GetLevelData(1)->Objectimageid()},
              {"filmid", "finding_nemo"},
              {"year", "2003"},
              {"es", "Un pez payaso busca a su hijo por todo el océano."},
              {"en", "A clownfish crosses the ocean to find his son."}}});
        Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("PlayButton"));
        auto* fill = Screen(ObjectsNames::UI_GamePlay)->GetComponent<VFTFillLevelInfo>();
        // Neither button is assumed to hold the right film: the translation key decides, and the
        // tap goes to the label's parent, which is the button. If no key matched, nothing would be
        // tapped and the callers' check for the card would fail.
        for (const auto& label : {fill->answer1, fill->answer2}) {
            if (label->TranslationKey() == "finding_nemo") Tap(label->Owner().Parent(), 1.5);
        }
    }
    // Rereads the log on each call and keeps the lines that mention level_report, so other
    // analytics events don't count. If the log can't be opened the loop ends at once, which gives
    // the same empty result as a log without reports.
    std::vector<std::string> ReportsSent() {
        std::vector<std::string> lines;
        std::ifstream in(World().DataDir() / "analytics" / "platform.jsonl");
        for (std::string line; std::getline(in, line);)
            if (line.find("level_report") != std::string::npos) lines.push_back(line);
        return lines;
    }
};

TEST_P(LevelStoryCardTest, TheCardTellsTheStoryInThePlayersLanguageAndHoldsTheNextLevel) {
    const StoryCase& c = GetParam();
    AnswerLevelOne(c.language);
    ASSERT_TRUE(Showing(ObjectsNames::UI_LevelStory));
    // The level is still 1 while the card is open; closing it is what moves the game on to 2.
    EXPECT_EQ(VFTGameManager::ActualLevel(), 1);
    engine::SceneObject* card = Screen(ObjectsNames::UI_LevelStory);
    EXPECT_EQ(TextAt(card, "Card/Film"), c.film);
    EXPECT_EQ(TextAt(card, "Card/Story"), c.story);
    EXPECT_TRUE(card->FindChild(scenes::LevelStoryCard::ReportPath)->ActiveSelf());

    Tap(card->FindChild(scenes::PopupScenes::CloseButtonPath), 1.0);
    EXPECT_FALSE(Showing(ObjectsNames::UI_LevelStory));
    EXPECT_EQ(VFTGameManager::ActualLevel(), 2);
    EXPECT_TRUE(ReportsSent().empty());
    EXPECT_THAT(Errors(), IsEmpty());
}

// The lambda names each run by its language code, es or en. GoogleTest needs these names to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Languages, LevelStoryCardTest,
                         testing::Values(StoryCase{"es", "Buscando a Nemo (2003)",
                                                   "Un pez payaso busca a su hijo por todo el océano."},
                                         StoryCase{"en", "Finding Nemo (2003)",
                                                   "A clownfish crosses the ocean to find his son."}),
                         [](const auto& param) { return std::string(param.param.language); });

// A plain TEST_F on a parameterised fixture has no parameter, so GetParam must not be called here;
// the language is passed by hand.
TEST_F(LevelStoryCardTest, AReportGoesToAnalyticsOnceWithTheLevelAndItsReason) {
    AnswerLevelOne("en");
    ASSERT_TRUE(Showing(ObjectsNames::UI_LevelStory));
    engine::SceneObject* card = Screen(ObjectsNames::UI_LevelStory);
    const std::string reasons = scenes::LevelStoryCard::ReasonsPath;

    // Cancel sends nothing and gives the report button back.
    Tap(card->FindChild(scenes::LevelStoryCard::ReportPath));
    ASSERT_TRUE(card->FindChild(reasons)->ActiveSelf());
    Tap(card->FindChild(reasons + "/Cancel"));
    EXPECT_FALSE(card->FindChild(reasons)->ActiveSelf());
    EXPECT_TRUE(card->FindChild(scenes::LevelStoryCard::ReportPath)->ActiveSelf());
    EXPECT_TRUE(ReportsSent().empty());

    Tap(card->FindChild(scenes::LevelStoryCard::ReportPath));
    // The button's object name is also the reason expected in the report below.
    Tap(card->FindChild(reasons + "/unclear_picture"));
    EXPECT_FALSE(card->FindChild(reasons)->ActiveSelf());
    EXPECT_FALSE(card->FindChild(scenes::LevelStoryCard::ReportPath)->ActiveSelf()) << "one report per card";
    EXPECT_TRUE(card->FindChild("Card/Thanks")->ActiveSelf());
    auto* told = card->GetComponent<VFTLevelStoryCard>();
    told->Report("wrong_answer");  // a second report from the same card
    told->Report("made_up");

    const auto sent = ReportsSent();
    // Stops the test here unless there is exactly one line, because the checks below index
    // sent[0].
    ASSERT_EQ(sent.size(), 1u);
    const std::string picture = World().Scenes().FindComponent<VFTGameManager>(true)->GetLevelData(1)->Objectimageid();
    EXPECT_NE(sent[0].find(R"({"name":"objectID","type":"text","value":")" + picture + "\"}"), std::string::npos)
        << sent[0];
    EXPECT_NE(sent[0].find(R"({"name":"reason","type":"text","value":"unclear_picture"})"), std::string::npos)
        << sent[0];
    // The closing brace is part of the search, so a level such as 10 could not pass for 1.
    EXPECT_NE(sent[0].find(R"({"name":"levelIndex","type":"int","value":1})"), std::string::npos) << sent[0];

    // The next card starts afresh.
    Tap(card->FindChild(scenes::PopupScenes::CloseButtonPath), 1.0);
    EXPECT_EQ(VFTGameManager::ActualLevel(), 2);
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
}  // namespace scenes_test
