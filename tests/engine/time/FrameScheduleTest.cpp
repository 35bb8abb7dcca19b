/*
 * Checks how long a world says it can rest before its next frame: 0 for a frame at once, a number
 * of real seconds, or Never. Routines, delayed calls, wake-ups, kept frames and animators all feed
 * that one answer. The usual pattern is to start something, read the answer, let time pass and
 * expect Never again, which shows that the request ended with its cause.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/time/Routine.h"
#include "tests/support/WorldTest.h"

namespace {

using testing_support::WorldTest;

class Host : public engine::Component {};

constexpr double Never = engine::FrameSchedule::Never;

class FrameScheduleTest : public WorldTest {
protected:
    FrameScheduleTest() { Step(2); }  // past the frames that start the test world's own parts
    Host& MakeHost() { return World().Scenes().ActiveScene().CreateObject("host").AddComponent<Host>(); }
    double Next() { return World().SecondsToNextFrame(); }
};

TEST_F(FrameScheduleTest, AStillWorldNeedsNoFrameUntilSomethingIsEnabled) {
    EXPECT_EQ(Next(), Never);
    MakeHost();
    EXPECT_EQ(Next(), 0.0);  // its first update comes with the next frame
    Step();
    EXPECT_EQ(Next(), Never);
}

// The factory is taken by value so that the coroutine frame owns it across the suspension, and it
// is called inside the body, so each start makes a fresh wait.
engine::Routine Waits(std::function<engine::detail::WaitAwaiter()> wait) { co_await wait(); }
// Puts the wait one level down: the parent itself waits only for its child, so the answer has to
// come from the child's wait.
engine::Routine Parent(std::function<engine::detail::WaitAwaiter()> wait) { co_await Waits(std::move(wait)); }

TEST_F(FrameScheduleTest, RoutinesAskForTheFrameTheirWaitEndsIn) {
    struct Case {
        std::string name;
        std::function<engine::detail::WaitAwaiter()> wait;
        double timeScale;
        double seconds;  ///< to the next frame
        bool nested = false;
    };
    // Expected seconds are real ones. Two game seconds at scale 0.5 take 2 / 0.5 = 4, and at scale
    // 0 they do not end.
    const std::vector<Case> cases = {
        {"next frame", [] { return engine::NextFrame(); }, 1, 0},
        {"end of frame", [] { return engine::WaitForEndOfFrame(); }, 1, 0},
        {"a condition, looked at every frame", [] { return engine::WaitUntil([] { return false; }); }, 1, 0},
        {"game seconds", [] { return engine::WaitForSeconds(2); }, 1, 2},
        {"game seconds at half speed", [] { return engine::WaitForSeconds(2); }, 0.5, 4},
        {"game seconds, the game paused", [] { return engine::WaitForSeconds(2); }, 0, Never},
        {"real seconds, the game paused", [] { return engine::WaitForSecondsRealtime(1.5); }, 0, 1.5},
        {"a child routine's wait", [] { return engine::WaitForSecondsRealtime(3); }, 1, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host& host = MakeHost();
        // Uses up the new host's first update, which would otherwise make the answer 0 whatever
        // the routine waits for.
        Step();
        World().GetTime().SetTimeScale(c.timeScale);
        host.StartRoutine(c.nested ? Parent(c.wait) : Waits(c.wait));
        if (c.seconds == Never) {
            EXPECT_EQ(Next(), Never);
        } else {
            EXPECT_NEAR(Next(), c.seconds, 1e-9);
        }
        // Brings the world back to rest before the next case. The condition that stays false would
        // otherwise go on asking for a frame every time.
        World().Destroy(host.Owner());
        World().GetTime().SetTimeScale(1);
        Step();
        EXPECT_EQ(Next(), Never);
    }
}

TEST_F(FrameScheduleTest, DelayedCallsAndWakeUpsAskForTheirTimeAndEndWithIt) {
    Host& host = MakeHost();
    Step();
    bool called = false;
    host.Invoke("late", 1.5f, [&] { called = true; });
    World().Frames().WakeIn(0.5);
    // The wake-up at 0.5 comes before the delayed call at 1.5, and the nearer one decides.
    EXPECT_NEAR(Next(), 0.5, 1e-9);
    Runtime().AdvanceRealTime(0.5);
    // One second of the call's 1.5 is left. The tolerance covers time advancing in whole frames of
    // 1/60 s, about 0.017.
    EXPECT_NEAR(Next(), 1.0, 0.02);
    Runtime().AdvanceRealTime(1.02);
    EXPECT_TRUE(called);
    EXPECT_EQ(Next(), Never);
}

TEST_F(FrameScheduleTest, KeptFramesComeUntilTheirEndAndARequestForOneFrame) {
    engine::FrameSchedule& frames = World().Frames();
    frames.KeepFramesFor(0.1);
    // Six frames at 60 a second make up 0.1 s, so a frame is due before each of the six steps and
    // none after them.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Next(), 0.0) << i;
        Step();
    }
    EXPECT_GE(World().GetTime().RealTime(), 0.1);
    EXPECT_EQ(Next(), Never);

    frames.RequestFrame();
    EXPECT_EQ(Next(), 0.0);
    Step();
    EXPECT_EQ(Next(), Never);

    frames.WakeAt(World().GetTime().RealTime() - 1);  // a time already past: at once
    EXPECT_EQ(Next(), 0.0);
}

TEST_F(FrameScheduleTest, WakeUpsAskedForEveryFrameHoldNoMoreThanAFewTimes) {
    engine::FrameSchedule& frames = World().Frames();
    // A timer that asks every frame for the same far time (a notification due tomorrow) keeps
    // one wake-up; one asking for ever new times keeps the soonest.
    const double tomorrow = World().GetTime().RealTime() + 86400;
    for (int i = 0; i < 1000; ++i) {
        // The times differ by a ten-millionth of a second each round, so they are never equal,
        // while the line below asks for times a whole second further apart each round.
        frames.WakeAt(tomorrow + 1e-7 * i);
        frames.WakeIn(3600.0 + i);
        Step();
    }
    EXPECT_LE(frames.WakeCount(), engine::FrameSchedule::MaxWakes);
    // The soonest request is the first, at 3600 s. The 1000 steps since then took about 16.67 s,
    // which leaves about 3583.33.
    EXPECT_NEAR(Next(), 3600.0 - 1000.0 / 60.0, 0.05);
    // The soonest still come, one after the other.
    frames.WakeIn(0.5);
    frames.WakeIn(1.0);
    EXPECT_NEAR(Next(), 0.5, 1e-9);
    Runtime().AdvanceRealTime(0.5);
    Step();
    // The second wake-up, asked for at 1.0, has 0.5 s left, less the one frame just stepped.
    EXPECT_NEAR(Next(), 0.5, 0.02);
}

TEST_F(FrameScheduleTest, AWakeFromAnotherThreadAsksForAFrameAndCallsTheWaker) {
    std::atomic<int> wakes = 0;
    World().Frames().SetWaker([&] { ++wakes; });
    // Joining before the checks means the waker must have run during Wake itself, not at the next
    // frame.
    std::thread([this] { World().Frames().Wake(); }).join();
    EXPECT_EQ(wakes.load(), 1);
    EXPECT_EQ(Next(), 0.0);
    Step();
    EXPECT_EQ(Next(), Never);
}

TEST_F(FrameScheduleTest, AnAnimatorAsksForFramesWhileItsClipPlaysAndWhenAParameterChanges) {
    auto& animator = World().Scenes().ActiveScene().CreateObject("fader").AddComponent<engine::Animator>();
    animator.AddBool("out");
    animator.AddState("Idle", 0.0f);
    animator.AddState("Out", 0.25f);
    animator.AddTransition("Idle", "Out").WhenBool("out", true);
    animator.Rebind();
    Step(2);
    EXPECT_EQ(Next(), Never);

    animator.SetBool("out", true);
    EXPECT_EQ(Next(), 0.0);
    int frames = 0;
    // The limit of 100 turns an animator that never comes to rest into a failed check instead of
    // an endless loop.
    while (Next() == 0.0 && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(animator.CurrentStateName(), "Out");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f);
    EXPECT_GE(frames, 15);  // a quarter of a second at 60 frames a second
    EXPECT_LE(frames, 18);
}

}  // namespace
