/*
 * Polls the download manager each frame and redraws the bar and its label only when the whole
 * percentage changes.
 */
#include "scenes/BundleDownloadBar.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "game/localisation/ORBTranslation.h"
#include "game/rewards/VFQFillWithRandomValueText.h"
#include "game/services/remote/AssetBundleDownloadManager.h"

namespace scenes {

void BundleDownloadBar::OnEnable() {
    // No download gives -1 and a running one 0 or more, so -2 forces one Show on enabling, which
    // hides an idle bar.
    shownPercent_ = -2;
    OnUpdate();
}

void BundleDownloadBar::OnUpdate() {
    const auto* manager = Generic::Remote::AssetBundleDownloadManager::Instance();
    const auto progress = manager ? manager->DownloadProgress() : std::nullopt;
    // Rounds down, so 0.999 shows 99 and 100 waits for the full download.
    const int percent = progress ? static_cast<int>(std::floor(*progress * 100.0f)) : -1;
    if (percent != shownPercent_) Show(percent);
}

void BundleDownloadBar::Show(int percent) {
    shownPercent_ = percent;
    if (bar) bar->SetActive(percent >= 0);
    if (percent < 0) return;
    if (fill) {
        const auto size = fill->SizeDelta();
        fill->SetSizeDelta({fullWidth * static_cast<float>(percent) / 100.0f, size.y});
    }
    if (label) {
        const auto pattern = ORBTranslation::Instance().Translate(DOWNLOADING_LEVELS);
        label->SetText(
            VFQFillWithRandomValueText::FillPlaceholder(pattern.value_or(DOWNLOADING_LEVELS), std::to_string(percent)));
    }
}

}  // namespace scenes
