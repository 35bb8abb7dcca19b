/*
 * Builds the dictionary from a table of film titles and a table of texts, and checks what lookups
 * give before and after. The fixture fills both tables with repeated, empty and clashing rows;
 * StartOn sets the device language and activates a component that points at them, which builds the
 * dictionary for one language. Lookups then go through the static ORBTranslation instance: a known
 * key gives its text, an unknown one gives itself, and an empty key or a missing dictionary gives
 * nothing.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "game/content/Films.h"
#include "game/content/Translation.h"
#include "game/localisation/ORBTranslation.h"
#include "game/localisation/VFTTranslation.h"
#include "tests/support/WorldTest.h"

namespace {

using testing_support::WorldTest;

class TranslationTest : public WorldTest {
protected:
    TranslationTest() {
        // Holds a repeated ID, two rows without an ID and a film without a Spanish title, each of
        // which takes its own path through the build.
        films_.dataArray = {
            FilmsData{.filmid = "jaws", .en = "Jaws", .es = "Tiburón"},
            FilmsData{.filmid = "jaws", .en = "Jaws 2", .es = "Tiburón 2"},
            FilmsData{.filmid = "", .en = "first unnamed", .es = "primera"},
            FilmsData{.filmid = "", .en = "second unnamed", .es = "segunda"},
            FilmsData{.filmid = "up", .en = "Up", .es = ""},
        };
        // The "jaws" row clashes with a film ID, and the last row repeats a key of this same
        // table.
        texts_.dataArray = {
            TranslationData{.key = "PLAY", .es = "Jugar", .en = "Play"},
            TranslationData{.key = "jaws", .es = "no", .en = "no"},
            TranslationData{.key = "PLAY", .es = "otra", .en = "other"},
        };
    }

    /// Activates the start-up component on a device set to `deviceLanguage`.
    void StartOn(const std::string& deviceLanguage) {
        // Set before activation, because the language is chosen when the dictionary is built.
        World().Service<engine::Platform>().SetLanguageOverride(deviceLanguage);
        auto& component =
            World().Scenes().ActiveScene().CreateObject("Translation", false).AddComponent<VFTTranslation>();
        component.films = &films_;
        component.translation = &texts_;
        component.Owner().SetActive(true);
    }

    ORBTranslation& Service() { return ORBTranslation::Instance(); }

    Films films_;
    Translation texts_;
};

TEST_F(TranslationTest, OnlyASpanishDeviceGetsSpanish) {
    // Only "es" leads to Spanish; "ca" and "pt" go to English like the rest.
    const std::pair<const char*, const char*> cases[] = {
        {"es", "Es"}, {"ca", "En"}, {"pt", "En"}, {"en", "En"}, {"fr", "En"}};
    for (const auto& [device, expected] : cases) {
        SCOPED_TRACE(device);
        World().Service<engine::Platform>().SetLanguageOverride(device);
        EXPECT_EQ(Service().ActualLanguageID(), expected);
    }
}

TEST_F(TranslationTest, BuildsFilmTitlesThenTextsWithTheFirstRowOfAKeyWinning) {
    StartOn("es");
    EXPECT_EQ(Service().ActualLanguage(), "Es");
    EXPECT_EQ(Service().Translate("jaws"), "Tiburón");
    EXPECT_EQ(Log().Count("InitActualLanguajeTranslationsData Key repeated filmData.Filmid **jaws** languageID: Es"),
              1);
    EXPECT_EQ(Log().Count("Key repeated filmData.Filmid ****"), 0) << "repeated empty film IDs are dropped silently";
    // Titles are entered first, so the "jaws" text finds its key taken and its "no" is dropped
    // with a log line.
    EXPECT_EQ(Log().Count("InitActualLanguajeTranslationsData Key repeated jaws"), 1)
        << "a text never replaces a title";
    EXPECT_EQ(Log().Count("InitActualLanguajeTranslationsData Key repeated PLAY"), 1);
    EXPECT_EQ(Service().Translate("PLAY"), "Jugar");
    // Falling back to the key would have given "up"; the fallback is for missing keys, not for
    // empty texts.
    EXPECT_EQ(Service().Translate("up"), "") << "an empty Spanish text is a text";
}

TEST_F(TranslationTest, EnglishDeviceAndMissingKeys) {
    StartOn("de");
    EXPECT_EQ(Service().Translate("jaws"), "Jaws");
    // Translate hands back an unknown key as if it were a text, so only CanTranslate tells the two
    // apart.
    EXPECT_EQ(Service().Translate("NOT_A_KEY"), "NOT_A_KEY");
    EXPECT_FALSE(Service().CanTranslate("NOT_A_KEY"));
    EXPECT_TRUE(Service().CanTranslate("PLAY"));
    EXPECT_EQ(Service().Translate(""), std::nullopt);
    EXPECT_FALSE(Service().CanTranslate(""));
}

TEST_F(TranslationTest, LookupsBeforeTheStartUpSceneLogAndGiveNothing) {
    EXPECT_EQ(Service().Translate("PLAY"), std::nullopt);
    EXPECT_FALSE(Service().CanTranslate("PLAY"));
    // Translate and CanTranslate each log the missing dictionary once.
    EXPECT_EQ(Log().Count("Actual Language is null PLAY"), 2);
}

TEST_F(TranslationTest, EachActivationRebuildsTheWholeDictionary) {
    StartOn("en");
    // Neither the new row nor the new device language has an effect until the component is
    // activated again; "Nuevo" below needs both.
    texts_.dataArray.push_back(TranslationData{.key = "NEW", .es = "Nuevo", .en = "New"});
    World().Service<engine::Platform>().SetLanguageOverride("es");
    auto* component = World().Scenes().FindComponent<VFTTranslation>();
    component->Owner().SetActive(false);
    component->Owner().SetActive(true);
    EXPECT_EQ(Service().ActualLanguage(), "Es");
    EXPECT_EQ(Service().Translate("NEW"), "Nuevo");
}

TEST_F(TranslationTest, InitLanguageAndReadyDictionaries) {
    // Names a language only. The texts would come from a builder, and no start-up component has
    // been activated here to install one.
    Service().InitLanguage("Es");
    EXPECT_EQ(Service().Translate("PLAY"), std::nullopt) << "no builder installed: no dictionary";
    // Takes a finished dictionary together with its language, so it needs no builder.
    Service().InitTranslation({{"A", "a"}}, "En");
    EXPECT_EQ(Service().Translate("A"), "a");
    EXPECT_EQ(Service().ActualLanguage(), "En");
}

}  // namespace
