#pragma once

#include "game/challenge/ChallengeRow.h"

namespace Challenge {

/// What shows the current challenge on the main menu, as the catalogue sees it: told the row
/// each time the panel's face and timers are set, and when the face changes.
class ChallengeMenuUpdater {
public:
    virtual ~ChallengeMenuUpdater() = default;
    virtual void UpdateMainMenuUI(const ChallengeRow& row) = 0;
    virtual void UpdateBackgroundAlpha() = 0;
};

}  // namespace Challenge
