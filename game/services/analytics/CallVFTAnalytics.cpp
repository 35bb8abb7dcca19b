/*
 * Forwards scene events to the analytics facade, one method per event. The methods go through
 * Report, which looks the facade up at the call and drops the event when there is none.
 * EventReferral is the exception: it starts a routine that waits for the facade, so an early link
 * is still reported.
 */
#include "game/services/analytics/CallVFTAnalytics.h"

#include "engine/time/Routine.h"
#include "game/services/analytics/FirebaseReferral.h"
#include "game/services/analytics/VFTAnalytics.h"

namespace {

/// Calls `event` on the facade when there is one.
template <typename Event>
void Report(Event event) {
    if (VFTAnalytics* facade = VFTAnalytics::Instance()) event(*facade);
}

}  // namespace

void CallVFTAnalytics::OneTimeOffer() {
    // Calling an unset std::function throws, so an unset source gives an empty id instead.
    const std::string id = actualOfferID ? actualOfferID() : std::string();
    // The id can be captured by reference because Report runs the lambda before it returns.
    Report([&](VFTAnalytics& a) { a.EventOneTimeOffer(id); });
}
void CallVFTAnalytics::EventStartShareWelcome() {
    Report([](VFTAnalytics& a) { a.EventStartShareWelcome(); });
}
void CallVFTAnalytics::EventStartShareHelp() {
    Report([](VFTAnalytics& a) { a.EventStartShareHelp(); });
}
void CallVFTAnalytics::EventSpinRoulette() {
    Report([](VFTAnalytics& a) { a.EventSpinRoulette(); });
}
void CallVFTAnalytics::EventShowChallengeInfo() {
    Report([](VFTAnalytics& a) { a.EventShowChallengeInfo(); });
}
void CallVFTAnalytics::EventStartChallenge() {
    Report([](VFTAnalytics& a) { a.EventStartChallenge(); });
}
void CallVFTAnalytics::EventChallengeComplete() {
    Report([](VFTAnalytics& a) { a.EventChallengeComplete(); });
}
void CallVFTAnalytics::EventChallengeOpenPrize() {
    Report([](VFTAnalytics& a) { a.EventChallengeOpenPrize(); });
}
void CallVFTAnalytics::EventChallengeLoseShowed() {
    Report([](VFTAnalytics& a) { a.EventChallengeLoseShowed(); });
}
void CallVFTAnalytics::EventChallengeLose() {
    Report([](VFTAnalytics& a) { a.EventChallengeLose(); });
}
void CallVFTAnalytics::EventGoogleGamesSliderPushed() {
    Report([](VFTAnalytics& a) { a.EventGoogleGamesSliderPushed(); });
}
void CallVFTAnalytics::EventGoogleGamesTopPhotoPushed() {
    const bool signedIn = isAuthenticated && isAuthenticated();
    Report([&](VFTAnalytics& a) { a.EventGoogleGamesTopPhotoPushed(signedIn); });
}

void CallVFTAnalytics::EventReferral() {
    // The link is a by-value parameter, so the routine's own frame keeps it. A capture would not
    // do, as the lambda object is gone after this statement while the routine may still wait. A
    // later link does not change this one.
    StartRoutine([](std::string url) -> engine::Routine {
        while (!VFTAnalytics::Instance()) co_await engine::WaitForEndOfFrame();
        VFTAnalytics::Instance()->EventReferral(url);
    }(FirebaseReferral::lastURL));
}
