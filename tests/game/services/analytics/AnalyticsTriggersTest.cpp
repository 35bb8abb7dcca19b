/*
 * Fires the components that feed the analytics facade, by a click, an activation, a direct call or
 * an incoming link, and reads back the records they leave in the platform file. Most tests start
 * the facade first, since without it the triggers write nothing. A link takes a longer way: the
 * platform service holds it until someone listens, the referral component keeps it and tells its
 * listeners, and the report goes out once the facade exists. Pausing under a covering service and
 * the limit on held links are checked as well.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/services/analytics/ASAnalyticsReportButton.h"
#include "game/services/analytics/ASAnalyticsReportByStringTimes.h"
#include "game/services/analytics/ASAnalyticsReportEnabled.h"
#include "game/services/analytics/CallVFTAnalytics.h"
#include "game/services/analytics/CallVFTAnalyticsRateNoMoreLives.h"
#include "game/services/analytics/CallVFTAnalyticsStoreWithBadgeNumber.h"
#include "game/services/analytics/CountAndThrowEvent.h"
#include "game/services/analytics/FacebookAnalyticsInit.h"
#include "game/services/analytics/FirebaseReferral.h"
#include "game/services/analytics/JsonLinesAnalytics.h"
#include "tests/game/services/analytics/AnalyticsTest.h"

namespace analytics_test {
namespace {

class AnalyticsTriggersTest : public AnalyticsTest {
protected:
    // Objects go into the persistent scene so that they outlive the scene load in StartFacade; the
    // link test adds its components before that load.
    template <class T>
    T& Add(const std::string& name) {
        return World().Scenes().PersistentScene().CreateObject(name).AddComponent<T>();
    }
};

TEST_F(AnalyticsTriggersTest, ButtonsAndShownObjectsReportEventsNamedAfterThem) {
    StartFacade();
    auto& button = Add<engine::Button>("PlayButton");
    button.Owner().AddComponent<ASAnalyticsReportButton>();
    // Created hidden, so that the later SetActive(true) is the one showing that gets reported.
    auto& popup = World().Scenes().PersistentScene().CreateObject("UI_Store", false);
    popup.AddComponent<ASAnalyticsReportEnabled>();
    // Gives the new components a frame to start before the first click.
    Step();
    button.Click();
    button.Click();
    popup.SetActive(true);
    EXPECT_EQ(Events("PlayButton").size(), 2u);
    EXPECT_EQ(Events("UI_Store").size(), 1u);
}

TEST_F(AnalyticsTriggersTest, AReportByStringTimesGoesOutOnlyItsFirstTimes) {
    StartFacade();
    auto& report = Add<ASAnalyticsReportByStringTimes>("Report");
    report.text = "OpenedShop";
    report.timesToShowEvent = 2;
    for (int i = 0; i < 4; ++i) report.LogEvent();
    EXPECT_EQ(Events("OpenedShop").size(), 2u);
}

struct CountCase {
    bool repeat;
    std::vector<int> firesOn;
};

// Builds on WorldTest directly, because the counter needs no facade and writes no records.
class CountAndThrowTest : public testing_support::WorldTest, public testing::WithParamInterface<CountCase> {};

TEST_P(CountAndThrowTest, FiresOnEveryMaximumWithRepeatAndOnceWithout) {
    auto& counter = World().Scenes().PersistentScene().CreateObject("Counter").AddComponent<CountAndThrowEvent>();
    counter.maxCountToAction = 3;
    counter.repeat = GetParam().repeat;
    std::vector<int> fired;
    int call = 0;
    // `call` is captured by reference, so the list holds the number of the Count call during which
    // the event ran.
    counter.onMaxCountEarned.Add([&] { fired.push_back(call); });
    for (call = 1; call <= 10; ++call) counter.Count();
    EXPECT_EQ(fired, GetParam().firesOn);
}

// With a maximum of 3 and ten calls, repeating fires on 3, 6 and 9, and the tenth call begins a
// run that is not completed. Without repeat the event is spent after call 3.
INSTANTIATE_TEST_SUITE_P(Counts, CountAndThrowTest, testing::Values(CountCase{true, {3, 6, 9}}, CountCase{false, {3}}));

TEST_F(AnalyticsTriggersTest, TheRatingSliderReportsItsWholeStars) {
    StartFacade();
    auto& slider = Add<engine::Slider>("Stars");
    slider.SetMaxValue(5);
    // 4.9 tells cutting from rounding: the report must say 4, where rounding would give 5.
    slider.SetValue(4.9f);
    auto& rate = Add<CallVFTAnalyticsRateNoMoreLives>("Rate");
    rate._slider = &slider;
    rate.Rate();
    EXPECT_EQ(Param(Events("RateNoMoreLives").front(), "RateStars")["value"], 4);
}

TEST_F(AnalyticsTriggersTest, TheStoreReportsWhetherItsBadgeShowedAndWhereItWasOpenedFrom) {
    StartFacade();
    // The badge starts hidden, so the first opening reports 0 and the one after SetActive(true)
    // reports 1.
    auto& badge = World().Scenes().PersistentScene().CreateObject("Badge", false);
    auto& store = Add<CallVFTAnalyticsStoreWithBadgeNumber>("StoreButton");
    store.badgeNumber = &badge;
    store.EventStoreOpened("UI_MainMenu");
    badge.SetActive(true);
    store.EventStoreOpened("UI_GamePlay");
    const auto opened = Events("store_opened");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(Param(opened[0], "StoreBadgeNumber")["value"], 0);
    EXPECT_EQ(Param(opened[1], "StoreBadgeNumber")["value"], 1);
    EXPECT_EQ(Param(opened[1], "PreviousScreenVisit")["value"], "UI_GamePlay");
}

TEST_F(AnalyticsTriggersTest, WithoutTheFacadeTheTriggersDoNothing) {
    auto& call = Add<CallVFTAnalytics>("Calls");
    auto& rate = Add<CallVFTAnalyticsRateNoMoreLives>("Rate");
    auto& store = Add<CallVFTAnalyticsStoreWithBadgeNumber>("Store");
    call.EventSpinRoulette();
    call.EventGoogleGamesTopPhotoPushed();
    call.OneTimeOffer();
    rate.Rate();
    store.EventStoreOpened("UI_MainMenu");
    // Records gives an empty list for a missing file too, so this holds whether or not a file was
    // created.
    EXPECT_TRUE(Records("platform").empty());
}

TEST_F(AnalyticsTriggersTest, ALinkThatArrivesBeforeAnyoneListensIsReportedOnceTheFacadeExists) {
    // Sent before the referral component is added, so the platform service has to hold the link
    // until a listener registers.
    World().Service<engine::Platform>().ReceiveLink("vantorflick://invite?from=a1&c=2");
    auto& referral = Add<FirebaseReferral>("Referral");
    auto& call = Add<CallVFTAnalytics>("Calls");
    referral.onDinalmicLinkReceived.Add([&] { call.EventReferral(); });
    Step(3);  // the link is handed over; the report waits for the facade
    EXPECT_EQ(FirebaseReferral::lastURL, "vantorflick://invite?from=a1&c=2");
    EXPECT_TRUE(Events("referralFirst").empty());
    StartFacade();
    Step(2);
    ASSERT_EQ(Events("referralFirst").size(), 1u);
    EXPECT_EQ(Param(Events("referralFirst").front(), "from")["value"], "a1");
    // The first referral has been reported by now, so this one must go out under the other name.
    World().Service<engine::Platform>().ReceiveLink("vantorflick://invite?from=b2");
    Step(2);
    EXPECT_EQ(Events("referralOther").size(), 1u);
}

/// An app-events service that covers the game once it has started.
class CoveringAppEvents : public JsonLinesAnalytics {
public:
    using JsonLinesAnalytics::JsonLinesAnalytics;
    void Initialize(std::function<void()> onInitialized, std::function<void(bool)> onHideGame) override {
        // Copied before the original is moved on to the base class; in the reverse order this
        // would read a moved-from function.
        hide = onHideGame;
        JsonLinesAnalytics::Initialize(std::move(onInitialized), std::move(onHideGame));
    }
    // Kept so that a test can play the service: false stops the game and true lets it go on.
    std::function<void(bool)> hide;
};

TEST_F(AnalyticsTriggersTest, WhileTheAppEventsServiceCoversTheGameItHoldsStillAndThenGoesOnAtItsOwnPace) {
    // Put in place before FacebookAnalyticsInit is added, because that component hands its hide
    // callback to the service it finds.
    auto& service = World().SetService<AnalyticsServices>(std::make_unique<CoveringAppEvents>(World()));
    // A pace other than 1 shows that the earlier value comes back and not just normal speed.
    World().GetTime().SetTimeScale(0.5);
    Add<FacebookAnalyticsInit>("AppEvents");
    auto& covering = static_cast<CoveringAppEvents&>(service);
    // Calling an empty std::function would throw, so the test ends here if no callback was handed
    // over.
    ASSERT_TRUE(covering.hide);
    covering.hide(false);
    EXPECT_EQ(World().GetTime().TimeScale(), 0.0);
    // The time scale is 0 by now. If this second call stored it as the pace to return to, 0.5
    // would be lost and the game would stay still.
    covering.hide(false);  // told twice
    covering.hide(true);
    EXPECT_EQ(World().GetTime().TimeScale(), 0.5);
}

TEST(PlatformLinksTest, HeldLinksGoToTheFirstListenerAndOnlyAFewAreHeld) {
    // This test has no fixture, so it clears the static state and builds a runtime itself.
    engine::StaticState::ResetAll();
    engine::HeadlessRuntime runtime;
    auto& platform = runtime.GetWorld().Service<engine::Platform>();
    for (int i = 0; i < 20; ++i) platform.ReceiveLink("link" + std::to_string(i));
    std::vector<std::string> first, second;
    auto listener = platform.ListenForLinks([&](const std::string& url) { first.push_back(url); });
    auto later = platform.ListenForLinks([&](const std::string& url) { second.push_back(url); });
    // 20 links are more than are held. With "link0" at the front, the earliest are kept and the
    // late ones dropped.
    EXPECT_EQ(first.size(), engine::Platform::MaxHeldLinks);
    EXPECT_EQ(first.front(), "link0");
    // Held links are handed over once, to the first listener; a link that arrives afterwards goes
    // to both.
    EXPECT_TRUE(second.empty());
    platform.ReceiveLink("now");
    EXPECT_EQ(first.back(), "now");
    EXPECT_EQ(second.back(), "now");
}

}  // namespace
}  // namespace analytics_test
