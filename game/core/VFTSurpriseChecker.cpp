#include "game/core/VFTSurpriseChecker.h"

#include <algorithm>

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
    const GameMode mode = VFTGameManager::GetGameMode();
    // A stretch belongs to the mode it was measured in: back from an endless run, the normal
    // stretch is measured again rather than left at the run's.
    if (surpriseDistance_ <= 0 || mode != measuredMode_) Measure(mode);
    const int level = VFTGameManager::ActualLevel();
    actualLevel_ = level;
    const auto distance = static_cast<float>(surpriseDistance_);
    const auto next = static_cast<float>(nextSurpriseLevel_);
    if (level == nextSurpriseLevel_) {
        surpriseDistance_ = -1;
        onCompletion.Invoke();
        return 1.0f;
    }
    // With no prize ahead, or an empty challenge, there is nothing to measure: the bar stays empty
    // rather than showing a made-up or divided-by-zero fraction.
    if (nextSurpriseLevel_ < 0 || distance == 0.0f) return 0.0f;
    return (distance - (next - static_cast<float>(level))) / distance;
}

void VFTSurpriseChecker::Measure(GameMode mode) {
    measuredMode_ = mode;
    if (mode == GameMode::NormalMode) {
        // The stretch runs from the level after the last prize to the next prize, wherever the
        // player stands in it: a game started again half way shows the bar half full, and one
        // started on a prize level shows it full.
        const int level = VFTGameManager::ActualLevel();
        const int start = gameManager->PreviousSurpriseLevel() + 1;
        nextSurpriseLevel_ = gameManager->IsSurpriseLevel(level) ? level : gameManager->NextSurpriseLevel();
        surpriseDistance_ = nextSurpriseLevel_ < 0 ? gameManager->DistanceBetweenSurprises()
                                                   : nextSurpriseLevel_ - std::min(start, level);
    } else {
        nextSurpriseLevel_ = gameManager->NextSurpriseLevel();
        surpriseDistance_ = gameManager->DistanceBetweenSurprises();
    }
    onStartCheck.Invoke();
}
