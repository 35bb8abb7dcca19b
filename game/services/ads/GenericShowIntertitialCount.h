#pragma once

#include "engine/core/Component.h"

/// An interstitial every few calls: with N = showAdPerLevel, never for N < 0, on every call for
/// N = 0, otherwise on call N + 1 and then on every N-th call after it.
class GenericShowIntertitialCount : public engine::Component {
public:
    int showAdPerLevel = -1;
    int showIntertitialActualCount = 0;

    /// True when this call requested an interstitial.
    bool ShowIntertitialIfCount();
};
