#pragma once

#include "engine/core/Component.h"

class ORBPackageable;

/// The achievement triggers and score posting that scene events call.
class VFQGoogleGameServicesFinder : public engine::Component {
public:
    ORBPackageable* glasses = nullptr;
    ORBPackageable* stars = nullptr;
    /// The honest-truth achievement waits this long after its event.
    static constexpr double HonestTruthDelay = 1.5;

    void HonestTruth();
    void SpinThatWheel();
    void Continue();
    void TheEnd();
    void Popular();
    /// With the glasses held now.
    void Cinema3D();
    /// With the stars held now.
    void WalkOfFame();
    /// The current level as the score.
    void PostScore();
    void AddScore(int scoreToAdd);
    /// A stored quantity as a whole number: truncated, held within the int range, NaN as 0.
    static int WholeQuantity(float quantity);
};
