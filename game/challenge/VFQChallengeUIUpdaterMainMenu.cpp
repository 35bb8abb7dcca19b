/*
 * Updates the main menu's challenge button from a row: the unlock level, the star fill and the
 * background's alpha. The alpha follows the timer's object and not the row, so it can also be
 * updated alone.
 */
#include "game/challenge/VFQChallengeUIUpdaterMainMenu.h"

#include "game/challenge/VFQChallengeUIInfo.h"
#include "game/localisation/ORBTranslation.h"

namespace Challenge {

void VFQChallengeUIUpdaterMainMenu::UpdateMainMenuUI(const ChallengeRow& row) {
    if (minLevel && minLevel->Owner().ActiveSelf()) {
        const std::string key(LOCKED_UNTIL_LEVEL);
        // A key without a translation is shown as it stands, followed by the level.
        minLevel->SetText(ORBTranslation::Instance().Translate(key).value_or(key) + " " +
                          std::to_string(row.minLevelToActivate));
    }
    if (stars) stars->SetFillAmount(VFQChallengeUIInfo::StarsFill(row));
    UpdateBackgroundAlpha();
}

void VFQChallengeUIUpdaterMainMenu::UpdateBackgroundAlpha() {
    if (!backgroundChallengeButton) return;
    engine::Color color = backgroundChallengeButton->GetColor();
    color.a = timerTimeLeft && timerTimeLeft->Owner().ActiveSelf() ? 1.0f : 0.5f;
    backgroundChallengeButton->SetColor(color);
}

}  // namespace Challenge
