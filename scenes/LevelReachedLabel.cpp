/*
 * Rebuilds the text from the current level and language when enabled, and again on each language
 * change until disabled. The listener captures this object, so OnDisable drops it.
 */
#include "scenes/LevelReachedLabel.h"

#include <algorithm>
#include <string>

#include "game/core/VFTGameManager.h"
#include "game/localisation/ORBTranslation.h"

namespace scenes {

void LevelReachedLabel::OnEnable() {
    languageChanged_ = ORBTranslation::Instance().onLanguageChanged.Listen([this] { Refresh(); });
    Refresh();
}

void LevelReachedLabel::OnDisable() { languageChanged_.Reset(); }

void LevelReachedLabel::Refresh() {
    if (!label) return;
    const int level = std::max(VFTGameManager::ActualLevel(true), 1);
    // Without a translation the key itself is shown, as in "LEVEL 1".
    const auto word = ORBTranslation::Instance().Translate("LEVEL");
    label->SetText(word.value_or("LEVEL") + " " + std::to_string(level));
}

}  // namespace scenes
