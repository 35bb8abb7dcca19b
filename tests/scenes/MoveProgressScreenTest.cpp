/*
 * Moves progress between two states of one game by a typed code, through the same buttons a player
 * uses. SetProgress writes level, coins and stars directly; the screen then shows a code for them,
 * and typing that code after the progress has changed must bring them back. The import only takes
 * effect once the player agrees to replace what is there. The second test covers codes that are
 * refused and a question that is cancelled, and checks that progress stays as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/TextEntry.h"
#include "game/core/VFTGameManager.h"
#include "scenes/GameInventory.h"
#include "scenes/MoveProgressScreen.h"
#include "scenes/PopupScenes.h"
#include "tests/scenes/GameSceneTest.h"

namespace scenes_test {
namespace {

using testing::IsEmpty;
using scenes::MoveProgressScreen;

class MoveProgressScreenTest : public GameSceneTest {
protected:
    scenes::GameInventory& Inventory() { return *World().Scenes().FindComponent<scenes::GameInventory>(true); }
    engine::SceneObject* Popup() { return Screen(ObjectsNames::UI_MoveProgress); }
    /// Settings, then "Move progress", as a player taps them.
    void OpenMoveProgress() {
        Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("SettingsButton"));
        Tap(Screen(ObjectsNames::UI_Settings)->FindChild("Card/MoveProgress"));
        // In a helper, ASSERT leaves only the helper; the test itself would carry on with the
        // popup closed.
        ASSERT_TRUE(Showing(ObjectsNames::UI_MoveProgress));
    }
    // Sends text to the platform's entry service and not to a named field, so it lands in
    // whichever field is taking input. The step gives the game a frame to pick it up.
    void Type(const std::string& text) {
        World().Service<engine::TextEntry>().Type(text);
        Step();
    }
    void SetProgress(int level, float coins, float stars) {
        World().Prefs().SetInt("AL", level);
        Inventory().Coins().SetQuantity(coins);
        Inventory().Stars().SetQuantity(stars);
    }
};

TEST_F(MoveProgressScreenTest, ACodeShownHereAndTypedThereCarriesOnAtTheSameLevelWithTheSameItems) {
    StartGame("en");
    // Level, coins and stars all differ from the values set later, so a value that wasn't carried
    // over can't pass by chance.
    SetProgress(37, 777, 4);
    OpenMoveProgress();
    Tap(Popup()->FindChild(MoveProgressScreen::ShowPath));
    const std::string code = TextAt(Popup(), MoveProgressScreen::CodePath);
    ASSERT_FALSE(code.empty());
    Tap(Popup()->FindChild(scenes::PopupScenes::CloseButtonPath));

    // Other progress meanwhile: the code's replaces it once the player agrees.
    SetProgress(3, 10, 0);
    Tap(Screen(ObjectsNames::UI_Settings)->FindChild("Card/MoveProgress"));
    // Typed in two parts to check that the second is added to the first. The field draws an
    // underscore after the text, hence the "_" in the expected value.
    Type(code.substr(0, 6));
    Type(code.substr(6));
    EXPECT_EQ(TextAt(Popup(), std::string(MoveProgressScreen::FieldPath) + "/Text"), code + "_");
    Tap(Popup()->FindChild(MoveProgressScreen::ImportPath));
    ASSERT_TRUE(Popup()->FindChild("Card/Confirm")->ActiveSelf());
    EXPECT_EQ(TextAt(Popup(), "Card/Confirm/Text"),
              "Your progress here will be replaced by the code's (level 37). This cannot be undone.");
    EXPECT_EQ(VFTGameManager::ActualLevel(true), 3) << "nothing changes before the player agrees";
    Tap(Popup()->FindChild(MoveProgressScreen::ReplacePath));
    EXPECT_EQ(TextAt(Popup(), MoveProgressScreen::MessagePath), "Progress moved: you carry on at level 37");
    EXPECT_EQ(VFTGameManager::ActualLevel(true), 37);
    EXPECT_EQ(Inventory().Coins().GetQuantity(), 777.0f);
    EXPECT_EQ(Inventory().Stars().GetQuantity(), 4.0f);
    EXPECT_EQ(TextAt(Screen(ObjectsNames::UI_MainMenu), "LevelReached/Text"), "Level 37");

    // Starts the game again to show that the moved progress was saved, not just held in memory.
    Relaunch();
    EXPECT_EQ(VFTGameManager::ActualLevel(true), 37);
    EXPECT_EQ(Inventory().Coins().GetQuantity(), 777.0f);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(MoveProgressScreenTest, ARefusedCodeSaysWhyAndChangesNothing) {
    StartGame("es");
    SetProgress(12, 300, 1);
    OpenMoveProgress();
    struct Case {
        std::string typed;
        const char* message;
    };
    const Case cases[] = {
        {"", "Escribe primero un código"},
        {"1ABC-DEFG-HJKM", "Ese código no es correcto: revísalo letra a letra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Typing adds to what the field holds, so it is emptied first and each case is read on its
        // own.
        Popup()->FindChild(MoveProgressScreen::FieldPath)->GetComponent<engine::InputField>()->SetValue("");
        Type(c.typed);
        Tap(Popup()->FindChild(MoveProgressScreen::ImportPath));
        EXPECT_EQ(TextAt(Popup(), MoveProgressScreen::MessagePath), c.message);
        EXPECT_FALSE(Popup()->FindChild("Card/Confirm")->ActiveSelf());
        EXPECT_EQ(VFTGameManager::ActualLevel(true), 12);
        EXPECT_EQ(Inventory().Coins().GetQuantity(), 300.0f);
    }
    // Cancelling the question changes nothing either.
    SetProgress(12, 300, 1);
    Tap(Popup()->FindChild(MoveProgressScreen::ShowPath));
    const std::string own = TextAt(Popup(), MoveProgressScreen::CodePath);
    // The code was taken at level 12 and progress now drops to 5, so an import that went through
    // would show up as 12 in the last check.
    SetProgress(5, 1, 0);
    Type(own);
    Tap(Popup()->FindChild(MoveProgressScreen::ImportPath));
    Tap(Popup()->FindChild("Card/Confirm/Cancel"));
    EXPECT_EQ(VFTGameManager::ActualLevel(true), 5);
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
}  // namespace scenes_test
