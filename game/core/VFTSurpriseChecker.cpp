#include "game/core/VFTSurpriseChecker.h"

#include "engine/core/Log.h"
#include "game/core/VFTGameManager.h"

void VFTSurpriseChecker::UpdateSlider() {
    const float fraction = CheckSurprisePerone();
    if (slider) slider->SetValue(fraction);
}

float VFTSurpriseChecker::CheckSurprisePerone() {
    if (!gameManager) {
        engine::Log::Error(Name() + " has no gameManager");
        return 0.0f;
    }
    if (surpriseDistance_ <= 0) {
        nextSurpriseLevel_ = gameManager->NextSurpriseLevel();
        surpriseDistance_ = gameManager->DistanceBetweenSurprises();
        onStartCheck.Invoke();
    }
    const int level = VFTGameManager::ActualLevel();
    actualLevel_ = level;
    const auto distance = static_cast<float>(surpriseDistance_);
    const auto next = static_cast<float>(nextSurpriseLevel_);
    if (level == nextSurpriseLevel_) {
        surpriseDistance_ = -1;
        onCompletion.Invoke();
    }
    // With no prize ahead, or a stretch measured on a prize level (after a restart there, or in an
    // empty challenge), there is nothing to measure: the bar stays empty rather than showing a
    // made-up or divided-by-zero fraction.
    if (nextSurpriseLevel_ < 0 || distance == 0.0f) return 0.0f;
    return (distance - (next - static_cast<float>(level))) / distance;
}
