#pragma once

#include "engine/core/Component.h"

/// The no-more-lives popup's share button.
class CallVFTAnalyticsShareNoMoreLives : public engine::Component {
public:
    void Share();
};
