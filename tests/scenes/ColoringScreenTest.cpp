/*
 * Plays the colouring minigame through its buttons and checks the picture, the lives and the
 * result panel. PlayLevel starts a game at the colouring level with a given number of lives and
 * returns the popup, from which the other helpers read the buttons and count coloured pixels. The
 * tests cover the ways a round can end: all the right colours found, all the wrong ones crossed
 * out, the star used, or the last life lost.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTGameManager.h"
#include "game/minigames/Minigame04Coloring.h"
#include "scenes/GameInventory.h"
#include "scenes/MiniGameScreens.h"
#include "tests/scenes/GameSceneTest.h"

namespace scenes_test {
namespace {

using testing::IsEmpty;
using Screens = scenes::MiniGameScreens;

constexpr int ColorLevel = 38;  // MinigameColor01: the pill of The Matrix

class ColoringScreenTest : public GameSceneTest {
protected:
    engine::SceneObject* PlayLevel(int level, float lives = 5.0f) {
        StartGame("en");
        // The level and the lives are set after the game has started and before the tap, since the
        // tap is what opens the level.
        World().Prefs().SetInt(std::string(VFTGameManager::ACTUAL_LEVEL), level);
        Inventory().Lives().SetQuantity(lives);
        Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("PlayButton"), 1.0);
        // Not fatal, as this method returns a value. The caller gets whatever Screen finds.
        EXPECT_TRUE(Showing(ObjectsNames::UI_Minigame04Coloring));
        return Screen(ObjectsNames::UI_Minigame04Coloring);
    }
    scenes::GameInventory& Inventory() { return *World().Scenes().FindComponent<scenes::GameInventory>(); }
    static bool ResultShown(engine::SceneObject* popup) { return popup->FindChild(Screens::ResultPath)->ActiveSelf(); }
    /// The shown colour buttons that are right (`right`) or wrong.
    static std::vector<engine::SceneObject*> Buttons(engine::SceneObject* popup, bool right) {
        // The game keeps right and wrong buttons in separate lists, so a test can choose either
        // kind without knowing the colours.
        auto* game = popup->GetComponent<Minigame04Coloring>();
        std::vector<engine::SceneObject*> found;
        for (const auto& button : game->correctColorButtons) {
            if (right) found.push_back(&button->Owner());
        }
        for (const auto& button : game->wrongColorButtons) {
            if (!right) found.push_back(&button->Owner());
        }
        return found;
    }
    /// Pixels of the picture shown that are not grey.
    static int ColouredPixels(engine::SceneObject* popup) {
        const auto* picture = popup->FindChild(Screens::ColoringPicturePath)->GetComponent<engine::Image>();
        int coloured = 0;
        // A pixel is grey when red, green and blue are equal: (90, 90, 90) isn't counted, (90, 90,
        // 120) is. Fully transparent pixels are passed over whatever their colour.
        for (const auto& p : picture->GetSprite()->GetTexture()->GetPixels())
            coloured += (p.a > 0 && (p.r != p.g || p.g != p.b)) ? 1 : 0;
        return coloured;
    }
};

TEST_F(ColoringScreenTest, TheObjectIsColouredInAsItsColoursAreFoundAndTheGameIsWon) {
    engine::SceneObject* popup = PlayLevel(ColorLevel);
    ASSERT_NE(popup, nullptr);
    auto* game = popup->GetComponent<Minigame04Coloring>();
    EXPECT_EQ(game->correctObject, "matrix_pill");
    EXPECT_EQ(TextAt(popup, "Card/Film"), "The Matrix");
    const auto right = Buttons(popup, true);
    const auto wrong = Buttons(popup, false);
    // The loop below leaves out the last right colour, so at least two are needed for it to run at
    // all.
    ASSERT_GE(right.size(), 2u);
    ASSERT_GE(wrong.size(), 1u);
    EXPECT_LE(right.size() + wrong.size(), 8u);
    EXPECT_EQ(ColouredPixels(popup), 0) << "the object starts grey";

    Tap(wrong.front());
    EXPECT_EQ(Inventory().Lives().GetQuantity(), 4.0f);
    EXPECT_TRUE(wrong.front()->FindChild("CrossedOut")->ActiveSelf());
    Tap(wrong.front());
    EXPECT_EQ(Inventory().Lives().GetQuantity(), 4.0f) << "a colour pressed again costs nothing";

    int coloured = 0;
    // Stops one short of the end, since the last right colour wins the game. With three right
    // colours it taps two, and no result may show yet.
    for (std::size_t i = 0; i + 1 < right.size(); ++i) {
        Tap(right[i]);
        EXPECT_TRUE(right[i]->FindChild("Found")->ActiveSelf());
        EXPECT_GT(ColouredPixels(popup), coloured) << "each colour found colours more in";
        coloured = ColouredPixels(popup);
        EXPECT_FALSE(ResultShown(popup));
    }
    Tap(right.back());
    ASSERT_TRUE(ResultShown(popup));
    EXPECT_EQ(TextAt(popup, "Card/Result/Title"), "Minigame won!");
    const auto* picture = popup->FindChild(Screens::ColoringPicturePath)->GetComponent<engine::Image>();
    // Compares the texture itself, so a grey copy that was merely coloured in completely would not
    // pass.
    EXPECT_EQ(picture->GetSprite()->GetTexture(), VFTFillLevelInfo::GetImageFilmByObjectImageID("matrix_pill")->GetTexture())
        << "the full picture shows";
    Tap(popup->FindChild(Screens::ContinuePath));
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_TRUE(Showing(ObjectsNames::UI_GamePlay));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(ColoringScreenTest, AWrongColourWithTheLastLifeLosesAndTheGlassesCrossOutWrongColours) {
    {
        // The block keeps these pointers away from the second half, where the relaunch has
        // replaced the game they belong to.
        engine::SceneObject* popup = PlayLevel(ColorLevel);
        const auto wrong = Buttons(popup, false);
        // One pair for each wrong colour and one more for the press that wins.
        Inventory().Glasses().SetQuantity(static_cast<float>(wrong.size()) + 1.0f);
        for (std::size_t i = 0; i < wrong.size(); ++i) Tap(popup->FindChild("Card/MiniGameGlasses"));
        for (auto* button : wrong) EXPECT_TRUE(button->FindChild("CrossedOut")->ActiveSelf());
        EXPECT_FALSE(ResultShown(popup));
        Tap(popup->FindChild("Card/MiniGameGlasses"));
        EXPECT_TRUE(ResultShown(popup)) << "nothing left to cross out: won";
        // Crossing colours out with the glasses costs no lives, unlike tapping a wrong one.
        EXPECT_EQ(Inventory().Lives().GetQuantity(), 5.0f);
    }
    Relaunch();
    // With a single life, the first wrong colour ends the round.
    engine::SceneObject* popup = PlayLevel(ColorLevel, 1.0f);
    Tap(Buttons(popup, false).front());
    EXPECT_FALSE(Showing(ObjectsNames::UI_Minigame04Coloring)) << "the game's own lost popup takes over";
    EXPECT_TRUE(Showing(ObjectsNames::UI_NoMoreLives));
}

TEST_F(ColoringScreenTest, TheStarWinsWithoutColouringAndClosingHandsTheGreyPictureBack) {
    engine::SceneObject* popup = PlayLevel(ColorLevel);
    auto* game = popup->GetComponent<Minigame04Coloring>();
    // The one temporary texture the game holds while the popup is open; closing has to let go of
    // it.
    ASSERT_EQ(game->tmpTextures.size(), 1u);
    Tap(popup->FindChild("Card/MiniGameStar"));
    ASSERT_TRUE(ResultShown(popup));
    EXPECT_EQ(ColouredPixels(popup), 0) << "the star does not colour in";
    Tap(popup->FindChild(Screens::ContinuePath));
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_TRUE(game->tmpTextures.empty()) << "the release has started";
    // The list is emptied at once, but the clean-up call is still waiting on a timer.
    EXPECT_TRUE(game->IsInvoking("ClearTMPTextures"));
    // Longer than that timer's delay, so the call must have run by the check below.
    Runtime().AdvanceRealTime(2.5);
    EXPECT_FALSE(game->IsInvoking("ClearTMPTextures"));
}

}  // namespace
}  // namespace scenes_test
