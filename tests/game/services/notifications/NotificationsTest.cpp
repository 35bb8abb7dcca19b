/*
 * Checks how reminders are timed, worded, scheduled and kept. In the first half, two senders work
 * out a delay and texts and pass them to the manager, which hands the notification to a backend
 * that records it. That path needs the remote switch on and the translations loaded, so the
 * fixture sets both before it builds the scene. The second half uses the backend that keeps
 * reminders in a JSON file, moving real time forward or building it anew to see what is shown and
 * what survives.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Platform.h"
#include "engine/time/TransitionTimeZone.h"
#include "game/localisation/ORBTranslation.h"
#include "game/rewards/UITimer.h"
#include "game/services/notifications/LocalNotifications.h"
#include "game/services/notifications/ORBSendLocalizedClockNotification.h"
#include "game/services/notifications/ORBSendLocalizedNotification.h"
#include "game/services/notifications/StoredLocalNotifications.h"
#include "game/services/remote/RemoteConfigService.h"
#include "game/services/remote/VFQABTesting.h"
#include "tests/game/services/notifications/RecordingLocalNotifications.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::DateTime;
using ORBNotification::LocalNotification;
using ORBNotification::ORBNotificationManager;
using ORBNotification::ORBSendLocalizedClockNotification;
using ORBNotification::ORBSendLocalizedNotification;

engine::HeadlessRuntime::Options At(DateTime start, bool centralEurope = false) {
    engine::HeadlessRuntime::Options options;
    options.start = start;
    if (centralEurope) {
        options.makeZone = [] {
            return std::make_unique<engine::TransitionTimeZone>(engine::TransitionTimeZone::CentralEurope(2026, 2027));
        };
    }
    return options;
}

class NotificationsTest : public testing_support::WorldTest {
protected:
    // The start is half an hour before the clock reminder's 20:00, which is where the 1800 seconds
    // in the tests come from.
    explicit NotificationsTest(engine::HeadlessRuntime::Options options = At(DateTime::FromParts(2026, 6, 10, 19, 30)))
        : WorldTest(std::move(options)) {
        auto backend = std::make_unique<testing_support::RecordingLocalNotifications>();
        // Taken before ownership moves to the service, which leaves the local pointer empty. It
        // stays usable as long as the service keeps this backend.
        device = backend.get();
        World().Service<ORBNotification::LocalNotifications>().SetBackend(std::move(backend));
        SetSwitch(1);
        ORBTranslation::Instance().InitTranslation(
            {{"DAILY_TITLE", "¡Te echamos de menos!"}, {"DAILY_BODY", "Vuelve a jugar"}}, "Es");
        LoadScene("Reminders", [&](engine::Scene& scene) {
            auto& object = scene.CreateObject("Notifications");
            manager = &object.AddComponent<ORBNotificationManager>();
            clock = &object.AddComponent<ORBSendLocalizedClockNotification>();
            clock->notificationManager = manager;
            clock->titleKeyTranslation = "DAILY_TITLE";
            clock->bodyKeyTranslation = "DAILY_BODY";
            clock->hour = 20;
            timed = &object.AddComponent<ORBSendLocalizedNotification>();
            timed->notificationManager = manager;
            timed->titleKeyTranslation = "DAILY_TITLE";
            // Not among the translations loaded above, so the key itself has to appear as the
            // text.
            timed->bodyKeyTranslation = "MISSING_KEY";
        });
    }
    // Written as a default of the remote configuration: 1 allows scheduling, 0 stops it while
    // cancelling still works.
    void SetSwitch(std::int64_t value) {
        RemoteConfigService::Of(World()).SetDefaults({{VFQABTesting::SHOW_NOTIFICATIONS, value}});
    }
    /// Seconds from now to each scheduled notification.
    std::vector<double> Delays() const {
        std::vector<double> delays;
        const auto now = const_cast<NotificationsTest*>(this)->World().GetClock().NowInstant();
        for (const auto& n : device->scheduled) delays.push_back(now.SecondsUntil(n.due));
        return delays;
    }

    testing_support::RecordingLocalNotifications* device = nullptr;
    ORBNotificationManager* manager = nullptr;
    ORBSendLocalizedClockNotification* clock = nullptr;
    ORBSendLocalizedNotification* timed = nullptr;
};

// The result is the time to the next occurrence of hour and minutes, plus offset hours. At
// 20:00:30 the reminder of 20:00 is past, so tomorrow's is 86400 - 30 = 86370 seconds away. From
// 8:00 to 9:15 is 4500 seconds, and an offset of 24 hours makes it 90900.
TEST_F(NotificationsTest, ClockReminderFallsAtTheNextTimeOfDay) {
    struct Case {
        DateTime now;
        int hour, minutes, offset;
        double seconds;
    };
    const Case cases[] = {
        {DateTime::FromParts(2026, 6, 10, 19, 30), 20, 0, 0, 1800},
        {DateTime::FromParts(2026, 6, 10, 20, 0, 30), 20, 0, 0, 86370},  // passed by half a minute: tomorrow
        {DateTime::FromParts(2026, 6, 10, 20, 30), 20, 0, 0, 84600},
        {DateTime::FromParts(2026, 6, 10, 21, 0), 20, 0, 0, 82800},
        {DateTime::FromParts(2026, 6, 10, 8, 0), 9, 15, 24, 25 * 3600 + 15 * 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.ToString());
        Runtime().WallClock().Set(c.now);
        clock->hour = c.hour;
        clock->minutes = c.minutes;
        EXPECT_DOUBLE_EQ(clock->CalculateSecondsLeft(c.offset), c.seconds);
    }
}

// Sending first cancels what is scheduled, "Other" included, and then sets three reminders, which
// lie 24 hours apart at first. With a multiplier of 2 the gaps are 48 and then 96 hours, which
// puts the reminders 0, 48 and 144 hours after the first.
TEST_F(NotificationsTest, RepeatedRemindersCancelWhatWasThereAndGrowTheirGap) {
    manager->SendNotification(500.0, "Other", "Reminder");
    clock->times = 3;
    int initialized = 0;
    clock->notificationsInitialized.Add([&] { ++initialized; });
    clock->SendNotification();
    EXPECT_EQ(Delays(), (std::vector<double>{1800, 1800 + 24 * 3600, 1800 + 48 * 3600}));
    EXPECT_EQ(device->scheduled.front().title, "¡Te echamos de menos!");
    EXPECT_EQ(device->scheduled.front().message, "Vuelve a jugar");
    clock->multiplierBetweenThrow = 2;
    clock->SendNotification();
    EXPECT_EQ(Delays(), (std::vector<double>{1800, 1800 + 48 * 3600, 1800 + 144 * 3600}));
    // Raised once for each call to SendNotification, not for each of its three reminders.
    EXPECT_EQ(initialized, 2);
}

TEST_F(NotificationsTest, EndlessRepeatsAndRunawayGapsStopBeforeDatesRunOut) {
    clock->times = 2'000'000'000;
    clock->multiplierBetweenThrow = 1e30f;
    clock->SendNotification();
    EXPECT_EQ(device->scheduled.size(), 1u);  // offset 0; the next, 24 × 1e30 hours, is far past the cap
    clock->multiplierBetweenThrow = 1;
    clock->SendNotification();
    EXPECT_EQ(device->scheduled.size(), static_cast<std::size_t>(ORBSendLocalizedClockNotification::MaxTimes));
    // The offset is added to the wait for the next time of day, which is at most one day, so the
    // limit is the cap plus 86400 seconds.
    for (double delay : Delays()) EXPECT_LE(delay, ORBSendLocalizedClockNotification::MaxHoursOffset * 3600 + 86400);
}

TEST_F(NotificationsTest, TimerNotificationWithoutATimerIsDueInThreeSecondsWithTheKeyAsMissingText) {
    timed->SendNotification();
    ASSERT_EQ(Delays(), std::vector<double>{3.0});
    EXPECT_EQ(device->scheduled.front().message, "MISSING_KEY");
    EXPECT_EQ(device->scheduled.front().ticker, "Ticker");
    EXPECT_FALSE(device->scheduled.front().vibrate);
    // This form adds to what is scheduled, while SendNotification replaces it, so the count goes
    // from 1 to 2 and back to 1.
    timed->SendNotificationWithoutCancel();
    EXPECT_EQ(device->scheduled.size(), 2u);
    timed->SendNotification();
    EXPECT_EQ(device->scheduled.size(), 1u);
}

TEST_F(NotificationsTest, TimerNotificationFallsWhenItsTimerRunsOut) {
    auto& timer = timed->Owner().AddComponent<UITimer>();
    timer.SetTimerKey("ROULETTE_TEST");
    timer.secondsToWait = 600;
    timer.InitTimer();
    timed->timer = &timer;
    Runtime().AdvanceRealTime(100);
    timed->SendNotificationWithoutCancel();
    ASSERT_EQ(device->scheduled.size(), 1u);
    EXPECT_NEAR(Delays().front(), 500.0, 1.0);
    timer.ForceTimeUp();  // run out: nothing left to remind of
    // Cancels the reminder made above and adds none, so the empty list shows both.
    timed->SendNotification();
    EXPECT_TRUE(device->scheduled.empty());
}

TEST_F(NotificationsTest, NothingIsScheduledWithoutTextsADelayOrTheSwitch) {
    manager->ClearBadgeNumber();
    // The manager has been given no texts yet, so a usable delay alone is not enough.
    manager->SendNotification(10.0f);
    EXPECT_TRUE(device->scheduled.empty());
    for (double delay : {0.0, -5.0, std::nan(""), 1e300}) manager->SendNotification(delay, "Title", "Body");
    EXPECT_TRUE(device->scheduled.empty());
    manager->SendNotification(10.0f);  // the texts of the refused calls were kept
    EXPECT_EQ(device->scheduled.size(), 1u);

    SetSwitch(0);
    clock->SendNotification();  // still cancels
    EXPECT_TRUE(device->scheduled.empty());
    timed->SendNotificationWithoutCancel();
    EXPECT_TRUE(device->scheduled.empty());
}

TEST_F(NotificationsTest, ATakenIdIsDrawnAgain) {
    World().GetRandom() = engine::Random(7);
    // A second generator with the same seed foretells the manager's first draw. This holds as long
    // as both use the same range and nothing else draws from the world's generator before
    // SendNotification.
    const int first = engine::Random(7).Range(0, 2147483647);
    device->taken = {first};
    manager->SendNotification(5.0, "Title", "Body");
    ASSERT_EQ(device->scheduled.size(), 1u);
    EXPECT_EQ(device->asked.front(), first);
    EXPECT_NE(device->scheduled.front().id, first);
}

class SummerTimeNotificationsTest : public NotificationsTest {
protected:
    SummerTimeNotificationsTest() : NotificationsTest(At(DateTime::FromParts(2026, 3, 28, 20, 30), true)) {}
};

TEST_F(SummerTimeNotificationsTest, TheReminderKeepsItsTimeOfDayAcrossTheChange) {
    // Summer time starts on the night of 29 March: 20:00 the next day is 23.5 hours on the wall
    // clock but one real hour less.
    EXPECT_DOUBLE_EQ(clock->CalculateSecondsLeft(0), 22.5 * 3600);
    // Both reminders lie after the change, so the second is a full 24 hours after the first: 22.5
    // + 24 = 46.5. The lost hour is counted once.
    EXPECT_DOUBLE_EQ(clock->CalculateSecondsLeft(24), 46.5 * 3600);
    // It ends on the night of 25 October: one real hour more.
    Runtime().WallClock().Set(DateTime::FromParts(2026, 10, 24, 20, 30));
    EXPECT_DOUBLE_EQ(clock->CalculateSecondsLeft(0), 24.5 * 3600);
}

/// The game's own backend: the file in the data folder and the desktop's notifications.
class StoredNotificationsTest : public testing_support::WorldTest {
protected:
    std::filesystem::path File() { return Runtime().DataDir() / "notifications.json"; }
    // Desktop notifications are started as notify-send programs. The first argument is the
    // program's name and the fourth is taken as the title, so this lists the titles in the order
    // of the started programs.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (const auto& program : World().Service<engine::Platform>().StartedPrograms()) {
            if (program.arguments.front() == "notify-send") shown.push_back(program.arguments[3]);
        }
        return shown;
    }
    LocalNotification Reminder(int id, double seconds, std::string title) {
        LocalNotification n;
        n.id = id;
        // The cast drops any fraction, so due times lie whole seconds from now.
        n.due = World().GetClock().NowInstant().AddSeconds(static_cast<std::int64_t>(seconds));
        n.title = std::move(title);
        n.message = "Body";
        return n;
    }
};

TEST_F(StoredNotificationsTest, DueNotificationsAreShownOnTheDesktopOnceAndLeaveTheFile) {
    auto& backend = World().Service<ORBNotification::LocalNotifications>().Backend();
    backend.Schedule(Reminder(2, 5, "Later"));
    backend.Schedule(Reminder(1, 2, "Soon"));
    EXPECT_TRUE(std::filesystem::exists(File()));
    Runtime().AdvanceRealTime(1.9);
    EXPECT_TRUE(Shown().empty());
    Runtime().AdvanceRealTime(0.2);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Soon"});
    Runtime().AdvanceRealTime(5.0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Soon", "Later"}));
    EXPECT_FALSE(backend.IsScheduled(1));
    backend.Schedule(Reminder(3, 30, "Half a minute"));
    Step();  // a still screen is woken for it
    EXPECT_NEAR(World().Frames().SecondsToNext(), 30.0, 0.1);
    // Read from disk rather than asked of the backend: one entry is left, so the two already shown
    // were removed from the file as well.
    std::ifstream in(File());
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(ORBNotification::StoredLocalNotifications::Parse(text)->size(), 1u);
}

TEST_F(StoredNotificationsTest, ScheduledNotificationsSurviveARestartAndCancelledOnesDoNot) {
    const auto folder = Runtime().DataDir();
    const auto now = World().GetClock().NowInstant();
    {
        ORBNotification::StoredLocalNotifications first(folder, now, {});
        first.Schedule(Reminder(4, 3600, "Lives"));
        first.Schedule(Reminder(5, 30, "Just missed"));
        first.Schedule(Reminder(6, 7200, "Gift"));
    }
    std::vector<std::string> shown;
    // Built for the exact moment Lives falls due. A reminder due at that very moment is kept and
    // shown by the next Update, while one that fell due earlier is dropped on loading.
    ORBNotification::StoredLocalNotifications second(folder, now.AddSeconds(3600), [&](const LocalNotification& n) {
        shown.push_back(n.title);
        return true;
    });
    ASSERT_EQ(second.Scheduled().size(), 2u);  // "Just missed" fell due an hour ago: dropped
    EXPECT_EQ(second.Scheduled()[0].title, "Lives");
    second.Update(now.AddSeconds(3600));
    EXPECT_EQ(shown, std::vector<std::string>{"Lives"});
    second.CancelAll();
    // Goes back to the first moment, when Gift would still lie 7200 seconds ahead, so the empty
    // list comes from CancelAll and not from lateness. The second backend is still alive, so the
    // file must have changed without waiting for its destructor.
    ORBNotification::StoredLocalNotifications third(folder, now, {});
    EXPECT_TRUE(third.Scheduled().empty());
}

TEST_F(StoredNotificationsTest, ADamagedFileIsKeptAsideAndTheGameStartsWithNone) {
    // Each text has one thing wrong: it is not JSON, or it has a negative id, a due time out of
    // range, a number as title, no message, or an unknown icon. One such field is enough to refuse
    // the whole text.
    const std::string bad[] = {
        "not json",
        R"({"notifications": [{"id": -1, "due": 0, "title": "t", "message": "m"}]})",
        R"({"notifications": [{"id": 1, "due": 99999999999999, "title": "t", "message": "m"}]})",
        R"({"notifications": [{"id": 1, "due": 0, "title": 3, "message": "m"}]})",
        R"({"notifications": [{"id": 1, "due": 0, "title": "t"}]})",
        R"({"notifications": [{"id": 1, "due": 0, "title": "t", "message": "m", "smallIcon": "skull"}]})",
    };
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ORBNotification::StoredLocalNotifications::Parse(text).has_value());
    }
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the backend below reads it.
    std::ofstream(File()) << bad[0];
    ORBNotification::StoredLocalNotifications backend(Runtime().DataDir(), World().GetClock().NowInstant(), {});
    EXPECT_TRUE(backend.Scheduled().empty());
    EXPECT_TRUE(std::filesystem::exists(Runtime().DataDir() / "notifications.json.bad"));
    EXPECT_TRUE(Log().Contains("Scheduled notifications unreadable"));

    auto reminder = Reminder(9, 10, "Round trip");
    reminder.smallIcon = ORBNotification::SmallIcon::Gift;
    const auto parsed =
        ORBNotification::StoredLocalNotifications::Parse(ORBNotification::StoredLocalNotifications::Format({reminder}));
    ASSERT_TRUE(parsed && parsed->size() == 1);
    EXPECT_EQ(parsed->front().due, reminder.due);
    EXPECT_EQ(parsed->front().smallIcon, ORBNotification::SmallIcon::Gift);
    EXPECT_EQ(parsed->front().title, "Round trip");
}

}  // namespace
