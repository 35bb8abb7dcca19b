/*
 * Chooses the popup's wording and its button each time it is enabled, from whether an endless run
 * has just ended.
 */
#include "scenes/NoMoreLivesPanel.h"

#include <string>

#include "game/localisation/ORBTranslation.h"
#include "game/rewards/VFQFillWithRandomValueText.h"

namespace scenes {

namespace {

std::string Filled(const char* key, int value) {
    const std::string pattern = ORBTranslation::Instance().Translate(key).value_or(key);
    return VFQFillWithRandomValueText::FillPlaceholder(pattern, std::to_string(value));
}

}  // namespace

void NoMoreLivesPanel::OnEnable() {
    // Without a game manager this is false, so the popup falls back to the no-lives wording and
    // the store.
    const bool runOver = gameManager && gameManager->EndlessRunOver();
    if (storeButton) storeButton->SetActive(!runOver);
    if (anotherRunButton) anotherRunButton->SetActive(runOver);
    if (title) title->SetTranslationKey(runOver ? RUN_OVER_TITLE : "NO_MORE_LIVES_TITLE");
    if (!text) return;
    if (!runOver) {
        text->SetTranslationKey("NO_MORE_LIVES_TEXT");
        return;
    }
    text->SetTranslationKey(RUN_OVER_SCORE);
    // Replaces the raw pattern of the key just set, so it must come second. Level 7 with a best of
    // 12 gives two lines, one filled with 7 and the other with 12.
    text->TranslatedText(Filled(RUN_OVER_SCORE, VFTGameManager::ActualLevel()) + "\n" +
                         Filled(RUN_OVER_BEST, VFTGameManager::BestEndlessScore()));
}

}  // namespace scenes
