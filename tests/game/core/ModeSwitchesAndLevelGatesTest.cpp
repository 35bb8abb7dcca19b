/*
 * Drives the mode buttons, the objects switched by mode or level, the testers' level field and the
 * quit button inside a test world, then reads the outcome from VFTGameManager, the preferences,
 * the log and the objects' active flags. Components are added to scene objects, get their public
 * fields filled and are then triggered, by a direct call or by activating their host. Play
 * prepares mode and levels where a test needs them, and it resets static state, so it runs before
 * the components are made. Hosts of switches that act on activation are created inactive, so the
 * fields are complete when the switch runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/core/CallIfLevelLessThan.h"
#include "game/core/ChangeGamePlayMode.h"
#include "game/core/QuitGameFlow.h"
#include "game/core/SetLevelByText.h"
#include "game/core/ShowIfLevel.h"
#include "game/core/VFQChangeGamePlayMode.h"
#include "game/core/VFQDisableOnChallengeMode.h"
#include "game/core/VFQDisableOnGamePlayMode.h"
#include "game/core/VFTGameManager.h"
#include "tests/support/WorldTest.h"

namespace {

// The loops over modes run through this list, so a mode left out of it goes untested there.
constexpr GameMode AllModes[] = {GameMode::NormalMode, GameMode::ChallengeMode, GameMode::InfiniteMode,
                                 GameMode::ChildMode};

class ModeSwitchesAndLevelGatesTest : public testing_support::WorldTest {
protected:
    engine::SceneObject& Object(const std::string& name, bool active = true) {
        return World().Scenes().ActiveScene().CreateObject(name, active);
    }
    /// A fresh game in `mode`, with the normal-mode level `normalLevel` stored and the endless
    /// counter far ahead of it, so a gate reading the wrong one is caught.
    void Play(GameMode mode, int normalLevel) {
        // The reset comes first because static state outlives a loop turn, and what one case left
        // behind would leak into the next.
        engine::StaticState::ResetAll();
        World().Prefs().SetInt("AL", normalLevel);
        World().Prefs().SetInt("ALCha", normalLevel + 50);
        // The mode is set before SetActualLevel, which works on the level of the current mode.
        // Challenge mode needs no such call, since its level is the "ALCha" value written above.
        // With normalLevel 9, the normal level is 9 and the other modes stand at 59.
        VFTGameManager::SetGameMode(mode);
        if (mode == GameMode::InfiniteMode || mode == GameMode::ChildMode)
            VFTGameManager::SetActualLevel(normalLevel + 50);
    }
    // The default of -1 tells a key that was never written from a stored level 0.
    int Stored(const std::string& key) { return World().Prefs().GetInt(key, -1); }
};

// Mode switches.

TEST_F(ModeSwitchesAndLevelGatesTest, ModeButtonsSwitchFromEveryModeToEveryMode) {
    for (const GameMode from : AllModes) {
        for (const GameMode to : AllModes) {
            SCOPED_TRACE(std::string(GameModeName(from)) + " to " + std::string(GameModeName(to)));
            Play(from, 1);
            // Play calls SetGameMode too, so the log is emptied here to leave the button's own
            // line to be counted, above all when both modes are the same.
            Log().Clear();
            auto& button = Object("ModeButton").AddComponent<ChangeGamePlayMode>();
            button.gamePlayMode = to;
            int told = 0;
            // The mode is checked inside the listener because a check after ChangeMode could not
            // tell whether listeners ran before or after the switch.
            button.onModeChange.Add([&] {
                EXPECT_EQ(VFTGameManager::GetGameMode(), to) << "told after the switch";
                ++told;
            });
            button.ChangeMode();
            EXPECT_EQ(told, 1) << "told even when the mode was already set";
            EXPECT_EQ(Log().Count("SetGameMode newGameMode " + std::string(GameModeName(to))), 1);

            // The first button has left the game in the target mode, so the starting mode is set
            // up again for the second kind of button.
            Play(from, 1);
            auto& plain = Object("PlainModeButton").AddComponent<VFQChangeGamePlayMode>();
            plain.gameMode = to;
            plain.ChangeGamePlayMode();
            EXPECT_EQ(VFTGameManager::GetGameMode(), to);
        }
    }
}

TEST_F(ModeSwitchesAndLevelGatesTest, ModeButtonWithoutListenersStillSwitches) {
    auto& button = Object("ModeButton").AddComponent<ChangeGamePlayMode>();
    button.gamePlayMode = GameMode::ChildMode;
    button.ChangeMode();
    EXPECT_EQ(VFTGameManager::GetGameMode(), GameMode::ChildMode);
}

// Objects shown by mode.

TEST_F(ModeSwitchesAndLevelGatesTest, ObjectsFollowTheModeWhenTheSwitchBecomesActive) {
    struct Case {
        std::vector<GameMode> modes;
        GameMode current;
        bool listed;
    };
    // An object is listed when the current mode is among the rule's modes. The empty list covers
    // the edge: no mode matches it, so the rule takes the unlisted branch rather than leaving the
    // objects alone.
    const Case cases[] = {
        {{GameMode::InfiniteMode, GameMode::ChildMode}, GameMode::ChildMode, true},
        {{GameMode::InfiniteMode, GameMode::ChildMode}, GameMode::InfiniteMode, true},
        {{GameMode::InfiniteMode, GameMode::ChildMode}, GameMode::NormalMode, false},
        {{GameMode::InfiniteMode, GameMode::ChildMode}, GameMode::ChallengeMode, false},
        {{}, GameMode::NormalMode, false},
        {{GameMode::NormalMode}, GameMode::NormalMode, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(GameModeName(c.current)) + " among " + std::to_string(c.modes.size()));
        Play(c.current, 1);
        // Each object starts in the state it should leave, so a switch that does nothing is caught.
        auto& shown = Object("Shown", !c.listed);
        auto& hidden = Object("Hidden", c.listed);
        auto& host = Object("Switch", false);
        auto& rule = host.AddComponent<VFQDisableOnGamePlayMode>();
        rule.modes = c.modes;
        rule.enableOnMode = {&shown};
        rule.disableOnMode = {&hidden};
        // Activation is the trigger, and it has to follow the field assignments above, or the rule
        // would run with empty lists.
        host.SetActive(true);
        EXPECT_EQ(shown.ActiveSelf(), c.listed);
        EXPECT_EQ(hidden.ActiveSelf(), !c.listed);
    }
}

TEST_F(ModeSwitchesAndLevelGatesTest, ChallengeObjectsFollowTheModeInEveryMode) {
    for (const GameMode mode : AllModes) {
        SCOPED_TRACE(std::string(GameModeName(mode)));
        Play(mode, 1);
        const bool challenge = mode == GameMode::ChallengeMode;
        // Both objects start opposite to their expected state, as in the test above, so both
        // branches of the rule have to act to pass.
        auto& onChallenge = Object("OnChallenge", !challenge);
        auto& offChallenge = Object("OffChallenge", challenge);
        auto& host = Object("Switch", false);
        auto& rule = host.AddComponent<VFQDisableOnChallengeMode>();
        rule.enableOnChallengeMode = {&onChallenge};
        rule.disableOnChallengeMode = {&offChallenge};
        host.SetActive(true);
        EXPECT_EQ(onChallenge.ActiveSelf(), challenge);
        EXPECT_EQ(offChallenge.ActiveSelf(), !challenge);
    }
}

TEST_F(ModeSwitchesAndLevelGatesTest, ModeObjectsAreCheckedAgainAtEachActivationAndGoneOnesSkipped) {
    auto& shown = Object("Shown");
    auto& gone = Object("Gone");
    auto& host = Object("Switch", false);
    auto& rule = host.AddComponent<VFQDisableOnGamePlayMode>();
    rule.modes = {GameMode::InfiniteMode};
    // The destroyed object stands first in the list, so a rule that stopped at it would leave the
    // second one unhandled and the checks on it would fail.
    rule.enableOnMode = {&gone, &shown};
    World().Destroy(gone);
    // A frame is run before the activation, so the rule meets the list after the destruction has
    // been dealt with.
    Step();
    host.SetActive(true);
    EXPECT_FALSE(shown.ActiveSelf());
    // The host is switched off before the mode changes so that the next SetActive(true) is a real
    // activation and not a call on an object already active.
    host.SetActive(false);
    VFTGameManager::SetGameMode(GameMode::InfiniteMode);
    host.SetActive(true);
    EXPECT_TRUE(shown.ActiveSelf());
}

// Level gates: the player's progress is the normal-mode level, whatever the mode.

TEST_F(ModeSwitchesAndLevelGatesTest, LevelGatesSplitAtTheLevelInEveryMode) {
    struct Case {
        GameMode mode;
        int level;  // normal-mode level; the other modes' levels are 50 ahead
        bool reached;
    };
    // The gate stands at 10 and the level 10 itself counts as reached. The rows with level 9 in
    // other modes catch a gate that reads the current mode's level: that would be 59 and pass,
    // while the normal level 9 must not.
    const Case cases[] = {
        {GameMode::NormalMode, 0, false},    {GameMode::NormalMode, 9, false},   {GameMode::NormalMode, 10, true},
        {GameMode::NormalMode, 11, true},    {GameMode::InfiniteMode, 9, false}, {GameMode::ChildMode, 9, false},
        {GameMode::ChallengeMode, 9, false}, {GameMode::InfiniteMode, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(GameModeName(c.mode)) + " level " + std::to_string(c.level));
        Play(c.mode, c.level);

        auto& calls = Object("Calls").AddComponent<CallIfLevelLessThan>();
        calls.levelMax = 10;
        int less = 0;
        int greaterOrEqual = 0;
        // Both events are counted, so a run that fires both or neither fails as well as one that
        // picks the wrong side.
        calls.callIfLevelLessThan.Add([&] { ++less; });
        calls.callIfLevelGreaterOrEqualThan.Add([&] { ++greaterOrEqual; });
        calls.CallIfLevelsLess();
        EXPECT_EQ(less, c.reached ? 0 : 1);
        EXPECT_EQ(greaterOrEqual, c.reached ? 1 : 0);

        // The target starts in the state it should leave, so ShowIfLevel has to show it at level
        // 10 and hide it at 9.
        auto& target = Object("Target", !c.reached);
        auto& host = Object("Shows", false);
        auto& shows = host.AddComponent<ShowIfLevel>();
        shows.minLevelToShow = 10;
        shows.objectToShow = &target;
        host.SetActive(true);
        EXPECT_EQ(target.ActiveSelf(), c.reached);
    }
}

TEST_F(ModeSwitchesAndLevelGatesTest, LevelGateWithoutItsObjectDoesNothing) {
    auto& host = Object("Gate", false);
    // objectToShow stays unset here, and the activation has to get through without it.
    host.AddComponent<ShowIfLevel>().minLevelToShow = 1;
    host.SetActive(true);
    EXPECT_TRUE(host.ActiveSelf());
}

// The testers' level field.

TEST_F(ModeSwitchesAndLevelGatesTest, LevelFieldSetsOnlyWholeNumbers) {
    struct Case {
        const char* typed;
        int stored;  // "AL" afterwards, 3 before
    };
    // One leading plus and surrounding spaces are accepted, and zero is a level. Signs followed by
    // a minus, trailing letters, fractions and negatives are refused, as is 99999999999, which
    // does not fit a 32-bit int.
    const Case cases[] = {
        {"25", 25},   {" 7 ", 7}, {"+8", 8}, {"0", 0},   {"abc", 3},         {"", 3},
        {"12abc", 3}, {"1.5", 3}, {"-4", 3}, {"+-4", 3}, {"99999999999", 3}, {"- 4", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        Play(GameMode::NormalMode, 3);
        Log().Clear();
        auto& object = Object("LevelField");
        auto& label = object.AddComponent<engine::Text>();
        label.SetText(c.typed);
        auto& field = object.AddComponent<SetLevelByText>();
        field.text = &label;
        field.SetLevelByTextNow();
        EXPECT_EQ(Stored("AL"), c.stored);
        // Refusal is read from the level still being 3, so an accepted row must not type 3 or it
        // would be taken for a refused one.
        const bool refused = c.stored == 3;
        EXPECT_EQ(Log().Contains("SetLevelByText: \"" + std::string(c.typed) + "\" is not a level; nothing changes"),
                  refused);
    }
}

TEST_F(ModeSwitchesAndLevelGatesTest, LevelFieldSetsTheCurrentModesLevel) {
    Play(GameMode::ChallengeMode, 3);
    auto& object = Object("LevelField");
    auto& label = object.AddComponent<engine::Text>();
    label.SetText("4");
    auto& field = object.AddComponent<SetLevelByText>();
    // The first call runs with the label on the same object but not assigned, which shows that the
    // field does not look for one itself. Play stored 3 + 50 = 53 for challenge mode, and that
    // must remain.
    field.SetLevelByTextNow();
    EXPECT_EQ(Stored("ALCha"), 53) << "no label, nothing set";
    field.text = &label;
    field.SetLevelByTextNow();
    EXPECT_EQ(Stored("ALCha"), 4);
    EXPECT_EQ(Stored("AL"), 3);
}

TEST_F(ModeSwitchesAndLevelGatesTest, QuitButtonAsksTheGameToEnd) {
    auto& button = Object("Quit").AddComponent<QuitGameFlow>();
    EXPECT_FALSE(World().QuitRequested());
    // The button leaves a request on the world and the process goes on, which is what lets the
    // test look at the flag afterwards.
    button.QuickGame();
    EXPECT_TRUE(World().QuitRequested());
}

}  // namespace
