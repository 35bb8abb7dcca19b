/*
 * Checks the list shuffler, the two singleton helpers and the routine host inside a test world.
 * Several tests call Step between an action and its check, because some effects, such as the
 * removal of an object or the start of a component, show only once a frame has run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/core/Randomizer.h"
#include "game/core/RoutineCaller.h"
#include "game/core/Singleton.h"
#include "game/core/SingletonBehaviour.h"
#include "tests/support/WorldTest.h"

namespace {

using testing_support::WorldTest;

class AudioHub : public ORB::Patterns::SingletonBehaviour<AudioHub> {};

class Counter {
public:
    int value = 0;
};

class FoundationsTest : public WorldTest {};

TEST_F(FoundationsTest, RandomizeListKeepsElementsAndLeavesTheInputAlone) {
    // Each input is written in ascending order, so the sorted result can be compared with the copy
    // directly. The repeated 2s and 3s catch a shuffle that drops or doubles an element.
    const std::vector<std::vector<int>> inputs = {{}, {7}, {1, 2, 2, 3, 3, 3}};
    for (const auto& input : inputs) {
        const auto copy = input;
        auto shuffled = Randomizer::RandomizeList(input);
        EXPECT_EQ(input, copy);
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, copy);
    }
}

TEST_F(FoundationsTest, RandomizeListProducesEveryPermutation) {
    std::vector<std::vector<int>> seen;
    // Three elements have 3! = 6 orders. With even odds, a given order stays unseen through 300
    // draws with a chance of (5/6)^300, about 2 in 10^24, so a failure points to the shuffle and
    // not to bad luck.
    for (int i = 0; i < 300; ++i) {
        auto order = Randomizer::RandomizeList(std::vector<int>{1, 2, 3});
        if (std::find(seen.begin(), seen.end(), order) == seen.end()) seen.push_back(order);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(FoundationsTest, InstanceWithoutAnyCreatesAPersistentObjectNamedAfterTheType) {
    AudioHub* hub = AudioHub::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->Owner().Name(), "AudioHub");
    EXPECT_EQ(hub->Owner().GetComponents<AudioHub>().size(), 1u);
    EXPECT_EQ(hub->Owner().GetScene().Name(), engine::SceneManager::PersistentSceneName);
    EXPECT_EQ(AudioHub::Instance(), hub);
}

TEST_F(FoundationsTest, SecondCopyInASceneIsRejectedAndDestroyed) {
    LoadScene("Menu", [](engine::Scene& scene) {
        scene.CreateObject("first").AddComponent<AudioHub>();
        scene.CreateObject("second").AddComponent<AudioHub>();
    });
    EXPECT_EQ(
        Log().Count("Class AudioHub exists multiple times in violation of singleton pattern. Destroying this copy"), 1);
    AudioHub* hub = AudioHub::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->Owner().Name(), "first");
    // The warning is expected right after loading, but the second object is looked up only after a
    // frame, when its destruction has been carried out.
    Step();
    EXPECT_EQ(World().Scenes().FindObject("second"), nullptr);
}

TEST_F(FoundationsTest, OneFoundInTheScenesIsAdoptedAndRenamed) {
    LoadScene("Menu", [](engine::Scene& scene) { scene.CreateObject("hub").AddComponent<AudioHub>(); });
    // Forget the registration made on creation, as when the instance was cleared by a reset.
    engine::StaticState::ResetAll();
    AudioHub* hub = AudioHub::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->Owner().Name(), "AudioHub");
}

TEST_F(FoundationsTest, AfterADestructionInstanceStaysNoneWithAWarning) {
    // An instance has to exist first, so that Clear has something to destroy. After that, Instance
    // must return null and not build a replacement, unlike the plain Singleton below.
    AudioHub::Instance();
    AudioHub::Clear();
    Step();
    EXPECT_EQ(AudioHub::Instance(), nullptr);
    EXPECT_TRUE(Log().Contains(
        "Class AudioHub instance already destroyed on application quit. Wont create again - returning null"));
}

TEST_F(FoundationsTest, PlainSingletonClearMakesAFreshInstance) {
    using Single = ORB::Patterns::Singleton<Counter>;
    Single::Instance().value = 5;
    Counter* first = &Single::Instance();
    EXPECT_EQ(first->value, 5);
    // The pointer in first must not be read after this call. The new instance is recognised by its
    // value being back at 0, not by its address, which could be the same again.
    Single::Clear();
    EXPECT_EQ(Single::Instance().value, 0);
}

TEST_F(FoundationsTest, RoutineCallerIsNoneUntilAHostStarts) {
    EXPECT_EQ(RoutineCaller::Instance(), nullptr);
    auto& caller = World().Scenes().ActiveScene().CreateObject("Routines").AddComponent<RoutineCaller>();
    EXPECT_EQ(RoutineCaller::Instance(), nullptr) << "registers before its first frame, not on creation";
    Step();
    EXPECT_EQ(RoutineCaller::Instance(), &caller);
}

TEST_F(FoundationsTest, RoutineCallerRunsRoutinesForInactiveRequesters) {
    World().Scenes().ActiveScene().CreateObject("Routines").AddComponent<RoutineCaller>();
    Step();
    auto& popup = World().Scenes().ActiveScene().CreateObject("popup", false);
    bool shown = false;
    // The popup and the flag are passed as parameters, not captured: the closure is a temporary
    // that dies with this statement, while the coroutine keeps its own parameters across the wait.
    // Both are references, so their targets must outlive the routine.
    RoutineCaller::Instance()->StartRoutine([](engine::SceneObject& p, bool& s) -> engine::Routine {
        co_await engine::WaitForSeconds(0.5);
        p.SetActive(true);
        s = true;
    }(popup, shown));
    // 0.6 s is just past the routine's 0.5 s wait.
    Runtime().AdvanceGameTime(0.6);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(popup.ActiveSelf());
}

}  // namespace
