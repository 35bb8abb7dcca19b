/*
 * Fills the screen of a won challenge and prepares its present. Refresh picks the row, chooses the
 * free or the video button and stores the icon counts in openPresent. OpenPresent then starts the
 * icons, so Refresh has to run first for the counts to match the row.
 */
#include "game/challenge/VFQChallengeUIPrize.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/challenge/ChallengeRowInPlay.h"
#include "game/challenge/VFQChallenge.h"
#include "game/challenge/VFQChallengeUIInfo.h"

namespace Challenge {

std::array<int, VFQChallengeOpenPresent::KINDS> VFQChallengeUIPrize::PresentQuantities(const ChallengeRow& row) {
    // The sign of percentajeChest only matters to the video choice in Refresh; -50 is a share of
    // 50 % here.
    const double share = std::clamp(std::fabs(static_cast<double>(row.percentajeChest)), 0.0, 100.0);
    const int prizes[VFQChallengeOpenPresent::KINDS] = {row.hearts, row.stars, row.share, row.glasses};
    std::array<int, VFQChallengeOpenPresent::KINDS> quantities{};
    int left = VFQChallengeOpenPresent::MAX_ICONS;
    for (std::size_t kind = 0; kind < quantities.size(); ++kind) {
        const double icons = std::trunc(share * std::abs(static_cast<double>(prizes[kind])) / 100.0);
        // Earlier kinds take their icons first. With a share of 50 and prizes 3, 2, 1 and 60 the
        // counts are 1, 1, 0 and 22: the last would be 30, but only 22 of the 24 are left.
        quantities[kind] = static_cast<int>(std::min(icons, static_cast<double>(left)));
        left -= quantities[kind];
    }
    return quantities;
}

const ChallengeRow* VFQChallengeUIPrize::WonChallenge() const {
    if (gameManager) {
        if (const auto* played = dynamic_cast<const ChallengeRowInPlay*>(gameManager->actualChallengeRow.get()))
            return &played->Row();
    }
    VFQChallenge* panel = VFQChallenge::FindWithChallenge(GetWorld(), true);
    return panel ? &*panel->ActualChallenge() : nullptr;
}

void VFQChallengeUIPrize::Refresh() {
    const ChallengeRow* row = WonChallenge();
    if (!row) return;
    // OpenPresent hides these buttons, so they are shown again for the next present.
    if (monetizeObjects) monetizeObjects->SetActive(true);
    VFQChallengeUIInfo::ShowDifficulty(*row, stars.Get(), difficulty.Get());
    // Without rewarded videos a present meant to open after one opens for free.
    const bool video = row->percentajeChest < 0 && videosAvailable;
    if (openFree) openFree->SetActive(!video);
    if (showAd) showAd->SetActive(video);
    if (openPresent) openPresent->quantity = PresentQuantities(*row);
    VFQChallengeUIInfo::ShowPrizes(*row, prizeHeart.Get(), prizeGlasses.Get(), prizeShare.Get(), prizeStar.Get());
}

void VFQChallengeUIPrize::OpenPresent() {
    if (openPresent) openPresent->ShowTemplates();
    if (monetizeObjects) monetizeObjects->SetActive(false);
}

void VFQChallengeUIPrize::OnBackgroundPushed() {
    if (gameManager) gameManager->LoseChallengeResetVariables();
}

}  // namespace Challenge
