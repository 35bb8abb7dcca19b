/*
 * Checks how the current language is settled, with a valid stored choice ahead of the device's
 * language, and how a switch reaches labels that already exist. The fixture sets an English
 * device, loads a scene and activates a component that builds the dictionary from a two-row table.
 * Labels are added after that, so a switch has to rewrite them without a new activation.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/content/Translation.h"
#include "game/localisation/LanguageChoice.h"
#include "game/localisation/ORBTranslation.h"
#include "game/localisation/ORBUITranslatedText.h"
#include "game/localisation/VFTTranslation.h"
#include "tests/support/WorldTest.h"

namespace {

class LanguageChoiceTest : public testing_support::WorldTest {
protected:
    LanguageChoiceTest() {
        texts_.dataArray = {
            TranslationData{.key = "PLAY", .es = "Jugar", .en = "Play"},
            TranslationData{.key = "STORE", .es = "Tienda", .en = "Store"},
        };
        // Set before the dictionary is built, so labels start in English.
        World().Service<engine::Platform>().SetLanguageOverride("en");
        scene_ = &LoadScene("Main", [](engine::Scene&) {});
        Step();
        // Inactive until the table is assigned, since activation builds the dictionary from it.
        auto& start = scene_->CreateObject("Translation", false).AddComponent<VFTTranslation>();
        start.translation = &texts_;
        start.Owner().SetActive(true);
    }

    /// A translated label on its own object.
    engine::Text& Label(const char* name, const char* key, bool active = true) {
        auto& object = scene_->CreateObject(name, active);
        auto& text = object.AddComponent<engine::Text>();
        object.AddComponent<ORBUITranslatedText>().SetTranslationKey(key);
        return text;
    }

    Translation texts_;
    engine::Scene* scene_ = nullptr;
};

TEST_F(LanguageChoiceTest, SwitchingRelabelsShownAndHiddenScreensAtOnce) {
    engine::Text& shown = Label("Play", "PLAY");
    engine::Text& hidden = Label("Store", "STORE", false);
    // Shown once and hidden again, so the switch has to reach a label that is inactive but has
    // been active before.
    hidden.Owner().SetActive(true);
    hidden.Owner().SetActive(false);
    ASSERT_EQ(shown.GetText(), "Play");
    int changes = 0;
    auto listening = ORBTranslation::Instance().onLanguageChanged.Listen([&] { ++changes; });

    EXPECT_TRUE(LanguageChoice::Choose("Es"));
    EXPECT_EQ(shown.GetText(), "Jugar");
    EXPECT_EQ(hidden.GetText(), "Tienda");
    EXPECT_EQ(ORBTranslation::Instance().ActualLanguage(), "Es");
    // One notification for the switch, although two labels changed.
    EXPECT_EQ(changes, 1);

    // An unsupported or empty language returns false and leaves the labels and the stored choice
    // as they were.
    EXPECT_FALSE(LanguageChoice::Choose("Fr"));
    EXPECT_FALSE(LanguageChoice::Choose(""));
    EXPECT_EQ(shown.GetText(), "Jugar");
    EXPECT_EQ(LanguageChoice::Chosen(), "Es");

    // Drops the stored choice; the device is still set to English, so the label goes back to
    // "Play".
    LanguageChoice::FollowDevice();
    EXPECT_EQ(shown.GetText(), "Play");
    EXPECT_EQ(LanguageChoice::Chosen(), std::nullopt);
}

TEST_F(LanguageChoiceTest, AStoredChoiceWinsOverTheDeviceAndABadOneIsIgnored) {
    World().Prefs().SetString(LanguageChoice::CHOSEN_LANGUAGE, "Es");
    EXPECT_EQ(ORBTranslation::Instance().ActualLanguageID(), "Es");
    // Device and stored choice are kept different, otherwise the result would not show which of
    // them won.
    World().Service<engine::Platform>().SetLanguageOverride("es");
    World().Prefs().SetString(LanguageChoice::CHOSEN_LANGUAGE, "En");
    EXPECT_EQ(ORBTranslation::Instance().ActualLanguageID(), "En");
    // Matches no language, so the device's "es" decides.
    World().Prefs().SetString(LanguageChoice::CHOSEN_LANGUAGE, "Klingon");
    EXPECT_EQ(ORBTranslation::Instance().ActualLanguageID(), "Es");
}

}  // namespace
