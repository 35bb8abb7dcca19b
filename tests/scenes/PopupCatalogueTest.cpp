/*
 * Checks that a new popup needs just a catalogue row and a builder to be opened by a level's win
 * action. Both are registered before the game starts; the test then replaces the level table with
 * two levels of its own, answers level 1 correctly and closes the popup. The current level has to
 * stay 1 while the popup is open and become 2 once it is closed.
 */
#include <gtest/gtest.h>

#include "game/content/FilmLevels.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTGameManager.h"
#include "game/ui/PopupCatalogue.h"
#include "scenes/PopupScenes.h"
#include "scenes/UiFactory.h"
#include "tests/game/core/ContentFixtures.h"
#include "tests/scenes/GameSceneTest.h"

namespace scenes_test {
namespace {

class PopupCatalogueTest : public GameSceneTest {};

TEST_F(PopupCatalogueTest, APopupAddedAsOneRowAndOneBuilderOpensOnItsLevelActionAndHoldsTheNextLevel) {
    // A number cast to the enum gives the popup a key of its own without a new enumerator.
    const auto fact = static_cast<ObjectsNames>(100);
    PopupCatalogue::Add({.name = fact,
                         .text = "UI_FilmFact",
                         .scene = ScenesName::SceneTest,
                         .actions = {"Show_film_fact"},
                         .waits = true});
    scenes::PopupScenes::SetBuilder(fact, [](engine::Scene&, engine::SceneObject& popup) {
        auto& card = scenes::ui::Panel(popup, "Card", {60, 400, 600, 400}, scenes::palette::Panel, 24).Owner();
        auto close = scenes::ui::TextButton(card, "Close", {40, 280, 520, 96}, "OK", scenes::palette::BodySize);
        // The click handler runs long after the builder has returned, so it holds a handle to the
        // popup and not the builder's reference.
        close.button.OnClick().Add([popup = engine::Handle<engine::SceneObject>(&popup)] { popup->SetActive(false); });
    });
    StartGame("en");

    // Level 1, its right answer opening the new popup.
    auto& gameManager = *World().Scenes().FindComponent<VFTGameManager>();
    NoStoryCards();
    // Read before the table is replaced below, so both made-up levels use a picture the game
    // already names.
    const std::string picture = gameManager.GetLevelData(1)->Objectimageid();
    auto level = core_testing::Level("finding_nemo", picture, "hotel_transylvania");
    level["actionwin"] = "Show_film_fact";
    // Level 2 holds the next surprise, where the surprise bar stops looking.
    auto next = core_testing::Level("finding_nemo", picture, "hotel_transylvania");
    next["actionwin"] = "Show_prize";
    gameManager.filmLevels = core_testing::Table<FilmLevels>({level, next});

    Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("PlayButton"));
    auto* fill = Screen(ObjectsNames::UI_GamePlay)->GetComponent<VFTFillLevelInfo>();
    engine::SceneObject* right = nullptr;
    // The right answer can be on either label, so it is found by its translation key; the tap goes
    // to the label's parent.
    for (const auto& label : {fill->answer1, fill->answer2})
        if (label->TranslationKey() == "finding_nemo") right = label->Owner().Parent();
    Tap(right, 2.0);
    ASSERT_TRUE(Showing(fact));
    EXPECT_EQ(VFTGameManager::ActualLevel(), 1);  // held while the popup is open

    Tap(Screen(fact)->FindChild(scenes::PopupScenes::CloseButtonPath), 1.0);
    EXPECT_FALSE(Showing(fact));
    EXPECT_EQ(VFTGameManager::ActualLevel(), 2);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace scenes_test
