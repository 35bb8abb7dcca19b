/*
 * Plays the shipped game against a loopback HTTP server that offers a two-part level bundle, and
 * checks that the added levels, texts and picture reach the screen. The fixture's constructor
 * builds both archives and the remote document from the shipped files before the game starts, so a
 * test can still change what is served before it calls StartGame. One test downloads the bundle,
 * plays it, then relaunches on the same data folder with a refusing address. The other holds the
 * second part half sent to read the progress bar. Both wait for the bundle's version to appear in
 * the preferences before they check the outcome.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>

#include "engine/graphics/PngCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTGameManager.h"
#include "game/services/remote/AssetBundleDownloadManager.h"
#include "tests/scenes/GameSceneTest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TarFixture.h"

namespace scenes_test {
namespace {

using testing::IsEmpty;

// Reads the built assets, so the bundle's tables extend what the game under test really ships. A
// file that can't be opened reads as an empty string.
std::string ShippedTable(const std::string& name) {
    std::ifstream in(VF_BINARY_DIR "/assets/tables/" + name + ".csv", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Drops blank lines, so that extra newlines at the end of a table never pass for its last row:
// "a\n\nb\n\n" gives a and b, and back() is b.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// The string is built from the iterators and not from a C string, so the zero bytes inside an
// archive are kept.
std::string Tar(const std::vector<std::pair<std::string, std::string>>& files) {
    const auto bytes = testing_support::TarArchive(files);
    return {bytes.begin(), bytes.end()};
}

/// The shipped game with a level bundle served on loopback, as `--remote` against a local server:
/// version 5 in two parts, its tables (the shipped levels, two more and a closing row; one more
/// film; one more clue text) in part 0 and the new picture in part 1.
class ContentBundlesTest : public GameSceneTest {
protected:
    ContentBundlesTest() {
        std::vector<std::string> levels = Lines(ShippedTable("FilmLevels"));
        // The closing row comes off first and goes back on last, so the new levels sit between the
        // shipped ones and the row that ends the game. The table needs at least two rows for this.
        const std::string closing = levels.back();
        levels.pop_back();
        // The shipped last level ends the game: in the bundle the game goes on after it.
        const auto end = levels.back().find("Show_End_Game");
        // Only the marker goes; the commas around it stay, so the later columns keep their places.
        if (end != std::string::npos) levels.back().erase(end, std::string("Show_End_Game").size());
        // The ids tie the bundle together: bundle_film is the key of the row added to Films, and
        // bundle_picture is the file name of the PNG in part 1.
        levels.push_back("bundle_film,bundle_picture,0,,A bundled object,TOY,,x,toy_story,up,,2.00,0,,,,,,0,");
        levels.push_back("bundle_film,BUNDLE_CLUE,0,Text,A bundled clue,,,x,toy_story,,,2.00,0,,,,,,0,");
        levels.push_back(closing);
        std::vector<std::string> films = Lines(ShippedTable("Films"));
        films.push_back("bundle_film,bundle_picture,ANIMATION,TOYS,A Bundled Film,Una película del paquete,,All,film");
        std::vector<std::string> texts = Lines(ShippedTable("Translation"));
        // Key, Spanish, English. The second new level is expected to show this English text and
        // not the "A bundled clue" in its own row.
        texts.push_back("BUNDLE_CLUE,Una pista del paquete,A clue from the bundle");

        const auto png = engine::PngCodec::Encode(48, 48, std::vector<engine::Color32>(48 * 48, {20, 200, 20, 255}));
        server_.Serve("/levels-5-0.tar", 200,
                      Tar({{"tables/FilmLevels.csv", Joined(levels)},
                           {"tables/Films.csv", Joined(films)},
                           {"tables/Translation.csv", Joined(texts)}}));
        // Kept in a member so that a test can change how the part is sent and serve it again under
        // the same path.
        part1_.body = Tar({{"FilmsObjects/bundle_picture.png", std::string(png.begin(), png.end())}});
        server_.Serve("/levels-5-1.tar", part1_);
        // The shipped remote document with the bundle announced beside its other settings.
        std::string document = ShippedDocument();
        const auto settings = document.find("\"settings\": {");
        // Goes in straight after the opening brace; the trailing comma joins it to the first
        // shipped setting. The searched text must occur with exactly this spacing.
        document.insert(
            settings + std::string("\"settings\": {").size(),
            "\"assetBundleLevelsVersion\": 5, \"assetBundleLevelsParts\": 2, "
            "\"assetBundleLevelsUrl0\": \"levels-5-0.tar\", \"assetBundleLevelsUrl1\": \"levels-5-1.tar\", ");
        server_.Serve("/remote.json", 200, document);
        // This only records the address. StartGame hands it to the game, so it counts although the
        // base constructor has already launched the runtime.
        UseRemoteAddress(server_.Url("/remote.json"));
    }

    static std::string ShippedDocument() {
        std::ifstream in(VF_BINARY_DIR "/assets/remote/default.json", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    bool StepUntil(const std::function<bool()>& done) { return testing_support::StepUntil(Runtime(), done, 20); }
    // The 5 must match assetBundleLevelsVersion above; with nothing stored the default of -1 keeps
    // this false.
    bool Stored() { return World().Prefs().GetInt("AssetBundleLevels", -1) == 5; }

    // Hides the base version and, unlike it, needs the game screen to exist.
    VFTFillLevelInfo* Fill() { return Screen(ObjectsNames::UI_GamePlay)->GetComponent<VFTFillLevelInfo>(); }
    // A set of the answers switched on, so a check doesn't depend on which button a film landed on
    // or on how many are shown.
    std::set<std::string> AnswerTitles() {
        std::set<std::string> titles;
        engine::SceneObject* screen = Screen(ObjectsNames::UI_GamePlay);
        for (const char* answer : {"Answer1", "Answer2", "Answer3", "Answer4"}) {
            const std::string path = std::string("Level/") + answer;
            if (screen->FindChild(path)->ActiveSelf()) titles.insert(TextAt(screen, path + "/Title"));
        }
        return titles;
    }
    void AnswerRight() { Answer(true); }
    /// Checks that level 201 and 202 are the bundle's, and plays through them.
    void PlayTheBundlesLevels() {
        // Needs the main menu on screen and the saved level at 201.
        Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("PlayButton"));
        ASSERT_TRUE(Showing(ObjectsNames::UI_GamePlay));
        ASSERT_TRUE(Fill()->LevelData());
        EXPECT_EQ(Fill()->LevelData()->Objectimageid(), "bundle_picture");
        EXPECT_EQ(TextAt(Screen(ObjectsNames::UI_GamePlay), "LevelTitle"), "Level 201");
        EXPECT_TRUE(AnswerTitles().contains("A Bundled Film")) << "the new film shows its title";
        const auto sprite = Screen(ObjectsNames::UI_GamePlay)
                                ->FindChild("Level/Card/Picture")
                                ->GetComponent<engine::Image>()
                                ->GetSprite();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->GetTexture()->Width(), 48) << "the bundle's picture";
        // The next level fills the same screen, so the data and texts are read afresh below.
        AnswerRight();
        ASSERT_TRUE(Showing(ObjectsNames::UI_GamePlay));
        ASSERT_TRUE(Fill()->LevelData());
        EXPECT_EQ(Fill()->LevelData()->Objectimageid(), "BUNDLE_CLUE");
        EXPECT_EQ(TextAt(Screen(ObjectsNames::UI_GamePlay), "Level/Card/Quote/QuoteText"), "A clue from the bundle");
        AnswerRight();
        EXPECT_TRUE(Showing(ObjectsNames::UI_EndGame)) << "the bundle's closing row ends the game";
    }

    testing_support::LoopbackHttpServer server_;
    testing_support::LoopbackHttpServer::Response part1_;
};

TEST_F(ContentBundlesTest, TheGameGoesOnPastLevel200WithTheBundlesLevelsAndAgainWithTheServerDown) {
    StartGame("en");
    ASSERT_TRUE(StepUntil([&] { return Stored(); }));
    Step(2);
    auto* manager = World().Scenes().FindComponent<VFTGameManager>(true);
    // The added levels are 201 and 202, and the closing row follows them as 203.
    EXPECT_EQ(manager->GetMaxLevel(), 203);
    World().Prefs().SetInt("AL", 200);
    // The shipped last level no longer ends the game.
    Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("PlayButton"));
    AnswerRight();
    EXPECT_FALSE(Showing(ObjectsNames::UI_EndGame));
    Tap(Screen(ObjectsNames::UI_GamePlay)->FindChild("HomeButton"));
    ASSERT_TRUE(Showing(ObjectsNames::UI_MainMenu));
    PlayTheBundlesLevels();
    EXPECT_THAT(Errors(), IsEmpty());

    // The server goes down: the next start plays the stored bundle with what the last run knew.
    World().Prefs().SetInt("AL", 201);
    UseRemoteAddress(server_.RefusingUrl("/remote.json"));
    // Counted before the relaunch: an unchanged number afterwards shows that the levels came from
    // the data folder and not from this server.
    const std::size_t requests = server_.Requests().size();
    Relaunch();
    Step(5);
    EXPECT_EQ(server_.Requests().size(), requests);
    PlayTheBundlesLevels();
}

struct ProgressCase {
    // The words keep their trailing space because the percentage follows directly, as in
    // "Downloading new levels 75%".
    const char* language;
    const char* words;
};

class ContentBundlesProgressTest : public ContentBundlesTest, public testing::WithParamInterface<ProgressCase> {};

TEST_P(ContentBundlesProgressTest, TheMenuShowsTheDownloadsProgressInThePlayersLanguage) {
    const ProgressCase& c = GetParam();
    // Part 1 stops half-way until released.
    part1_.holdAfterBytes = part1_.body.size() / 2;
    server_.Serve("/levels-5-1.tar", part1_);
    StartGame(c.language);
    engine::SceneObject* bar = Screen(ObjectsNames::UI_MainMenu)->FindChild("BundleDownload/Bar");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(StepUntil([&] { return bar->ActiveSelf(); }));
    // Part 0 is in and half of part 1: three quarters.
    ASSERT_TRUE(StepUntil([&] { return TextAt(bar, "Text").ends_with("75%"); })) << TextAt(bar, "Text");
    const std::string shown = TextAt(bar, "Text");
    EXPECT_EQ(shown, std::string(c.words) + "75%");

    // Until this call the second part can't complete, so the version can't be stored and the wait
    // below would fail.
    server_.ReleaseHeld();
    ASSERT_TRUE(StepUntil([&] { return Stored(); }));
    Step(2);
    EXPECT_FALSE(bar->ActiveSelf()) << "gone once the download is in";
}

INSTANTIATE_TEST_SUITE_P(Languages, ContentBundlesProgressTest,
                         testing::Values(ProgressCase{"en", "Downloading new levels "},
                                         ProgressCase{"es", "Descargando niveles nuevos "}),
                         [](const auto& param) { return std::string(param.param.language); });

}  // namespace
}  // namespace scenes_test
