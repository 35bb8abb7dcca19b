#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

/// Reports the facade's named events from the scenes' event lists and buttons, one operation per
/// event. With no facade the operations do nothing.
class CallVFTAnalytics : public engine::Component {
public:
    /// The offer on show, for OneTimeOffer (empty before any offer showed).
    std::function<std::string()> actualOfferID;
    /// Whether the games service is signed in, for EventGoogleGamesTopPhotoPushed (false unset).
    std::function<bool()> isAuthenticated;

    void OneTimeOffer();
    void EventStartShareWelcome();
    void EventStartShareHelp();
    void EventSpinRoulette();
    void EventShowChallengeInfo();
    void EventStartChallenge();
    void EventChallengeComplete();
    void EventChallengeOpenPrize();
    void EventChallengeLoseShowed();
    void EventChallengeLose();
    void EventGoogleGamesSliderPushed();
    void EventGoogleGamesTopPhotoPushed();
    /// Reports the last link received, as soon as the facade exists (a link can come first).
    void EventReferral();
};
