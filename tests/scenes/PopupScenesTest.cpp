/*
 * Opens the game's popups in a Spanish game and checks that they load, show their texts, close and
 * do their work. Open goes through the game's own activation component, while the tests about the
 * prize box, the missing lives and the tutorial first set the inventory or preferences that the
 * popup reads. The closing button is found through one shared path, so each popup has to place its
 * button there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Image.h"

#include <set>

#include "game/core/VFTGameManager.h"
#include "game/ui/ActivateSceneAndObjectByTime.h"
#include "game/ui/PopupCatalogue.h"
#include "scenes/GameInventory.h"
#include "scenes/PopupScenes.h"
#include "tests/scenes/GameSceneTest.h"

namespace scenes_test {
namespace {

using testing::IsEmpty;

class PopupScenesTest : public GameSceneTest {
protected:
    PopupScenesTest() { StartGame("es"); }

    VFTGameManager& GameManager() { return *World().Scenes().FindComponent<VFTGameManager>(); }
    scenes::GameInventory& Inventory() { return *World().Scenes().FindComponent<scenes::GameInventory>(); }

    /// Opens a popup the way the game does: its scene is loaded on first need.
    void Open(ObjectsNames popup, ScenesName scene) {
        ChooseMiniGameFor(popup);
        auto& opener =
            World().Scenes().PersistentScene().CreateObject("Opener").AddComponent<ActivateSceneAndObjectByTime>();
        // The object pointer is null, so the popup is asked for by name and scene, with no delay.
        // The 0.3 seconds of real time that follow let the opening happen before a test looks.
        opener.objectsToActivate = std::vector{ActivateSceneObjectInTime{nullptr, popup, scene, 0.0f}};
        opener.ActivateObjects(true);
        Runtime().AdvanceRealTime(0.3);
    }
};

TEST_F(PopupScenesTest, EveryPopupLoadsRegistersShowsItsTextsAndClosesWithItsButton) {
    // Collects what was really opened, to be compared with the catalogue at the end.
    std::set<ObjectsNames> seen;
    for (const scenes::PopupSceneInfo& info : scenes::PopupScenes::All()) {
        for (const ObjectsNames name : info.popups) {
            SCOPED_TRACE(ToString(name));
            Open(name, info.scene);
            EXPECT_TRUE(World().Scenes().IsLoaded(ToString(info.scene)));
            ASSERT_TRUE(Showing(name));
            seen.insert(name);
            const std::string title = TextAt(Screen(name), "Card/Title");
            EXPECT_NE(title, "");
            EXPECT_NE(title, "<none>");

            // Set by hand, as if a level action were holding the game. Closing must release the
            // hold just for popups whose row has waits set: with waits true the flag ends false,
            // with waits false it stays true.
            GameManager().SetWaitUntilActionFinish(true);
            Tap(Screen(name)->FindChild(scenes::PopupScenes::CloseButtonPath));
            EXPECT_FALSE(Showing(name));
            EXPECT_EQ(GameManager().WaitUntilActionFinish(), !PopupCatalogue::Find(name)->waits);
            // Cleared by hand because a popup that does not wait leaves it set, and the next round
            // should not start with it.
            GameManager().SetWaitUntilActionFinish(false);
        }
    }
    // Every popup the catalogue places in a scene is built.
    for (const PopupRow& row : PopupCatalogue::Rows())
        if (row.scene) {
            EXPECT_TRUE(seen.contains(row.name)) << row.text;
        }
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(PopupScenesTest, APopupSceneIsLoadedOnceAndItsPopupReused) {
    Open(ObjectsNames::UI_PopUpWin, ScenesName::ScenePopUps);
    engine::SceneObject* first = Screen(ObjectsNames::UI_PopUpWin);
    Tap(first->FindChild(scenes::PopupScenes::CloseButtonPath));
    // Another popup of the same scene is opened in between, so a second load of the scene would
    // show up as a different object or a higher count below.
    Open(ObjectsNames::UI_PopUpShare, ScenesName::ScenePopUps);
    Open(ObjectsNames::UI_PopUpWin, ScenesName::ScenePopUps);
    EXPECT_EQ(Screen(ObjectsNames::UI_PopUpWin), first);
    EXPECT_TRUE(first->ActiveInHierarchy());
    int loaded = 0;
    // Each comparison adds 0 or 1, so the sum is the number of loaded scenes with this name.
    for (engine::Scene* scene : World().Scenes().LoadedScenes()) loaded += scene->Name() == "ScenePopUps";
    EXPECT_EQ(loaded, 1);
}

TEST_F(PopupScenesTest, ThePrizeBoxCreditsOneToThreeCoinsStarsOrGlasses) {
    // The prize may be any of the three kinds, so the test compares their sum and need not know
    // which one was drawn.
    const auto total = [this] {
        return Inventory().Coins().GetQuantity() + Inventory().Stars().GetQuantity() +
               Inventory().Glasses().GetQuantity();
    };
    const float before = total();
    Open(ObjectsNames::UI_Surprise, ScenesName::SceneSurprise);
    Tap(Screen(ObjectsNames::UI_Surprise)->FindChild(scenes::PopupScenes::CloseButtonPath));
    EXPECT_GE(total() - before, 1.0f);
    EXPECT_LE(total() - before, 3.0f);
}

TEST_F(PopupScenesTest, WithoutLivesPlayOpensTheNoMoreLivesPopupWhoseStoreButtonOpensTheStore) {
    // With no lives the play button must leave the menu in place and open the popup instead of the
    // level.
    Inventory().Lives().SetQuantity(0.0f);
    Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("PlayButton"));
    EXPECT_FALSE(Showing(ObjectsNames::UI_GamePlay));
    ASSERT_TRUE(Showing(ObjectsNames::UI_NoMoreLives));
    EXPECT_EQ(TextAt(Screen(ObjectsNames::UI_NoMoreLives), "Card/Title"), "¡Sin vidas!");
    EXPECT_FALSE(Screen(ObjectsNames::UI_NoMoreLives)->FindChild("Card/AnotherRun")->ActiveSelf());
    Tap(Screen(ObjectsNames::UI_NoMoreLives)->FindChild("Card/Store"));
    EXPECT_FALSE(Showing(ObjectsNames::UI_NoMoreLives));
    EXPECT_TRUE(Showing(ObjectsNames::UI_Store));
    EXPECT_TRUE(Showing(ObjectsNames::UI_MainMenu));
}

TEST_F(PopupScenesTest, TheTutorialShowsTheStoredPageAndAnUnknownPageShowsTheFirst) {
    // Page 2 has its own title, while 9 is a page the tutorial does not know and falls back to the
    // first. The page is stored before each opening, and the popup is closed again so the next
    // round opens it anew.
    for (const auto& [page, title] : {std::pair{2, "La estrella"}, {9, "Cómo se juega"}}) {
        World().Prefs().SetInt("Show_Tuto_GamePlay__0", page);
        Open(ObjectsNames::UI_TutorialTemplate, ScenesName::SceneTutorial);
        EXPECT_EQ(TextAt(Screen(ObjectsNames::UI_TutorialTemplate), "Card/Title"), title);
        Tap(Screen(ObjectsNames::UI_TutorialTemplate)->FindChild(scenes::PopupScenes::CloseButtonPath));
        EXPECT_FALSE(Showing(ObjectsNames::UI_TutorialTemplate));
    }
}

}  // namespace
}  // namespace scenes_test
