/*
 * Follows countdown timers whose runs are kept in the preferences under a key, from their start to
 * the report of their end. InitTimer stores a target taken from the wall clock, frames update the
 * label and report the end once, and InitTimerIfThereIsNoTimeNow starts a run when none is going
 * or waiting for its prize. Because the state belongs to the key and not to the object, two timers
 * can share a run, a run goes on while the game is closed, and tests that reuse a world clear the
 * preferences. Further tests cover growing waits, caps, changed clocks, frame scheduling and the
 * small components that start, switch or look up a timer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/rewards/ActivateByTimerFinder.h"
#include "game/rewards/ActivateClockTimerPrize.h"
#include "game/rewards/EnableUITimer.h"
#include "tests/game/rewards/TimerTest.h"

namespace {

using engine::DateTime;
using rewards_test::Counter;
using rewards_test::TimerTest;

class UITimerTest : public TimerTest {};

TEST_F(UITimerTest, AKeyNeverWrittenHasNoTimeLeftAndReportsNothing) {
    UITimer& timer = MakeTimer("never", 90);
    Counter over, none;
    over.Listen(timer.timeOver);
    none.Listen(timer.noTimer);
    Step(3);
    EXPECT_EQ(timer.SecondsLeft(), 0.0);
    EXPECT_TRUE(timer.IsTimerPrizeGotten());
    // No time left is not the same as a run that ended: nothing was started, so no end is
    // reported.
    EXPECT_EQ(over.calls, 0);
    EXPECT_TRUE(timer.InitTimerIfThereIsNoTimeNow());
    EXPECT_EQ(none.calls, 1);
    EXPECT_DOUBLE_EQ(timer.SecondsLeft(), 90.0);
}

TEST_F(UITimerTest, TimeLeftIsWordedInMinutesThenHours) {
    struct Case {
        float seconds;
        bool greaterThanZero;
        const char* text;
    };
    // Fractions are cut, so 59.9 gives 00:59, and hours do not roll over into days: 93,600 seconds
    // are 26 hours. The flag turns negative times into zero; without it the minus sign stays on
    // the seconds. Infinity is held to a fixed largest number of hours, and NaN counts as zero.
    const Case cases[] = {
        {3725.5f, true, "01:02:05"},
        {59.9f, true, "00:59"},
        {-5.0f, true, "00:00"},
        {-5.0f, false, "00:-05"},
        {360'000.0f, true, "100:00:00"},
        {0.0f, true, "00:00"},
        {249.0f, true, "04:09"},
        {93'600.0f, true, "26:00:00"},
        {std::numeric_limits<float>::infinity(), true, "500000000:00:00"},
        {std::nanf(""), true, "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DataTimer::FormatSecondsLeft(c.seconds, c.greaterThanZero), c.text);
    }
}

TEST_F(UITimerTest, ARunShowsItsCountdownAndReportsItsEndOnce) {
    UITimer& timer = MakeTimer("run", 65);
    const engine::Text& label = ShowIn(timer);
    Counter over;
    over.Listen(timer.timeOver);
    timer.InitTimer();
    Step();
    EXPECT_EQ(label.GetText(), "01:05");
    // Half a second is left, and the label still says 00:01: the countdown rounds up before it is
    // worded, so 00:00 appears when the run is really over.
    AdvanceClock(64.5);
    Step();
    EXPECT_EQ(label.GetText(), "00:01");
    AdvanceClock(1);
    // Several frames after the end, to show that the report is not repeated.
    Step(5);
    EXPECT_EQ(label.GetText(), "00:00");
    EXPECT_EQ(over.calls, 1);
}

// Two launches on one saved game, so no fixture world.
TEST(UITimerRestartTest, ARunThatEndedWhileTheGameWasClosedIsReportedExactlyOnce) {
    engine::HeadlessRuntime::Options options;
    // A store on disk lets the second runtime read the run that the first one saved.
    options.makePrefs = &engine::SqlitePreferenceStore::ForDataDir;
    std::filesystem::path dataDir;
    {
        engine::StaticState::ResetAll();
        engine::HeadlessRuntime game(options);
        auto& timer = game.GetWorld().Scenes().ActiveScene().CreateObject("T").AddComponent<UITimer>();
        timer.SetTimerKey("closed");
        timer.secondsToWait = 600;
        timer.InitTimer();
        game.Step();
        dataDir = game.Shutdown();
    }
    // Static state would otherwise carry over from the first game, which a real restart does not
    // allow.
    engine::StaticState::ResetAll();
    options.dataDir = dataDir;
    // Two days are far more than the 600 second run, so it ended between the launches.
    options.start = options.start.AddDays(2);
    {
        engine::HeadlessRuntime again(options);
        auto& scene = again.GetWorld().Scenes().ActiveScene();
        auto& first = scene.CreateObject("A").AddComponent<UITimer>();
        auto& second = scene.CreateObject("B").AddComponent<UITimer>();
        Counter over;
        for (UITimer* timer : {&first, &second}) {
            // Both get the same key before the first frame. The mark that the end was reported
            // must therefore be shared through the key; one kept in each timer would give two
            // reports.
            timer->SetTimerKey("closed");
            over.Listen(timer->timeOver);
        }
        again.Step(4);
        EXPECT_EQ(over.calls, 1) << "one of the two timers with the key reports it, once";
    }
    std::filesystem::remove_all(dataDir);
    engine::StaticState::ResetAll();
}

TEST_F(UITimerTest, ADisabledTimerReportsNothingAndItsCountdownRunsOn) {
    UITimer& timer = MakeTimer("quiet", 30);
    auto& switcher = World().Scenes().ActiveScene().CreateObject("Switch").AddComponent<EnableUITimer>();
    switcher.timer = &timer;
    Counter over;
    over.Listen(timer.timeOver);
    timer.InitTimer();
    switcher.EnableUITimerNow(false);
    // Ten seconds beyond the run of 30. The time left comes from the stored target, so it turns
    // negative although the timer is disabled.
    AdvanceClock(40);
    Step(2);
    EXPECT_EQ(over.calls, 0);
    EXPECT_LT(timer.SecondsLeft(), 0);
    switcher.EnableUITimerNow(true);
    // The first frame after enabling finds the overdue run and reports it late instead of dropping
    // it.
    Step();
    EXPECT_EQ(over.calls, 1);
}

TEST_F(UITimerTest, WaitsGrowByTheirStepAndFactorAndTheCapLimitsOneRun) {
    struct Case {
        int cap;
        int runs[3];
        float storedAfter;
    };
    // After a run the wait becomes (wait + 30) * 2: 60, 180, 420, and 900 stored for a fourth run.
    // A cap of 300 shortens the third run but not the stored wait, which still reaches 900. A cap
    // of -1 means no limit, and 0 makes each run end at once.
    const Case cases[] = {{-1, {60, 180, 420}, 900.0f}, {300, {60, 180, 300}, 900.0f}, {0, {0, 0, 0}, 900.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap);
        // The grown wait is stored under the key, so leftovers are cleared before the next case.
        Prefs().DeleteAll();
        UITimer& timer = MakeTimer("grow" + std::to_string(c.cap), 60);
        timer.secondsToAddToWait = 30;
        timer.seconsToMultiplyToWait = 2.0f;
        timer.secondsMaxToWait = c.cap;
        for (int run : c.runs) {
            timer.InitTimer();
            EXPECT_DOUBLE_EQ(timer.SecondsLeft(), run);
        }
        EXPECT_FLOAT_EQ(UITimer::GetSecondsToWaitActual(timer.TimerKey(), 60), c.storedAfter);
    }
}

TEST_F(UITimerTest, WaitsThatGrowBeyondAnyRunAreHeldInsteadOfBreaking) {
    UITimer& timer = MakeTimer("huge", 1'000'000'000);
    // 1e9 times 1e30 is 1e39, more than a float can hold (about 3.4e38), so without a limit the
    // stored wait would become infinite.
    timer.seconsToMultiplyToWait = 1e30f;
    timer.InitTimer();
    EXPECT_DOUBLE_EQ(timer.SecondsLeft(), 1e9);
    timer.InitTimer();  // the stored wait is now far beyond an int
    EXPECT_GT(timer.SecondsLeft(), 2e9);
    EXPECT_TRUE(std::isfinite(UITimer::GetSecondsToWaitActual("huge", 0)));
    // A stored NaN must not reach the target, where comparisons with it would fail; it counts as
    // no wait.
    timer.SetSecondsToWaitActual(std::nanf(""));
    timer.InitTimer();
    EXPECT_DOUBLE_EQ(timer.SecondsLeft(), 0.0);
}

TEST_F(UITimerTest, AFinishedRunWaitsForItsPrizeBeforeTheNextStarts) {
    UITimer& timer = MakeTimer("prize", 100);
    Counter waiting, running;
    waiting.Listen(timer.onWaitingToGetThePrize);
    running.Listen(timer.thereIsATimer);
    EXPECT_TRUE(timer.InitTimerIfThereIsNoTimeNow());
    // A run is going, so nothing starts, and thereIsATimer is reported instead.
    EXPECT_FALSE(timer.InitTimerIfThereIsNoTimeNow());
    EXPECT_EQ(running.calls, 1);
    AdvanceClock(100);
    // The run is over but its prize has not been collected, so the call starts nothing and reports
    // the wait for the prize. PrizeGotten below clears the way.
    EXPECT_FALSE(timer.InitTimerIfThereIsNoTimeNow());
    EXPECT_EQ(waiting.calls, 1);
    EXPECT_LE(timer.SecondsLeft(), 0);
    timer.PrizeGotten();
    EXPECT_TRUE(timer.InitTimerIfThereIsNoTimeNow());
    timer.waitUntilPrizeEarned = false;
    AdvanceClock(100);
    EXPECT_TRUE(timer.InitTimerIfThereIsNoTimeNow()) << "without the wait for the prize a new run starts";
}

TEST_F(UITimerTest, ARunLongerThanItsCapAfterTheClockWentBackIsRestartedAtTheCap) {
    UITimer& timer = MakeTimer("back", 200);
    timer.secondsMaxToWait = 300;
    timer.InitTimer();
    // The target now lies 86,600 seconds ahead, which no run under a cap of 300 could have, so the
    // timer knows that the clock has moved.
    AdvanceClock(-86'400);
    EXPECT_GT(timer.SecondsLeft(), 86'400);
    // False although the run is set anew: the call corrects a run that was going and does not
    // count that as a start.
    EXPECT_FALSE(timer.InitTimerIfThereIsNoTimeNow());
    EXPECT_DOUBLE_EQ(timer.SecondsLeft(), 200.0) << "the stored wait (200), within the cap";
}

// Puts the wall clock `before` seconds ahead of the moment the clock seconds fall back to 0.
void SetClockBeforeWrap(engine::HeadlessRuntime& runtime, std::int64_t before) {
    const std::int64_t now = runtime.GetWorld().GetClock().Now().TotalSeconds();
    const std::int64_t intoWrap = now % DataTimer::CLOCK_SECONDS_WRAP;
    // With a wrap of 1,000, a clock 400 into it and 30 asked for, this moves on by 570 to 970. If
    // fewer than `before` seconds remain to the wrap, the result is negative and the clock goes
    // back a little.
    runtime.AdvanceClock(static_cast<double>(DataTimer::CLOCK_SECONDS_WRAP - intoWrap - before));
}

TEST_F(UITimerTest, TheClockSecondsFallingBackToZeroLeaveARunsTimeLeftAlone) {
    UITimer& timer = MakeTimer("wrap", 120);
    // The 120 second run starts 30 seconds before the wrap, so its target lies 90 seconds beyond
    // it. After 60 seconds the clock seconds read about 30, and 60 must remain.
    SetClockBeforeWrap(Runtime(), 30);
    timer.InitTimer();
    AdvanceClock(60);
    EXPECT_LT(timer.Data().ActualSeconds(), 100.0f) << "the clock seconds have wrapped";
    EXPECT_DOUBLE_EQ(timer.SecondsLeft(), 60.0);
    const engine::Text& label = ShowIn(timer);
    Step();
    EXPECT_EQ(label.GetText(), "01:00");
}

TEST_F(UITimerTest, ARunStartedBeforeTheWholeTargetWasKeptWrapsAsItAlwaysDid) {
    // A saved game from before: only the reduced target under K.
    UITimer& timer = MakeTimer("old", 120);
    SetClockBeforeWrap(Runtime(), 30);
    // The sum is not wrapped: 30 seconds before the wrap it stores the wrap plus 90. Sixty seconds
    // later the clock reads 30, which leaves the whole wrap plus 60 still to go.
    Prefs().SetFloat("old", timer.Data().ActualSeconds() + 120.0f);
    Prefs().SetInt("oldtimerKeyWasPositive", 1);
    AdvanceClock(60);
    EXPECT_GT(timer.SecondsLeft(), 9'000'000) << "without a cap it looks months away";
    // The cap exposes the impossible time left, and the run is started again with its own wait of
    // 120 seconds, which lies within the cap.
    timer.secondsMaxToWait = 300;
    EXPECT_FALSE(timer.InitTimerIfThereIsNoTimeNow());
    EXPECT_DOUBLE_EQ(timer.SecondsLeft(), 120.0) << "with a cap it is restarted";
}

TEST_F(UITimerTest, ForcingTheTimeUpEndsTheRunOnTheNextFrame) {
    UITimer& timer = MakeTimer("force", 500);
    const engine::Text& label = ShowIn(timer);
    Counter over;
    over.Listen(timer.timeOver);
    timer.InitTimer();
    Step();
    timer.ForceTimeUp();
    Step(3);
    EXPECT_EQ(label.GetText(), "00:00");
    EXPECT_EQ(over.calls, 1);
}

TEST_F(UITimerTest, ARunStartedByTheRunOutListenerIsStillReported) {
    UITimer& timer = MakeTimer("again", 10);
    timer.waitUntilPrizeEarned = false;
    Counter over;
    over.Listen(timer.timeOver);
    // Starts the next run from inside the report of the last one. If the timer marked the old run
    // as reported after calling its listeners, it could mark the new run too, and later ends would
    // go missing.
    timer.timeOver.Add([&] { timer.InitTimer(); });
    timer.InitTimer();
    for (int run = 0; run < 3; ++run) {
        AdvanceClock(10);
        Step();
    }
    EXPECT_EQ(over.calls, 3);
}

TEST_F(UITimerTest, SecondUpdatesFollowTheWallClockWhileTheTargetIsAhead) {
    UITimer& timer = MakeTimer("seconds", 3);
    Counter seconds;
    seconds.Listen(timer.onSecondUpdate);
    timer.InitTimer();
    // Five seconds of frames against a run of three: the updates stop at the target, so 3 are
    // counted and not 5.
    Runtime().AdvanceRealTime(5.0);  // 60 frames a second; the clock moves with them
    EXPECT_EQ(seconds.calls, 3);
    EXPECT_LT(timer.SecondsUntilNextChange(), 0) << "a run that is over changes nothing more";
    // Starts on a whole second, so that a quarter of a second later exactly 0.75 remains until the
    // next change.
    SetClock(Now().At(15, 0));
    timer.InitTimer();
    AdvanceClock(0.25);
    EXPECT_NEAR(timer.SecondsUntilNextChange(), 0.75, 1e-6);
}

TEST_F(UITimerTest, AShownCountdownAsksForAFrameAtItsNextSecond) {
    UITimer& timer = MakeTimer("shown", 30);
    const auto& frames = World().Frames();
    timer.InitTimer();
    Step();
    Step();
    // Without a label there is nothing to redraw, so the running timer asks for no frame.
    EXPECT_EQ(frames.SecondsToNext(), engine::FrameSchedule::Never) << "nothing shows it";
    ShowIn(timer);
    SetClock(Now().At(15, 0));
    timer.InitTimer();
    AdvanceClock(0.25);
    Step();
    // The frame itself moved the clock on by its length.
    EXPECT_NEAR(frames.SecondsToNext(), 0.75 - engine::HeadlessRuntime::FrameSeconds, 1e-6);
    timer.ForceTimeUp();
    // One second takes the clock beyond the frame requested earlier, so a request left standing
    // after the forced end would show up here.
    Runtime().AdvanceRealTime(1.0);  // past the wake-up asked for before
    EXPECT_EQ(frames.SecondsToNext(), engine::FrameSchedule::Never) << "a countdown at 00:00 changes no more";
}

TEST_F(UITimerTest, InitOnActivateStartsARunWhenNoneIsDue) {
    auto& object = World().Scenes().ActiveScene().CreateObject("Lazy");
    // Off before the timer is added, so the key, the wait and initOnActivate are set by the time
    // activation reads them.
    object.SetActive(false);
    auto& timer = object.AddComponent<UITimer>();
    timer.SetTimerKey("lazy");
    timer.secondsToWait = 45;
    timer.initOnActivate = true;
    EXPECT_EQ(timer.SecondsLeft(), 0.0);
    object.SetActive(true);
    EXPECT_DOUBLE_EQ(timer.SecondsLeft(), 45.0);
}

TEST_F(UITimerTest, AClockPrizeEndsAtTheNextHourAndMinute) {
    struct Case {
        DateTime now;
        double seconds;
    };
    // The prize is due at 20:00. Thirty seconds before, 30 remain; ten seconds after, 86,400 - 10
    // = 86,390. At exactly 20:00 a full day is given and not zero, so the run does not end the
    // moment it starts.
    const Case cases[] = {
        {DateTime::FromParts(2026, 5, 4, 19, 59, 30), 30},
        {DateTime::FromParts(2026, 5, 4, 20, 0, 10), 86'390},
        {DateTime::FromParts(2026, 5, 4, 20, 0, 0), 86'400},
        {DateTime::FromParts(2026, 12, 31, 21, 0, 0), 23 * 3600},  // into the next year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString());
        // The cases share the key "clock", so the run of the previous case is removed first.
        Prefs().DeleteAll();
        SetClock(c.now);
        UITimer& timer = MakeTimer("clock", 0);
        auto& prize = World().Scenes().ActiveScene().CreateObject("Prize").AddComponent<ActivateClockTimerPrize>();
        prize.hours = 20;
        prize.timer = &timer;
        prize.InitTimer();
        EXPECT_DOUBLE_EQ(timer.SecondsLeft(), c.seconds);
    }
}

TEST_F(UITimerTest, TheTimerFinderShowsWhatMatchesTheCountdown) {
    UITimer& timer = MakeTimer("found", 60, "Clock");
    auto& scene = World().Scenes().ActiveScene();
    auto& counting = scene.CreateObject("Counting");
    auto& idle = scene.CreateObject("Idle");
    auto& finder = scene.CreateObject("Finder").AddComponent<ActivateByTimerFinder>();
    finder.objectToFindName = "Clock";
    finder.objectToActivateIfCounting = {&counting};
    finder.objectToActivateIfTimerIsNoCounting = {&idle};

    // No run has been started yet, so the idle list is shown and the counting list hidden.
    finder.FindTimer();
    EXPECT_FALSE(counting.ActiveSelf());
    EXPECT_TRUE(idle.ActiveSelf());
    timer.InitTimer();
    finder.FindTimer();
    EXPECT_TRUE(counting.ActiveSelf());
    EXPECT_FALSE(idle.ActiveSelf());
    // Hides the timer's object and leaves its run going, which separates an inactive object from a
    // countdown that is over.
    timer.Owner().SetActive(false);
    finder.FindTimer();
    EXPECT_FALSE(counting.ActiveSelf()) << "an inactive timer object hides both lists";
    EXPECT_FALSE(idle.ActiveSelf());
    finder.objectToFindName = "Nothing";
    // Switched on by hand first, since it was already hidden and the check below would otherwise
    // prove nothing about a name that is not found.
    idle.SetActive(true);
    finder.FindTimer();
    EXPECT_FALSE(idle.ActiveSelf());
}

}  // namespace
