/*
 * Opens the minigames from levels that start them, plays rounds to a win or a loss, and checks the
 * result panel, the lives and the screen the player returns to. PlayLevel starts the game, sets
 * level and lives, taps play and hands back the minigame's popup. FlipTo, SlotOf and AnswerOf then
 * look into that popup's manager to find a right or wrong choice, so the tests don't depend on how
 * a round was shuffled. Continue closes a finished round and checks that the level is still
 * waiting for its answer. Time limits are tested by moving the game clock forward.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTGameManager.h"
#include "game/minigames/MiniGame01GifManager.h"
#include "game/minigames/MiniGame02x4ObjectsManager.h"
#include "game/minigames/MiniGame03PixelManager.h"
#include "scenes/GameInventory.h"
#include "scenes/MiniGameScreens.h"
#include "tests/scenes/GameSceneTest.h"

namespace scenes_test {
namespace {

using testing::IsEmpty;
using Screens = scenes::MiniGameScreens;

// The shipped levels whose start action opens each minigame.
constexpr int GifLevel = 14;      // MinigameGif01: the lion of The Lion King among seven others
constexpr int ObjectsLevel = 22;  // Minigame4Obj01: the guitar of Coco among three others
constexpr int PixelLevel = 30;    // MinigamePixelRandom

class MiniGameScreensTest : public GameSceneTest {
protected:
    /// Plays the normal level `level` from the menu, with `lives` lives, and waits for its minigame.
    engine::SceneObject* PlayLevel(int level, ObjectsNames minigame, float lives = 5.0f) {
        StartGame("en");
        // Level and lives are set between starting the game and tapping play: the preferences and
        // the inventory belong to the started world, and the tap is what reads the level.
        World().Prefs().SetInt(std::string(VFTGameManager::ACTUAL_LEVEL), level);
        World().Scenes().FindComponent<scenes::GameInventory>()->Lives().SetQuantity(lives);
        Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("PlayButton"), 1.0);
        // An EXPECT, because GoogleTest's ASSERT macros return without a value and can't be used
        // in a function that returns one.
        EXPECT_TRUE(Showing(minigame));
        return Screen(minigame);
    }
    static bool ResultShown(engine::SceneObject* popup) { return popup->FindChild(Screens::ResultPath)->ActiveSelf(); }
    static std::string ResultTitle(engine::SceneObject* popup) { return TextAt(popup, "Card/Result/Title"); }
    /// Back to the level, which is still to be answered.
    void Continue(engine::SceneObject* popup, int level) {
        Tap(popup->FindChild(Screens::ContinuePath));
        EXPECT_FALSE(popup->ActiveSelf());
        EXPECT_TRUE(Showing(ObjectsNames::UI_GamePlay));
        // A minigame is a side round: won or lost, it leaves the level number as it was.
        EXPECT_EQ(VFTGameManager::ActualLevel(), level);
    }
    static std::shared_ptr<engine::Texture> PictureOf(const std::string& objectID) {
        return VFTFillLevelInfo::GetImageFilmByObjectImageID(objectID)->GetTexture();
    }
    /// Flips to the first object that is right (`right`) or wrong.
    void FlipTo(engine::SceneObject* popup, bool right) {
        auto* game = popup->GetComponent<MiniGame01GifManager>();
        // Looks before it taps, so if the object on show already fits, nothing moves. After nine
        // looks without a match it gives up; FAIL ends this helper and marks the test as failed,
        // but the caller goes on.
        for (int i = 0; i < 9; ++i) {
            const std::string& shown = game->objectsIDs[static_cast<std::size_t>(game->actualObjectIndex)];
            // Comparing the match with `right` lets one test serve both searches: with false it
            // stops at the first object from another film.
            if ((game->FilmOf(shown) == game->correctFilmID) == right) return;
            Tap(popup->FindChild("Card/Next"), 0.1);
        }
        FAIL() << "no such object in the cycle";
    }
    // Finds the picture to tap, or null if no slot fits. Slots without a sprite are passed over,
    // since they have no texture to compare.
    engine::SceneObject* SlotOf(engine::SceneObject* popup, bool right) {
        auto* game = popup->GetComponent<MiniGame02x4ObjectsManager>();
        for (const auto& image : game->fourImages) {
            if (!image->GetSprite()) continue;
            // Compares the texture objects themselves, not their contents, so it relies on a
            // lookup by id giving the same texture that the slot shows.
            const bool isRight = image->GetSprite()->GetTexture() == PictureOf(game->correctObject);
            if (isRight == right) return &image->Owner();
        }
        return nullptr;
    }
    engine::SceneObject* AnswerOf(engine::SceneObject* popup, bool right) {
        auto* game = popup->GetComponent<MiniGame03PixelManager>();
        for (const auto& label : game->filmsText) {
            // The label's key is a film id, so the match holds in any language. The label's parent
            // is returned because that is the button.
            if ((label->TranslationKey() == game->correctFilmID) == right) return label->Owner().Parent();
        }
        return nullptr;
    }
};

TEST_F(MiniGameScreensTest, FlipThroughIsWonOnTheRightObjectAfterAWrongOneCostALife) {
    engine::SceneObject* popup = PlayLevel(GifLevel, ObjectsNames::UI_Minigame01Gif);
    EXPECT_EQ(TextAt(popup, "Card/Film"), "The Wizard of Oz");
    FlipTo(popup, false);
    Tap(popup->FindChild("Card/Choose"));
    // One life gone from the five that PlayLevel gives by default.
    EXPECT_EQ(World().Scenes().FindComponent<scenes::GameInventory>()->Lives().GetQuantity(), 4.0f);
    EXPECT_TRUE(popup->FindChild("Card/Wrong")->ActiveSelf());
    EXPECT_FALSE(ResultShown(popup)) << "the game goes on";
    FlipTo(popup, true);
    Tap(popup->FindChild("Card/Choose"));
    ASSERT_TRUE(ResultShown(popup));
    EXPECT_EQ(ResultTitle(popup), "Minigame won!");
    EXPECT_EQ(TextAt(popup, "Card/Result/Film"), "The Wizard of Oz");
    Continue(popup, GifLevel);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(MiniGameScreensTest, FlipThroughIsLostWithTheLastLife) {
    // A single life, so the wrong choice uses up the last one: no result panel this time, the lost
    // popup replaces the minigame.
    engine::SceneObject* popup = PlayLevel(GifLevel, ObjectsNames::UI_Minigame01Gif, 1.0f);
    FlipTo(popup, false);
    Tap(popup->FindChild("Card/Choose"));
    EXPECT_FALSE(Showing(ObjectsNames::UI_Minigame01Gif)) << "the game's own lost popup takes over";
    EXPECT_TRUE(Showing(ObjectsNames::UI_NoMoreLives));
}

TEST_F(MiniGameScreensTest, FourObjectsIsWonOnTheRightPictureAndLostWithTheLastLife) {
    {
        // The braces keep this pointer inside the first launch; after Relaunch the popup has to be
        // fetched again from the new scene.
        engine::SceneObject* popup = PlayLevel(ObjectsLevel, ObjectsNames::UI_Minigame02X4Object);
        EXPECT_EQ(TextAt(popup, "Card/Film"), "Finding Nemo");
        Tap(SlotOf(popup, true));
        ASSERT_TRUE(ResultShown(popup));
        EXPECT_EQ(ResultTitle(popup), "Minigame won!");
        Continue(popup, ObjectsLevel);
    }
    Relaunch();
    engine::SceneObject* popup = PlayLevel(ObjectsLevel, ObjectsNames::UI_Minigame02X4Object, 1.0f);
    // Makes sure that a wrong picture was found before tapping it.
    ASSERT_NE(SlotOf(popup, false), nullptr);
    Tap(SlotOf(popup, false));
    EXPECT_FALSE(Showing(ObjectsNames::UI_Minigame02X4Object));
    EXPECT_TRUE(Showing(ObjectsNames::UI_NoMoreLives));
}

TEST_F(MiniGameScreensTest, ThePixelPictureSharpensAndAWrongFilmLosesTheRound) {
    engine::SceneObject* popup = PlayLevel(PixelLevel, ObjectsNames::UI_Minigame03Pixel);
    auto* game = popup->GetComponent<MiniGame03PixelManager>();
    ASSERT_NE(game->obj->GetMaterial(), nullptr);
    Tap(popup->FindChild("Card/Play"), 0.0);
    // Reads the picture's sharpness after about 6 and 12 seconds of play. It must rise between the
    // two readings and stay below 512, the value of the clear picture, so the round is still
    // running when the answer is tapped.
    Runtime().AdvanceGameTime(6.0);
    const float early = game->material->GetFloat(MiniGame03PixelManager::POSTERIZE);
    Runtime().AdvanceGameTime(6.0);
    const float later = game->material->GetFloat(MiniGame03PixelManager::POSTERIZE);
    EXPECT_GT(early, 0.0f);
    EXPECT_GT(later, early) << "sharper as time goes by";
    EXPECT_LT(later, 512.0f);

    Tap(AnswerOf(popup, false));
    ASSERT_TRUE(ResultShown(popup));
    EXPECT_EQ(ResultTitle(popup), "So close! Keep playing");
    // The result names the right film even after a loss; the expected name is read from the right
    // answer's own button.
    EXPECT_EQ(TextAt(popup, "Card/Result/Film"), TextAt(AnswerOf(popup, true), "Label"));
    EXPECT_EQ(game->material->GetFloat(MiniGame03PixelManager::POSTERIZE), 512.0f) << "shown clear";
    Continue(popup, PixelLevel);
    // A wrong film ends the round and costs one life, from 5 to 4.
    EXPECT_EQ(World().Scenes().FindComponent<scenes::GameInventory>()->Lives().GetQuantity(), 4.0f);
}

TEST_F(MiniGameScreensTest, ThePixelPictureIsWonWithTheRightFilmAndLostWhenTimeRunsOut) {
    {
        engine::SceneObject* popup = PlayLevel(PixelLevel, ObjectsNames::UI_Minigame03Pixel);
        Tap(popup->FindChild("Card/Play"));
        Tap(AnswerOf(popup, true));
        ASSERT_TRUE(ResultShown(popup));
        EXPECT_EQ(ResultTitle(popup), "Minigame won!");
        Continue(popup, PixelLevel);
    }
    Relaunch();
    // A level without a minigame: the pixel picture opened as the endless mode opens it.
    PlayLevel(PixelLevel + 1, ObjectsNames::UI_GamePlay);
    // Runs the start action by hand on level 31, where PlayLevel has just checked that the
    // ordinary game screen shows.
    World().Scenes().FindComponent<VFTGameManager>()->ExecuteAction("MinigamePixelRandom");
    Runtime().AdvanceRealTime(0.5);
    engine::SceneObject* popup = Screen(ObjectsNames::UI_Minigame03Pixel);
    ASSERT_TRUE(Showing(ObjectsNames::UI_Minigame03Pixel));
    Tap(popup->FindChild("Card/Play"));
    // Long enough for the round to run out with no answer given; the round must end as lost by the
    // clock alone.
    Runtime().AdvanceGameTime(26.0);
    ASSERT_TRUE(ResultShown(popup));
    EXPECT_EQ(ResultTitle(popup), "So close! Keep playing");
}

TEST_F(MiniGameScreensTest, LeavingARoundUnfinishedCostsNothingAndTheNextOpeningStartsClean) {
    engine::SceneObject* popup = PlayLevel(PixelLevel, ObjectsNames::UI_Minigame03Pixel);
    Tap(popup->FindChild("Card/Play"));
    Tap(popup->FindChild("Card/Close"));
    EXPECT_FALSE(Showing(ObjectsNames::UI_Minigame03Pixel));
    EXPECT_TRUE(Showing(ObjectsNames::UI_GamePlay)) << "back to the level";
    // Longer than the 26 seconds that end a round in the test above. A clock still running after
    // the close would have taken a life by now.
    Runtime().AdvanceGameTime(30.0);
    EXPECT_EQ(World().Scenes().FindComponent<scenes::GameInventory>()->Lives().GetQuantity(), 5.0f)
        << "no time-out once closed";

    // Won, then left with the back key: the menu shows, and the next opening has no result on it.
    World().Scenes().FindComponent<VFTGameManager>()->ExecuteAction("MinigamePixelRandom");
    Runtime().AdvanceRealTime(0.5);
    ASSERT_TRUE(Showing(ObjectsNames::UI_Minigame03Pixel));
    EXPECT_TRUE(popup->FindChild("Card/Play")->ActiveSelf()) << "a new round to play";
    // Using the star wins the round at once, which puts a result on the popup before it is left.
    Tap(popup->FindChild("Card/MiniGameStar"));
    ASSERT_TRUE(ResultShown(popup));
    World().Service<engine::Platform>().PressBack();
    Runtime().AdvanceRealTime(0.3);
    EXPECT_FALSE(Showing(ObjectsNames::UI_Minigame03Pixel));
    EXPECT_TRUE(Showing(ObjectsNames::UI_MainMenu));
    // ResultShown reads the panel's own flag, not whether it can be seen. The popup being hidden
    // would not make this false: the panel itself has to be switched off for the next opening.
    EXPECT_FALSE(ResultShown(popup));
}

TEST_F(MiniGameScreensTest, TheEndlessModeOpensAMinigame) {
    StartGame("en");
    Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("EndlessButton"), 1.0);
    // Which minigame opens is left to the game, so one of these four is enough.
    const bool shown = Showing(ObjectsNames::UI_Minigame01Gif) || Showing(ObjectsNames::UI_Minigame02X4Object) ||
                       Showing(ObjectsNames::UI_Minigame03Pixel) || Showing(ObjectsNames::UI_Minigame04Coloring);
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace scenes_test
