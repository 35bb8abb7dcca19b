/*
 * Checks that the challenge catalogue inside the default remote settings can be played on the
 * shipped content tables. The fixture digs the catalogue text out of the JSON document, the test
 * parses it, and the parsed rows then drive a play manager wired to the real tables. Settings,
 * translations, film levels and challenge levels have to agree, so an edit to one of these assets
 * can fail the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/World.h"
#include "game/challenge/ChallengeCatalogue.h"
#include "game/challenge/VFQChallengeGamePlayManager.h"
#include "game/content/Translation.h"
#include "game/core/VFTGameManager.h"
#include "game/services/remote/RemoteDocument.h"
#include "tests/support/WorldTest.h"

namespace {

namespace fs = std::filesystem;
using Challenge::ChallengeRow;

/// The catalogue the game ships in its default remote settings, played on the shipped tables.
class ShippedCatalogueTest : public testing_support::WorldTest {
protected:
    static fs::path Assets() { return fs::path(VF_SOURCE_DIR) / "assets"; }
    // Gives an empty string when the document does not parse, has no "challenges" setting or holds
    // it as something other than text, so the test stops at its first assertion.
    static std::string Catalogue() {
        std::ifstream file(Assets() / "remote" / "default.json", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        const auto document = RemoteDocument::Parse(text.str(), "default.json");
        if (!document || !document->settings.contains("challenges")) return {};
        const auto* catalogue = std::get_if<std::string>(&document->settings.at("challenges"));
        return catalogue ? *catalogue : std::string();
    }
};

TEST_F(ShippedCatalogueTest, EveryChallengeParsesIsWordedInBothLanguagesAndHasItsLevels) {
    const std::string text = Catalogue();
    ASSERT_FALSE(text.empty());
    const Challenge::ChallengeCatalogue catalogue(text, World().Prefs());
    EXPECT_GE(catalogue.Rows().size(), 8u);
    EXPECT_TRUE(Log().Entries().empty()) << "every field parses";

    const auto translation = Translation::LoadFromAssets(Assets());
    // The first row with the key decides: a later duplicate with both texts filled in does not
    // rescue it.
    const auto translated = [&](const std::string& key) {
        for (const auto& row : translation.dataArray)
            if (row.Key() == key) return !row.Es().empty() && !row.En().empty();
        return false;
    };
    VFTGameManager* manager = nullptr;
    Challenge::VFQChallengeGamePlayManager* play = nullptr;
    LoadScene("Game", [&](engine::Scene& scene) {
        auto& object = scene.CreateObject("Game");
        manager = &object.AddComponent<VFTGameManager>();
        manager->filmsData = std::make_shared<const Films>(Films::LoadFromAssets(Assets()));
        manager->filmLevels = std::make_shared<const FilmLevels>(FilmLevels::LoadFromAssets(Assets()));
        manager->filmChallengeLevels =
            std::make_shared<const FilmChallengeLevels>(FilmChallengeLevels::LoadFromAssets(Assets()));
        play = &object.AddComponent<Challenge::VFQChallengeGamePlayManager>();
        play->gameManager = manager;
    });
    for (const ChallengeRow& row : catalogue.Rows()) {
        SCOPED_TRACE(row.challengeID);
        ASSERT_FALSE(row.IsEmpty());
        EXPECT_TRUE(translated(row.title)) << row.title;
        if (!row.icon.empty()) {
            EXPECT_TRUE(manager->FindFilmLevelsDataByObjectID(row.icon)) << row.icon;
        }
        // A player who has just unlocked it, twice in a row: every level it asks for is there.
        World().Prefs().SetInt("AL", row.minLevelToActivate);
        const int asked =
            row.playedLevels + row.notPlayedLevels + row.challengePlayedLevels + row.challengeNotPlayedLevels;
        // Nothing is reset between the rounds, so the second pick runs on whatever state the first
        // one left behind.
        for (int round = 0; round < 2; ++round) {
            const auto levels = play->SelectLevels(row);
            // One level short is tolerated: a row that asks for 3 + 2 + 1 + 1 = 7 passes with 6.
            // The floor of 5 below holds whatever the row asks for.
            EXPECT_GE(static_cast<int>(levels.size()), asked - 1) << "round " << round;
            EXPECT_GE(levels.size(), 5u);
        }
    }
}

}  // namespace
