/*
 * Checks how an UpdateGameManagerLeveling component replaces a game manager's tables with those of
 * the current content bundle, and when it leaves them alone. The fixture gives a manager its
 * shipped tables and links an updater to it; the tests offer CSV texts through a fake bundle
 * source and call UpdateGameManagerLevelingNow. Results are read from the manager's table pointers
 * and from the log, where an unchanged pointer means that the table in play was kept. The bundle
 * source is one shared current pointer, so it has to be set before the update and is cleared when
 * the fixture ends.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/content/ContentBundleSource.h"
#include "game/content/PlayableContent.h"
#include "game/content/Translation.h"
#include "game/core/UpdateGameManagerLeveling.h"
#include "game/core/VFTGameManager.h"
#include "game/localisation/ORBTranslation.h"
#include "game/localisation/VFTTranslation.h"
#include "tests/support/WorldTest.h"

namespace {

/// CSV text of a table: its header, then `rows` as written (cells in column order; missing
/// trailing cells are absent).
template <class Holder>
std::string Csv(const std::vector<std::string>& rows) {
    std::string text;
    // An empty `text` marks the first column, so commas fall only between names: columns a and b
    // give "a", then "a,b".
    for (const auto& column : Holder::Columns()) text += (text.empty() ? "" : ",") + std::string(column.name);
    // The line break goes before each row, so an empty `rows` still gives a well-formed text: the
    // header and the final line break.
    for (const auto& row : rows) text += "\n" + row;
    return text + "\n";
}

/// Downloaded table texts by asset name.
class FakeBundleTexts : public ContentBundleSource {
public:
    std::shared_ptr<engine::Texture> LoadTexture(const std::string&) override { return nullptr; }
    // A missing asset gives nullopt, while an asset stored as "" gives an empty string. The tests
    // need the difference: the updater says nothing about a missing level text but warns about an
    // empty one.
    std::optional<std::string> LoadText(const std::string& assetName) override {
        const auto found = texts.find(assetName);
        return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::map<std::string, std::string> texts;
};

// Keeps one manager and one updater in the active scene. The scene owns both components, so the
// raw pointers here are borrowed. The shipped tables are shared with the manager, which lets a
// test tell "kept" from "replaced by an equal copy" by comparing pointers.
class UpdateGameManagerLevelingTest : public testing_support::WorldTest {
protected:
    UpdateGameManagerLevelingTest() {
        auto& scene = World().Scenes().ActiveScene();
        manager_ = &scene.CreateObject("GameManager").AddComponent<VFTGameManager>();
        // The shipped tables are built by member initialisers, which run before this body even
        // though they are declared further down.
        manager_->filmLevels = shippedLevels_;
        manager_->filmsData = shippedFilms_;
        updater_ = &scene.CreateObject("Updater").AddComponent<UpdateGameManagerLeveling>();
        updater_->gameManager = manager_;
    }
    // The current source points at bundles_, a member of this fixture, so it must be cleared
    // before that member is destroyed.
    ~UpdateGameManagerLevelingTest() override { ContentBundleSource::SetCurrent(nullptr); }

    void OfferBundles() { ContentBundleSource::SetCurrent(&bundles_); }
    /// Back to the shipped tables and a clear log, with bundles offering `texts`.
    void Offer(std::map<std::string, std::string> texts) {
        // The cases of one test share a fixture. Without this reset, a warning or a table left by
        // one case would count in the next.
        Log().Clear();
        manager_->filmLevels = shippedLevels_;
        manager_->filmsData = shippedFilms_;
        OfferBundles();
        bundles_.texts = std::move(texts);
    }
    // Compares the whole message, so "films " matches only a line with nothing after the blank,
    // not one that goes on to name a table.
    bool Logged(const std::string& line) {
        for (const auto& entry : Log().Entries()) {
            if (entry.message == line) return true;
        }
        return false;
    }

    // One level, whose film "old" is also in the shipped films. Bundle films that lack "old"
    // therefore make this table unplayable.
    std::shared_ptr<const FilmLevels> shippedLevels_ =
        std::make_shared<const FilmLevels>(FilmLevels::FromCsv(Csv<FilmLevels>({"old,o-old"}), "shipped"));
    // No shipped level uses "new". It is here so that a bundle's level table naming "new" can be
    // played with the shipped films.
    std::shared_ptr<const Films> shippedFilms_ =
        std::make_shared<const Films>(Films::FromCsv(Csv<Films>({"old", "new"}), "shipped"));
    FakeBundleTexts bundles_;
    VFTGameManager* manager_ = nullptr;
    UpdateGameManagerLeveling* updater_ = nullptr;
};

TEST_F(UpdateGameManagerLevelingTest, BundleTablesReplaceTheShippedOnes) {
    OfferBundles();
    bundles_.texts = {{"FilmsLevelsData", Csv<FilmLevels>({"new1,o-new1", "new2,o-new2"})},
                      {"FilmsData", Csv<Films>({"new1", "new2", "new3"})}};
    updater_->UpdateGameManagerLevelingNow();

    ASSERT_NE(manager_->filmLevels, shippedLevels_);
    // Levels count from 1, so level 2 is the second row, o-new2. The logged rows count from 0,
    // which is why o-new1 appears below as row 0.
    const auto level2 = manager_->GetLevelData(2);
    ASSERT_TRUE(level2.has_value()) << "lookups read the new table";
    EXPECT_EQ(level2->Objectimageid(), "o-new2");
    ASSERT_NE(manager_->filmsData, shippedFilms_);
    EXPECT_EQ(manager_->filmsData->dataArray.size(), 3u);
    EXPECT_TRUE(Logged("filmsLevels FilmsLevelsData (FilmLevels, 2 rows)"));
    EXPECT_TRUE(Logged("Objectimageid 0 o-new1"));
    EXPECT_TRUE(Logged("films FilmsData (Films, 3 rows)"));
}

TEST_F(UpdateGameManagerLevelingTest, AuthoredNamesChooseTheBundleTables) {
    OfferBundles();
    // The default asset name is offered too, with other rows, so a lookup that ignored the
    // authored name could not end with "right" in play.
    bundles_.texts = {{"FilmsLevelsData", Csv<FilmLevels>({"wrong,o-wrong"})},
                      {"LevelsV2", Csv<FilmLevels>({"right,o-right"})},
                      {"FilmsV2", Csv<Films>({"right"})}};
    updater_->filmLevelsDataTemplateName = "LevelsV2";
    updater_->filmDataTemplateName = "FilmsV2";
    updater_->UpdateGameManagerLevelingNow();
    EXPECT_EQ(manager_->filmLevels->dataArray.front().Filmid(), "right");
    EXPECT_EQ(manager_->filmsData->dataArray.front().Filmid(), "right");
}

TEST_F(UpdateGameManagerLevelingTest, WithoutBundlesNothingChanges) {
    updater_->UpdateGameManagerLevelingNow();
    EXPECT_EQ(manager_->filmLevels, shippedLevels_);
    EXPECT_EQ(manager_->filmsData, shippedFilms_);
    // With no table taken, the log line still comes but ends after its label and blank.
    EXPECT_TRUE(Logged("filmsLevels "));
    EXPECT_TRUE(Logged("films "));
    EXPECT_FALSE(Log().Contains("Objectimageid 0"));

    // Now a source is current but its map is empty, so both lookups give nullopt instead of having
    // no source to ask.
    OfferBundles();
    updater_->UpdateGameManagerLevelingNow();
    EXPECT_EQ(manager_->filmLevels, shippedLevels_) << "bundles holding neither table change nothing either";
    EXPECT_EQ(manager_->filmsData, shippedFilms_);
}

TEST_F(UpdateGameManagerLevelingTest, ABrokenOrMissingLevelTextKeepsTheShippedLevelsWhileFilmsMayChange) {
    // The order is the reverse of the shipped films, so "new" in front proves that the bundle's
    // table was taken. It also holds "old", without which the kept shipped level could not be
    // played.
    const std::string films = Csv<Films>({"new", "old"});
    struct Case {
        const char* what;
        // nullopt offers no asset at all; an empty string offers an asset without text.
        std::optional<std::string> levels;
        bool warned;
    };
    // A single fault refuses the whole level text: in the quoted-cell case the first row is
    // complete, yet it is not taken either.
    const Case cases[] = {
        {"no level asset", std::nullopt, false},
        {"a wrong header", "filmid,objectimageid\nnew,o-new\n", true},
        {"cut short inside a quoted cell", Csv<FilmLevels>({"new,o-new", "new2,\"o-new2"}), true},
        {"a header and no rows", Csv<FilmLevels>({}), true},
        {"an empty text", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Offer({{"FilmsData", films}});
        if (c.levels) bundles_.texts["FilmsLevelsData"] = *c.levels;
        updater_->UpdateGameManagerLevelingNow();
        EXPECT_EQ(manager_->filmLevels, shippedLevels_);
        EXPECT_TRUE(Logged("filmsLevels "));
        EXPECT_EQ(Log().Contains("The content bundle's FilmsLevelsData cannot be read; the FilmLevels table in play is "
                                 "kept"),
                  c.warned);
        EXPECT_EQ(manager_->filmsData->dataArray.front().Filmid(), "new");
    }
}

TEST_F(UpdateGameManagerLevelingTest, ABrokenFilmTextKeepsTheShippedFilms) {
    OfferBundles();
    // The films text uses semicolons and other column names, so it is refused. The level table is
    // judged against the shipped films instead, and it passes because they contain "new".
    bundles_.texts = {{"FilmsLevelsData", Csv<FilmLevels>({"new,o-new"})}, {"FilmsData", "id;title\n1;x\n"}};
    updater_->UpdateGameManagerLevelingNow();
    EXPECT_EQ(manager_->filmsData, shippedFilms_);
    EXPECT_TRUE(Log().Contains("The content bundle's FilmsData cannot be read; the Films table in play is kept"));
    EXPECT_EQ(manager_->filmLevels->dataArray.front().Filmid(), "new");
}

TEST_F(UpdateGameManagerLevelingTest, BundleTablesThatCannotBePlayedKeepTheTablesInPlay) {
    struct Case {
        const char* what;
        std::string levels;
        std::string films;
        bool levelsKept;
        bool filmsKept;
        const char* warning;
    };
    // Each table is tried with its possible partners. In the first case "ghost" is in neither
    // films table, so the levels stay, while the new films pass because they hold the shipped
    // level's "old". In the last case neither half plays with the shipped other half, but both
    // play together. The bad-byte literal is split after \xFF because a hex escape would otherwise
    // swallow the following "d".
    const Case cases[] = {
        {"levels naming films of neither table", Csv<FilmLevels>({"ghost,o-ghost", "Title,title"}),
         Csv<Films>({"old", "other"}), true, false,
         "The content bundle's FilmsLevelsData cannot be played (no level of the FilmLevels table can be played); the "
         "FilmLevels table in play is kept"},
        {"films lacking the levels in play", "", Csv<Films>({"other"}), true, true,
         "The content bundle's FilmsData cannot be played (no level of the FilmLevels table can be played); the Films "
         "table in play is kept"},
        {"levels with one bad byte in every film",
         Csv<FilmLevels>({"ol\xFF"
                          "d,o-old"}),
         "", true, true,
         "The content bundle's FilmsLevelsData cannot be played (no level of the FilmLevels table can be played)"},
        {"a pair that plays only together", Csv<FilmLevels>({"other,o-other"}), Csv<Films>({"other"}), false, false,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Offer({});
        // In this test an empty string means that the asset is not offered.
        if (!c.levels.empty()) bundles_.texts["FilmsLevelsData"] = c.levels;
        if (!c.films.empty()) bundles_.texts["FilmsData"] = c.films;
        updater_->UpdateGameManagerLevelingNow();
        EXPECT_EQ(manager_->filmLevels == shippedLevels_, c.levelsKept);
        EXPECT_EQ(manager_->filmsData == shippedFilms_, c.filmsKept);
        if (c.warning) {
            EXPECT_TRUE(Log().Contains(c.warning));
        }
        // Whatever was kept or taken, the pair in play must end up playable.
        EXPECT_EQ(PlayableContent::TablesProblem(*manager_->filmsData, *manager_->filmLevels), std::nullopt);
    }
}

TEST_F(UpdateGameManagerLevelingTest, TheBundlesStoriesReplaceThoseInPlayUnlessTheirTextIsBroken) {
    const auto shipped = std::make_shared<const LevelStories>(
        LevelStories::FromCsv(Csv<LevelStories>({"o-old,old,1999,Viejo,Old"}), "shipped"));
    struct Case {
        const char* what;
        std::optional<std::string> text;
        const char* storyOfNew;  ///< the English story of o-new afterwards; null when it has none
    };
    // No levels or films are offered here, so the stories are taken on their own account. The
    // first case repeats the o-old row, which is why its year can be checked after every case.
    const Case cases[] = {
        {"stories for the bundle's levels", Csv<LevelStories>({"o-old,old,1999,Viejo,Old", "o-new,new,2020,Nuevo,New"}),
         "New"},
        {"no story asset", std::nullopt, nullptr},
        {"a wrong header", "objectimageid,en\no-new,New\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Offer({});
        // Offer puts back only levels and films, so the stories need their own reset.
        manager_->levelStories = shipped;
        if (c.text) bundles_.texts["LevelStories"] = *c.text;
        updater_->UpdateGameManagerLevelingNow();
        const LevelStoriesData* told = manager_->levelStories->FindByObjectID("o-new");
        // A missing story and a null expectation both become an empty string, so one comparison
        // covers both.
        EXPECT_EQ(told ? std::string(told->En()) : std::string(), c.storyOfNew ? c.storyOfNew : "");
        ASSERT_TRUE(manager_->levelStories->FindByObjectID("o-old"));
        EXPECT_EQ(manager_->levelStories->FindByObjectID("o-old")->Year(), 1999);
    }
}

TEST_F(UpdateGameManagerLevelingTest, WithoutAGameManagerNothingIsAsked) {
    OfferBundles();
    // This table could be played with the shipped films, so the missing manager is the only thing
    // that keeps it out.
    bundles_.texts = {{"FilmsLevelsData", Csv<FilmLevels>({"new,o-new"})}};
    updater_->gameManager = nullptr;
    updater_->UpdateGameManagerLevelingNow();
    EXPECT_TRUE(
        Log().Contains("UpdateGameManagerLeveling on Updater has no game manager; the tables stay as they are"));
    EXPECT_EQ(manager_->filmLevels, shippedLevels_);
}

TEST_F(UpdateGameManagerLevelingTest, TakenTablesAreCountedAgainAndTheirFilmsAndTextsTranslated) {
    const auto shippedTexts =
        std::make_shared<const Translation>(Translation::FromCsv(Csv<Translation>({"PLAY,Jugar,Play"}), "shipped"));
    const auto shippedChallenges = std::make_shared<const FilmChallengeLevels>(
        FilmChallengeLevels::FromCsv(Csv<FilmChallengeLevels>({"old,c-old"}), "shipped"));
    auto& translation = World().Scenes().ActiveScene().CreateObject("Texts").AddComponent<VFTTranslation>();
    translation.films = shippedFilms_.get();
    translation.translation = shippedTexts.get();
    updater_->translation = &translation;
    updater_->filmLevelsDataTemplateName = "FilmLevels";
    updater_->filmDataTemplateName = "Films";
    Step();
    auto& texts = ORBTranslation::Instance();

    struct Case {
        const char* name;
        bool bundleTexts;
        const char* play;  ///< the shipped key's text afterwards
    };
    const Case cases[] = {
        {"with the bundle's texts", true, "Play now"},
        {"without them", false, "Play"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Offer does not restore the challenge levels, and the case before left two of them.
        manager_->filmChallengeLevels = shippedChallenges;
        // Four level rows make the highest level 4, counting the quote row and the Title row. The
        // fifth cell of a film row is its English name, which is the text expected for "fresh".
        std::map<std::string, std::string> offered = {
            {"FilmLevels", Csv<FilmLevels>({"old,o-old", "fresh,o-fresh", "fresh,clue_fresh,0,Text", "Title,title"})},
            {"Films", Csv<Films>({"old,,,,Old film,Vieja", "fresh,,,,A Fresh Film,Una nueva"})},
            {"FilmChallengeLevels", Csv<FilmChallengeLevels>({"old,c-old", "fresh,c-fresh"})}};
        if (c.bundleTexts)
            offered.emplace("Translation", Csv<Translation>({"PLAY,Jugar ya,Play now", "clue_fresh,Pista,A clue"}));
        Offer(offered);
        manager_->filmLevels = shippedLevels_;
        // The counts are asked for just below, before the update. An answer of 4 afterwards
        // therefore shows that the manager counted again instead of repeating the 1.
        manager_->ForgetCountedTables();  // back to the shipped tables
        translation.UseTables(shippedFilms_, shippedTexts);
        ASSERT_EQ(manager_->GetMaxLevel(), 1);
        ASSERT_EQ(manager_->GetNumberOfChallengeLevels(), 1);
        EXPECT_EQ(texts.Translate("fresh"), "fresh") << "the shipped films lack it";

        updater_->UpdateGameManagerLevelingNow();
        EXPECT_EQ(manager_->GetMaxLevel(), 4);
        EXPECT_EQ(manager_->GetNumberOfChallengeLevels(), 2);
        EXPECT_EQ(texts.Translate("fresh"), "A Fresh Film");
        EXPECT_EQ(texts.Translate("PLAY"), c.play);
        // clue_fresh is a key of the bundle's own texts, so it can be translated only in the case
        // that offers them.
        EXPECT_EQ(texts.CanTranslate("clue_fresh"), c.bundleTexts);
    }
}

}  // namespace
