/*
 * Checks when coroutine routines run, wait, resume and stop, along with the named delayed calls of
 * a component. A routine belongs to a host component: StartRoutine runs it straight to its first
 * wait, and later frames of the world resume it from there. Tests record progress in counters or a
 * log, advance the headless runtime, and compare. A routine ends when its host is disabled,
 * deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/time/Routine.h"
#include "tests/support/WorldTest.h"

namespace {

using testing_support::WorldTest;

class Host : public engine::Component {};

class RoutineTest : public WorldTest {
protected:
    Host& MakeHost(const std::string& name = "host") {
        return World().Scenes().ActiveScene().CreateObject(name).AddComponent<Host>();
    }
    std::vector<std::string> log_;
};

// The log is held by reference across the waits, so it must outlive the routine; the fixture's
// log_ does for the test that uses this as a child.
engine::Routine Steps(std::vector<std::string>& log, double seconds) {
    log.push_back("begin");
    co_await engine::WaitForSeconds(seconds);
    log.push_back("after wait");
    co_await engine::NextFrame();
    log.push_back("next frame");
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenResumesOnGameTime) {
    Host& host = MakeHost();
    std::vector<double> resumedAt;
    // The lambda is a temporary that is gone while the routine is still suspended, so it captures
    // nothing. Parameters are kept in the coroutine frame, which is why the world and the vector
    // are passed in. Captures here would dangle after the first wait.
    host.StartRoutine([](engine::World& w, std::vector<double>& at) -> engine::Routine {
        at.push_back(w.GetTime().GameTime());
        co_await engine::WaitForSeconds(0.5);
        at.push_back(w.GetTime().GameTime());
        co_await engine::NextFrame();
        at.push_back(w.GetTime().GameTime());
    }(World(), resumedAt));
    // One entry before a frame has passed: the body has already run up to its first co_await.
    ASSERT_EQ(resumedAt.size(), 1u);
    Runtime().AdvanceGameTime(1);
    ASSERT_EQ(resumedAt.size(), 3u);
    const double frame = engine::HeadlessRuntime::FrameSeconds;
    EXPECT_GE(resumedAt[1], 0.5);
    // The wait ends on the first frame at or after 0.5 s, so it is late by less than one frame.
    EXPECT_LT(resumedAt[1], 0.5 + frame);
    EXPECT_NEAR(resumedAt[2] - resumedAt[1], frame, 1e-9);
}

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    Host& host = MakeHost();
    bool game = false;
    bool real = false;
    host.StartRoutine([](bool& done) -> engine::Routine {
        co_await engine::WaitForSeconds(1);
        done = true;
    }(game));
    host.StartRoutine([](bool& done) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime(1);
        done = true;
    }(real));
    // Set after both waits have begun, so it shows that a wait already under way follows the
    // scale.
    World().GetTime().SetTimeScale(0);
    Runtime().AdvanceRealTime(1.1);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    World().GetTime().SetTimeScale(1);
    // The 1.1 s spent paused counted for nothing; the game-time wait still needs its full second.
    Runtime().AdvanceRealTime(1.1);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, StopsWhenTheHostIsDisabledDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        void (*stop)(engine::World&, Host&);
    };
    const Case cases[] = {
        {"disabled", [](engine::World&, Host& h) { h.SetEnabled(false); }},
        {"deactivated", [](engine::World&, Host& h) { h.Owner().SetActive(false); }},
        {"destroyed", [](engine::World& w, Host& h) { w.Destroy(h.Owner()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host& host = MakeHost(c.name);
        int ticks = 0;
        host.StartRoutine([](int& n) -> engine::Routine {
            for (;;) {
                ++n;
                co_await engine::NextFrame();
            }
        }(ticks));
        Step();
        c.stop(World(), host);
        // Read after the stop, so that the three steps below must add nothing. The routine refers
        // to a counter that ends with this pass of the loop, so it must not run again later.
        const int before = ticks;
        Step(3);
        EXPECT_EQ(ticks, before);
    }
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    Host& host = MakeHost();
    host.Owner().SetActive(false);
    bool ran = false;
    const auto handle = host.StartRoutine([](bool& r) -> engine::Routine {
        r = true;
        // With no co_await in the body, this is what makes the lambda a coroutine.
        co_return;
    }(ran));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(handle.IsNone());
    EXPECT_TRUE(Log().Contains("Routine couldn't be started because the object 'host' is inactive"));
}

TEST_F(RoutineTest, EndOfFrameWaitUntilAndChildRoutines) {
    Host& host = MakeHost();
    bool flag = false;
    host.StartRoutine([](std::vector<std::string>& log, bool& f) -> engine::Routine {
        co_await engine::WaitForEndOfFrame();
        log.push_back("end of frame");
        co_await engine::WaitUntil([&f] { return f; });
        log.push_back("until");
        co_await Steps(log, 0.1);
        log.push_back("child done");
    }(log_, flag));
    Step();
    EXPECT_EQ(log_, (std::vector<std::string>{"end of frame"}));
    // Three more frames with the flag still false add no entry, so the routine stays at its
    // condition.
    Step(3);
    EXPECT_EQ(log_.size(), 1u);
    flag = true;
    Step();
    // A single step carries it through the condition and into the child, which runs at once to its
    // own wait; hence "until" and "begin" arrive together.
    EXPECT_EQ(log_, (std::vector<std::string>{"end of frame", "until", "begin"}));
    // The child needs 0.1 s and then one more frame, which fits in 0.2 s, and the parent continues
    // once the child is done.
    Runtime().AdvanceGameTime(0.2);
    Step();
    EXPECT_EQ(log_.back(), "child done");
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatOne) {
    Host& host = MakeHost();
    int a = 0;
    int b = 0;
    auto counter = [](int& n) -> engine::Routine {
        for (;;) {
            ++n;
            co_await engine::NextFrame();
        }
    };
    const auto first = host.StartRoutine(counter(a));
    host.StartRoutine(counter(b));
    host.StopRoutine(first);
    Step(2);
    // The first ran once at its start and was stopped before a frame came. The second ran at its
    // start and in both steps, 1 + 2 = 3.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    EXPECT_FALSE(World().Routines().IsRunning(first));
}

TEST_F(RoutineTest, DelayedCallsByNameCancelAndRepeat) {
    Host& host = MakeHost();
    int once = 0;
    int repeated = 0;
    host.Invoke("Once", 0.5f, [&] { ++once; });
    host.InvokeRepeating("Tick", 0.1f, 0.2f, [&] { ++repeated; });
    EXPECT_TRUE(host.IsInvoking("Once"));
    EXPECT_FALSE(host.IsInvoking("Other"));
    // Ends between the repeat at 0.5 and the one due at 0.7, clear of both despite whole-frame
    // steps.
    Runtime().AdvanceGameTime(0.55);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(host.IsInvoking("Once"));
    EXPECT_EQ(repeated, 3);  // at 0.1, 0.3 and 0.5
    host.CancelInvoke("Tick");
    Runtime().AdvanceGameTime(1);
    EXPECT_EQ(repeated, 3);
    // Without a name it asks about any delayed call of the host; "Once" has fired and "Tick" was
    // cancelled.
    EXPECT_FALSE(host.IsInvoking());
}

TEST_F(RoutineTest, DelayedCallsEndWithTheirHost) {
    Host& host = MakeHost();
    int calls = 0;
    host.Invoke("Later", 0.1f, [&] { ++calls; });
    World().Destroy(host.Owner());
    Runtime().AdvanceGameTime(0.5);
    EXPECT_EQ(calls, 0);
}

}  // namespace
