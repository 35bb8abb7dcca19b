#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/ui/Slider.h"
#include "game/core/GameMode.h"

class VFTGameManager;

/// The surprise progress bar: how far the player has come through the stretch of levels that ends
/// at the next prize level. A stretch is measured when the bar starts, after each completion,
/// after a challenge starts and whenever the mode has changed since it was measured.
class VFTSurpriseChecker : public engine::Component {
public:
    engine::Handle<VFTGameManager> gameManager;
    engine::Handle<engine::Slider> slider;
    /// A new stretch has been measured.
    engine::EventList<> onStartCheck;
    /// The prize level of the stretch is on screen.
    engine::EventList<> onCompletion;

    /// Shows the current fraction on the slider (the level screen calls it after each fill).
    void UpdateSlider();
    /// The fraction of the stretch done: 0 on its first level, 1 on its prize level (wherever the
    /// bar was first measured); 0 with no prize ahead. In a challenge, the level over the number of levels; in the endless and child
    /// modes about 0 (-0.0001 on the level it was measured, then 0.0001 more each level).
    float CheckSurprisePerone();
    /// Measures a new stretch at the next check (a challenge has started).
    void ResetChallenge() { surpriseDistance_ = -1; }

    int NextSurpriseLevel() const { return nextSurpriseLevel_; }
    int SurpriseDistance() const { return surpriseDistance_; }
    /// The level seen by the last check.
    int ActualLevel() const { return actualLevel_; }

private:
    void Measure(GameMode mode);

    GameMode measuredMode_ = GameMode::NormalMode;
    int nextSurpriseLevel_ = 0;
    int surpriseDistance_ = -1;
    int actualLevel_ = 0;
};
