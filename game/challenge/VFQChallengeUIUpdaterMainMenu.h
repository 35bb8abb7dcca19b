#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeMenuUpdater.h"
#include "game/rewards/UITimer.h"

namespace Challenge {

/// The main menu's challenge button: the level that unlocks it, its difficulty in stars, and a
/// background that is solid while the challenge is open and half seen otherwise.
class VFQChallengeUIUpdaterMainMenu : public engine::Component, public ChallengeMenuUpdater {
public:
    static constexpr std::string_view LOCKED_UNTIL_LEVEL = "LOCKED_UNTIL_LEVEL";

    engine::Handle<engine::Image> stars;
    engine::Handle<engine::Text> minLevel;
    engine::Handle<UITimer> timerTimeLeft;
    engine::Handle<UITimer> timerWaitForNextChallenge;
    engine::Handle<engine::Image> backgroundChallengeButton;

    void UpdateMainMenuUI(const ChallengeRow& row) override;
    void UpdateBackgroundAlpha() override;
};

}  // namespace Challenge
