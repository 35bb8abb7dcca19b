/*
 * Drives three minigame kinds through their handlers and checks the pictures shown, the lives left
 * and the recorded outcomes. BuildGame has to run before a fixture's Build, because it creates the
 * scene, the game manager and the level tables that Build uses. Build then fills the minigame row,
 * adds the game on an inactive object, wires its images or buttons and only at the end opens it,
 * so the game starts with its scene in place. From there a test presses or flips, and the game's
 * events append "correct" or "wrong" to outcomes_, which is read together with Lives(), starting
 * at 3.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/minigames/MiniGame01GifManager.h"
#include "game/minigames/MiniGame02x4ObjectsManager.h"
#include "game/minigames/MiniGame03PixelManager.h"
#include "tests/game/minigames/MiniGameTest.h"

namespace {

using minigame_testing::MiniGameTest;

/// The object a picture shows: the test pictures are named by nothing, so compare textures.
std::shared_ptr<engine::Texture> PictureOf(const std::string& objectID) {
    // An object without a picture gives null, and so does Shown for an empty image, so a
    // comparison of the two says something only for objects that have a picture.
    const auto sprite = VFTFillLevelInfo::GetImageFilmByObjectImageID(objectID);
    return sprite ? sprite->GetTexture() : nullptr;
}

std::shared_ptr<engine::Texture> Shown(const engine::Image& image) {
    return image.GetSprite() ? image.GetSprite()->GetTexture() : nullptr;
}

// Fixture for the game that shows one candidate at a time: objectsIDs is the cycle,
// actualObjectIndex the place in it, and Pushed judges the object at that place.
class FlipThroughTest : public MiniGameTest {
protected:
    // The first slot is the object that counts as right in these tests; the others are wrong
    // picks.
    MiniGame01GifManager& Build(const std::vector<std::string>& slots) {
        SetRow(slots);
        auto& game = AddMiniGame<MiniGame01GifManager>();
        // Must be set before Open: the tests expect a picture to be on show as soon as Build
        // returns.
        game.spriteImage = &scene_->CreateObject("Picture").AddComponent<engine::Image>();
        Open(game);
        return game;
    }
    /// Flips until the object shown is `objectID`.
    static void FlipTo(MiniGame01GifManager& game, const std::string& objectID) {
        // One flip per entry is enough to come past each place in the cycle. The bound makes an ID
        // that is not in the cycle end at the assertion below instead of looping for ever.
        for (std::size_t i = 0; i < game.objectsIDs.size() && game.objectsIDs[game.actualObjectIndex] != objectID; ++i)
            game.NextSprite();
        // A fatal assertion returns from this function only, which is why the helper has to return
        // void.
        ASSERT_EQ(game.objectsIDs[game.actualObjectIndex], objectID);
    }
};

TEST_F(FlipThroughTest, WrongPicksCostALifeAndLeaveTheCycleAndGlassesWinWithOneLeft) {
    BuildGame({{"right", "f1"}, {"wrong1", "f2"}, {"wrong2", "f3"}});
    auto& game = Build({"right", "wrong1", "wrong2"});
    // The later steps index positions 0 and 1 directly, so a shorter cycle must stop the test
    // here.
    ASSERT_EQ(game.objectsIDs.size(), 3u);
    EXPECT_EQ(Shown(*game.spriteImage), PictureOf(game.objectsIDs[game.actualObjectIndex])) << "shows what it judges";

    // The last position, so the removal would leave the index past the end.
    FlipTo(game, game.objectsIDs.back() == "right" ? game.objectsIDs[1] : game.objectsIDs.back());
    // If "right" happens to be last, the middle object was chosen above instead, so the pick is
    // wrong for every order of the cycle.
    game.Pushed();
    EXPECT_EQ(Lives(), 2.0f);
    ASSERT_EQ(game.objectsIDs.size(), 2u);
    // Fatal because the next check indexes the list with this value: once place 2 of 3 is removed,
    // only 0 and 1 are valid.
    ASSERT_LT(game.actualObjectIndex, 2);
    EXPECT_EQ(Shown(*game.spriteImage), PictureOf(game.objectsIDs[game.actualObjectIndex]))
        << "the object that takes the place of the wrong one is shown";

    // Two entries are left and one is "right", so the other of places 0 and 1 is the wrong one.
    FlipTo(game, game.objectsIDs[0] == "right" ? game.objectsIDs[1] : game.objectsIDs[0]);
    game.Pushed();
    EXPECT_EQ(Lives(), 1.0f);
    EXPECT_EQ(game.objectsIDs, (std::vector<std::string>{"right"}));
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"wrong", "wrong"}));

    // With no wrong object left to take away, the glasses answer for the player: they return true
    // and report a win. With wrong ones still in the cycle they return false on the right object,
    // as the next test shows.
    EXPECT_TRUE(game.PushGlassesPowerUp());
    EXPECT_EQ(outcomes_.back(), "correct");
}

TEST_F(FlipThroughTest, GlassesTakeAWrongObjectShownAndShowTheNext) {
    BuildGame({{"right", "f1"}, {"wrong1", "f2"}, {"wrong2", "f3"}});
    auto& game = Build({"right", "wrong1", "wrong2"});
    FlipTo(game, "right");
    EXPECT_FALSE(game.PushGlassesPowerUp()) << "the right object stays";
    EXPECT_EQ(game.objectsIDs.size(), 3u);
    FlipTo(game, "wrong2");
    EXPECT_TRUE(game.PushGlassesPowerUp());
    EXPECT_EQ(game.objectsIDs.size(), 2u);
    EXPECT_EQ(Shown(*game.spriteImage), PictureOf(game.objectsIDs[game.actualObjectIndex]));
    EXPECT_EQ(Lives(), 3.0f) << "glasses cost no life";
    EXPECT_TRUE(outcomes_.empty());
}

TEST_F(FlipThroughTest, ObjectsWithoutAPictureAreNeverShownNorJudged) {
    BuildGame({{"right", "f1"}, {"blank", "f2"}}, {"blank"});
    auto& game = Build({"right", "blank"});
    // Four flips go twice round a cycle of two, so the blank object would come up if it had been
    // kept.
    for (int i = 0; i < 4; ++i) {
        game.NextSprite();
        EXPECT_EQ(game.objectsIDs[game.actualObjectIndex], "right");
    }
    game.Pushed();
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"correct"}));
}

TEST_F(FlipThroughTest, TheStarWins) {
    BuildGame({{"right", "f1"}, {"wrong", "f2"}});
    auto& game = Build({"right", "wrong"});
    int stars = 0;
    // The handler refers to a local counter, so the event may fire only while this test body runs.
    game.analytics.addStarsUsedInActualLevel.Add([&] { ++stars; });
    game.PushStarPowerUp();
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"correct"}));
    EXPECT_EQ(stars, 1);
}

// Fixture for the game that shows up to four pictures at once; a press passes the image pressed,
// and spriteImage shows the picture chosen.
class FourObjectsTest : public MiniGameTest {
protected:
    MiniGame02x4ObjectsManager& Build(const std::vector<std::string>& slots) {
        SetRow(slots, "Game02_4Obj");
        auto& game = AddMiniGame<MiniGame02x4ObjectsManager>();
        // The images still show an earlier game's picture.
        auto old = engine::Sprite::Whole(std::make_shared<engine::Texture>(1, 1));
        for (int i = 0; i < 4; ++i) {
            auto& image = scene_->CreateObject("Image" + std::to_string(i)).AddComponent<engine::Image>();
            // Since each image starts with a sprite, a null sprite after Open can only mean that
            // the game cleared it.
            image.SetSprite(old);
            game.fourImages.emplace_back(&image);
        }
        game.spriteImage = &scene_->CreateObject("Large").AddComponent<engine::Image>();
        Open(game);
        return game;
    }
    // Looks the picture up by texture instead of by position, so the tests hold for any placing of
    // the candidates. Hidden images are passed over, so null also means "no longer on show".
    static engine::Image* ImageOf(MiniGame02x4ObjectsManager& game, const std::string& objectID) {
        for (const auto& image : game.fourImages) {
            if (image->Owner().ActiveSelf() && Shown(*image) == PictureOf(objectID)) return image.Get();
        }
        return nullptr;
    }
};

TEST_F(FourObjectsTest, WithThreeCandidatesTheFourthImageIsHiddenAndEmpty) {
    BuildGame({{"right", "f1"}, {"wrong1", "f2"}, {"wrong2", "f3"}});
    auto& game = Build({"right", "wrong1", "wrong2"});
    int shown = 0;
    for (const auto& image : game.fourImages) {
        if (image->Owner().ActiveSelf()) {
            ++shown;
        } else {
            EXPECT_EQ(image->GetSprite(), nullptr) << "keeps no earlier picture";
        }
    }
    EXPECT_EQ(shown, 3);
    for (const char* id : {"right", "wrong1", "wrong2"}) EXPECT_NE(ImageOf(game, id), nullptr) << id;
}

TEST_F(FourObjectsTest, PressesJudgeThePicturePressedAndIgnoreImagesWithNone) {
    BuildGame({{"right", "f1"}, {"wrong1", "f2"}, {"wrong2", "f3"}});
    auto& game = Build({"right", "wrong1", "wrong2"});
    engine::Image* empty = nullptr;
    for (const auto& image : game.fourImages) {
        // Three candidates on four images leave one without a sprite.
        if (!image->GetSprite()) empty = image.Get();
    }
    ASSERT_NE(empty, nullptr);
    // The game has hidden this image. Showing it again makes sure the press is ignored for the
    // missing picture and not for an inactive object.
    empty->Owner().SetActive(true);
    game.Pushed(empty);
    EXPECT_TRUE(outcomes_.empty()) << "nothing to choose there";
    EXPECT_EQ(Lives(), 3.0f);

    game.Pushed(ImageOf(game, "wrong1"));
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"wrong"}));
    EXPECT_EQ(Lives(), 2.0f);
    EXPECT_EQ(Shown(*game.spriteImage), PictureOf("wrong1"));
    // A wrong press does not end the round, so the right picture can still be chosen and is added
    // after the "wrong".
    game.Pushed(ImageOf(game, "right"));
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"wrong", "correct"}));
    EXPECT_EQ(game.lastImageObjectPushedID, "right");
}

TEST_F(FourObjectsTest, GlassesHideOtherFilmsThenWinAndTheStarShowsTheRightPicture) {
    BuildGame({{"right", "f1"}, {"wrong1", "f2"}, {"wrong2", "f3"}});
    auto& game = Build({"right", "wrong1", "wrong2"});
    // Each press hides one wrong picture: two wrong candidates take two presses, and the third
    // press finds only the right one.
    game.PushGlassesPowerUp();
    game.PushGlassesPowerUp();
    EXPECT_EQ(ImageOf(game, "wrong1"), nullptr);
    EXPECT_EQ(ImageOf(game, "wrong2"), nullptr);
    EXPECT_NE(ImageOf(game, "right"), nullptr) << "the right picture is never hidden";
    EXPECT_TRUE(outcomes_.empty());
    game.PushGlassesPowerUp();
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"correct"})) << "only the right one left";
    EXPECT_EQ(Shown(*game.spriteImage), PictureOf("right"));

    // The glasses' win has already put the right picture here; emptying the image proves that the
    // star sets it itself.
    game.spriteImage->SetSprite(nullptr);
    game.PushStarPowerUp();
    EXPECT_EQ(Shown(*game.spriteImage), PictureOf("right"));
    EXPECT_EQ(outcomes_.back(), "correct");
}

// Fixture for the game that sharpens a picture over time through material parameters, while
// buttons offer films as answers.
class PixelTest : public MiniGameTest {
protected:
    MiniGame03PixelManager& Build(const std::vector<std::string>& slots, int buttons = 4) {
        SetRow(slots, "Game03_Pixel");
        auto& game = AddMiniGame<MiniGame03PixelManager>();
        game.forceDifferentsFilmsObjects = true;
        game.obj = &scene_->CreateObject("Picture").AddComponent<engine::Image>();
        for (int i = 0; i < buttons; ++i) {
            auto& button = scene_->CreateObject("Answer" + std::to_string(i));
            // The list is not cleared between Build calls, so a count over it is meant for the
            // time before a second Build.
            buttons_.push_back(&button.AddComponent<engine::Button>());
            auto& label = button.AddChild("Label").AddComponent<ORBUITranslatedText>();
            // An old key on each label lets a test see whether a visible button was left unfilled.
            label.SetTranslationKey("old_film");
            game.filmsText.emplace_back(&label);
        }
        Open(game);
        return game;
    }
    ORBUITranslatedText* LabelOf(MiniGame03PixelManager& game, const std::string& film) {
        for (const auto& label : game.filmsText) {
            // The label sits on a child of the button, so hiding the button leaves the label's own
            // active flag on; only the state through the hierarchy tells whether it can be seen.
            if (label->TranslationKey() == film && label->Owner().ActiveInHierarchy()) return label.Get();
        }
        return nullptr;
    }
    float Parameter(const MiniGame03PixelManager& game, const char* name) { return game.material->GetFloat(name, -1); }
    std::vector<engine::Button*> buttons_;
};

TEST_F(PixelTest, ALinearSharpeningIsAQuarterDoneAfterFiveSecondsOfTwenty) {
    BuildGame({{"right", "f1"}, {"wrong1", "f2"}, {"wrong2", "f3"}, {"wrong3", "f4"}});
    auto& game = Build({"right", "wrong1", "wrong2", "wrong3"});
    game.useRotation = true;
    game.useNoise = true;
    EXPECT_EQ(game.obj->GetMaterial(), game.material);
    EXPECT_EQ(Parameter(game, MiniGame03PixelManager::POSTERIZE), 0.0f) << "unreadable before play";
    game.PlayPushed();
    Runtime().AdvanceGameTime(5.0, 0.25);
    // Five of twenty seconds is 5 / 20 = 0.25, and the posterize value follows as 0.25 * 512 =
    // 128.
    EXPECT_NEAR(game.Sharpness(), 0.25f, 1e-4f);
    EXPECT_NEAR(Parameter(game, MiniGame03PixelManager::POSTERIZE), 128.0f, 0.05f);
    EXPECT_NEAR(Parameter(game, MiniGame03PixelManager::ROTATION), 38.4f, 0.01f);
    EXPECT_NEAR(Parameter(game, MiniGame03PixelManager::NOISE_SLIDER), 0.25f, 1e-4f);
    EXPECT_EQ(World().Frames().SecondsToNext(), 0.0) << "a running sharpening asks for frames";

    // This brings the total to 35 seconds. Without a limit the progress would be 35 / 20 = 1.75
    // and the value 896 instead of 512.
    Runtime().AdvanceGameTime(30.0, 0.5);
    EXPECT_EQ(Parameter(game, MiniGame03PixelManager::POSTERIZE), 512.0f) << "sharp at the end, never past it";
    game.Pushed(LabelOf(game, "f1"));
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"correct"}));
    EXPECT_FALSE(game.playing);
    Step();
    EXPECT_GT(World().Frames().SecondsToNext(), 0.0) << "a still picture asks for nothing";
}

TEST_F(PixelTest, NoSharpeningTimeShowsThePictureSharp) {
    BuildGame({{"right", "f1"}, {"wrong1", "f2"}});
    auto& game = Build({"right", "wrong1"});
    // Dividing the elapsed time by a length of zero gives no usable progress, so such a sharpening
    // has to count as finished: 1.0 and the full 512.
    game.animationTime = 0.0f;
    game.PlayPushed();
    Step();
    EXPECT_EQ(game.Sharpness(), 1.0f);
    EXPECT_EQ(Parameter(game, MiniGame03PixelManager::POSTERIZE), 512.0f);
}

TEST_F(PixelTest, ButtonsBeyondTheCandidatesAreHiddenAndTheRightFilmIsAlwaysOnOne) {
    BuildGame({{"right", "f1"}, {"wrong1", "f2"}});
    auto& game = Build({"right", "wrong1"});
    int shown = 0;
    for (auto* button : buttons_) shown += button->Owner().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    EXPECT_NE(LabelOf(game, "f1"), nullptr);
    EXPECT_NE(LabelOf(game, "f2"), nullptr);
    EXPECT_EQ(LabelOf(game, "old_film"), nullptr);

    // More candidates than buttons.
    BuildGame({{"a", "fa"}, {"b", "fb"}, {"c", "fc"}, {"d", "fd"}});
    // Two buttons drawn blindly from four candidates would include "fa" half the time, so eight
    // rounds would pass by luck only once in 256.
    for (int round = 0; round < 8; ++round) {
        // Each round adds another game and two more buttons to the same scene. LabelOf searches
        // only the labels of the game it is given, so earlier rounds do not disturb the check.
        auto& few = Build({"a", "b", "c", "d"}, 2);
        EXPECT_NE(LabelOf(few, "fa"), nullptr) << "round " << round;
        Close(few);
    }
}

TEST_F(PixelTest, ATimeOutIsWrongEvenAfterARightAnswerInAnEarlierLevel) {
    BuildGame({{"right", "f1"}, {"wrong1", "f2"}});
    auto& game = Build({"right", "wrong1"});
    game.Pushed(LabelOf(game, "f1"));
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"correct"}));
    EXPECT_EQ(Parameter(game, MiniGame03PixelManager::POSTERIZE), 512.0f) << "an answer shows the picture clear";

    Close(game);
    // The same component is opened again on another level, so a right answer remembered from the
    // first round would show up here as a second "correct".
    VFTGameManager::SetActualLevel(Level + 1);
    Open(game);
    game.PlayPushed();
    game.PusedVoid();
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"correct", "wrong"}));
    EXPECT_EQ(Lives(), 2.0f);
}

TEST_F(PixelTest, GlassesDisableWrongButtonsThenWin) {
    BuildGame({{"right", "f1"}, {"wrong1", "f2"}, {"wrong2", "f3"}});
    auto& game = Build({"right", "wrong1", "wrong2"}, 3);
    // Enough presses to find each wrong button with near certainty; once none is left, a win.
    for (int i = 0; i < 12 && outcomes_.empty(); ++i) game.PUGlassesPushed();
    // The loop stops at the first outcome, so the list holds a single win.
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"correct"}));
    // Wrong buttons are disabled but stay visible. LabelOf finds visible labels only, and its
    // result is dereferenced here, so hiding them would break this check.
    for (const char* film : {"f2", "f3"})
        EXPECT_FALSE(MiniGame03PixelManager::ButtonOf(*LabelOf(game, film))->Interactable()) << film;
    EXPECT_TRUE(MiniGame03PixelManager::ButtonOf(*LabelOf(game, "f1"))->Interactable());
}

}  // namespace
