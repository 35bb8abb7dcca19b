/*
 * Fills the challenge information screen from the panel's current row, and holds the static rules
 * for difficulty, title and prizes that the lose, prize and main menu screens call too. Refresh
 * finds the panel, hands its row to those helpers, then switches the picture and the start
 * buttons. Widgets whose handles are unset are skipped.
 */
#include "game/challenge/VFQChallengeUIInfo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/core/VFTFillLevelInfo.h"

namespace Challenge {

namespace {

void ShowPrize(engine::Text* label, int amount) {
    if (!label) return;
    if (engine::SceneObject* parent = label->Owner().Parent()) parent->SetActive(amount > 0);
    // For 0 or less the old text stays in the label, as its parent has just been hidden.
    if (amount > 0) label->SetText(std::to_string(amount));
}

}  // namespace

int VFQChallengeUIInfo::DifficultAverage(float min, float max) {
    // In double: the limits may be the widest floats an unparsed field gives.
    const double average = (static_cast<double>(min) + static_cast<double>(max)) * 0.5;
    // In the default rounding mode halves go to even: limits 1 and 2 average 1.5 and give 2,
    // limits 0 and 1 average 0.5 and give 0. Clamping first keeps the level within the indexes of
    // difficultyTranslationKey.
    const double level = std::nearbyint(std::clamp(average, 0.0, static_cast<double>(DIFFICULTY_HARD)));
    return static_cast<int>(level);
}

float VFQChallengeUIInfo::StarsFill(const ChallengeRow& row) {
    // Levels 0, 1 and 2 fill 0.33, about 0.66 and about 1 of the image.
    return static_cast<float>(DifficultAverage(row.difficultMin, row.difficultMax)) / 3.0f + 0.33f;
}

std::string VFQChallengeUIInfo::TitleKey(const ChallengeRow& row) {
    return row.title.empty() ? std::string(TRANSLATION_KEY_CHALLENGE) : row.title;
}

void VFQChallengeUIInfo::ShowDifficulty(const ChallengeRow& row, engine::Image* stars, ORBUITranslatedText* label) {
    if (stars) stars->SetFillAmount(StarsFill(row));
    const int level = DifficultAverage(row.difficultMin, row.difficultMax);
    if (label) label->SetTranslationKey(std::string(difficultyTranslationKey[static_cast<std::size_t>(level)]));
}

void VFQChallengeUIInfo::ShowPrizes(const ChallengeRow& row, engine::Text* hearts, engine::Text* glasses,
                                    engine::Text* share, engine::Text* stars) {
    ShowPrize(hearts, row.hearts);
    ShowPrize(glasses, row.glasses);
    ShowPrize(share, row.share);
    ShowPrize(stars, row.stars);
}

void VFQChallengeUIInfo::Refresh() {
    VFQChallenge* panel = challenge ? challenge.Get() : VFQChallenge::FindWithChallenge(GetWorld(), false);
    // A panel taken from the handle may have no current challenge; the screen then keeps what it
    // showed.
    if (!panel || !panel->ActualChallenge()) return;
    const ChallengeRow& row = *panel->ActualChallenge();
    ShowDifficulty(row, stars.Get(), difficulty.Get());
    if (title) title->SetTranslationKey(TitleKey(row));
    auto picture = row.icon.empty() ? nullptr : VFTFillLevelInfo::GetImageFilmByObjectImageID(row.icon);
    if (icon) {
        if (picture) icon->SetSprite(picture);
        icon->Owner().SetActive(picture != nullptr);
    }
    if (iconFallback) iconFallback->SetActive(picture == nullptr);
    if (playParent) playParent->SetActive(row.CanPlay());
    const bool video = StartsWithVideo(row.monetization);
    // Without rewarded videos a challenge that needs one offers no way to start.
    if (playFree) playFree->SetActive(!video);
    if (showAd) showAd->SetActive(video && videosAvailable);
    ShowPrizes(row, prizeHeart.Get(), prizeGlasses.Get(), prizeShare.Get(), prizeStar.Get());
}

}  // namespace Challenge
