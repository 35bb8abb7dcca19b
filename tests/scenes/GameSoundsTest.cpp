/*
 * Listens to the headless game through its silent audio backend: the tests tap buttons and open
 * popups, then compare the clips that have a voice at that moment, or the master volume. Where a
 * short sound must still be playing when the voices are read, the tap gets a settle time of 0. The
 * mute test relaunches on the same data folder to see that the choice was kept.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioListener.h"
#include "engine/audio/SilentAudioBackend.h"
#include "game/core/VFTFillLevelInfo.h"
#include "tests/scenes/GameSceneTest.h"

namespace scenes_test {
namespace {

class GameSoundsTest : public GameSceneTest {
protected:
    /// The clips sounding now.
    std::set<std::string> Sounding() {
        // The cast to a reference throws if the runtime uses another backend, so a test can't pass
        // by reading no voices.
        auto& backend = dynamic_cast<engine::SilentAudioBackend&>(World().Service<engine::AudioListener>().Backend());
        std::set<std::string> names;
        for (const auto& [id, voice] : backend.Voices()) names.insert(voice.clip->Name());
        return names;
    }
    float Master() { return World().Service<engine::AudioListener>().Volume(); }
    // Hides the base Answer: it taps nothing and returns the button, so the caller sets the settle
    // time. The fixed key fits only the first level of a new game.
    engine::SceneObject* Answer(bool right) {
        auto* fill = Screen(ObjectsNames::UI_GamePlay)->GetComponent<VFTFillLevelInfo>();
        for (const auto& label : {fill->answer1, fill->answer2}) {
            if ((label->TranslationKey() == "finding_nemo") == right) return label->Owner().Parent();
        }
        return nullptr;
    }
};

TEST_F(GameSoundsTest, MusicTapsAndAnswersAreHeard) {
    StartGame("en");
    EXPECT_EQ(Sounding(), (std::set<std::string>{"Sounds/MusicLoop"}));
    Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("PlayButton"), 0.0);
    EXPECT_EQ(Sounding(), (std::set<std::string>{"Sounds/MusicLoop", "Sounds/ButtonTap"}));
    // Lets the tap sound run out, as the next check compares the exact set.
    Runtime().AdvanceRealTime(2.0);
    Tap(Answer(false), 0.0);
    EXPECT_EQ(Sounding(), (std::set<std::string>{"Sounds/MusicLoop", "Sounds/AnswerWrong"}));
    // No time has passed since the wrong answer, so its clip must give way at once.
    Tap(Answer(true), 0.0);
    EXPECT_EQ(Sounding(), (std::set<std::string>{"Sounds/MusicLoop", "Sounds/AnswerRight"}));
}

TEST_F(GameSoundsTest, TheWinPopupSoundsTheLevelEndAndThePrizeBoxThePrize) {
    StartGame("en");
    OpenPopup(ObjectsNames::UI_PopUpWin, ScenesName::ScenePopUps, 0.1);
    EXPECT_TRUE(Sounding().contains("Sounds/LevelEnd"));
    Tap(Screen(ObjectsNames::UI_PopUpWin)->FindChild("Card/Close"), 1.5);
    OpenPopup(ObjectsNames::UI_Surprise, ScenesName::SceneSurprise, 0.1);
    EXPECT_FALSE(Sounding().contains("Sounds/Prize"));
    Tap(Screen(ObjectsNames::UI_Surprise)->FindChild("Card/Close"), 0.0);
    EXPECT_TRUE(Sounding().contains("Sounds/Prize"));
}

TEST_F(GameSoundsTest, TheMenuSwitchMutesTheGameAndTheMuteHoldsAfterARestart) {
    StartGame("en");
    auto* button = Screen(ObjectsNames::UI_MainMenu)->FindChild("SoundSwitch");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->FindChild("CrossSound")->ActiveSelf());
    EXPECT_EQ(Master(), 1.0f);
    Tap(button);
    EXPECT_TRUE(button->FindChild("CrossSound")->ActiveSelf());
    EXPECT_EQ(Master(), 0.0f);

    Relaunch();
    EXPECT_EQ(Master(), 0.0f);  // from the first sound on: the music starts unheard
    button = Screen(ObjectsNames::UI_MainMenu)->FindChild("SoundSwitch");
    EXPECT_TRUE(button->FindChild("CrossSound")->ActiveSelf());
    Tap(button);
    EXPECT_EQ(Master(), 1.0f);
}

}  // namespace
}  // namespace scenes_test
