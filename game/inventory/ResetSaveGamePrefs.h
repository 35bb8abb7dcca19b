#pragma once

#include "engine/core/Component.h"

/// Erases the whole saved game: progress, items, timers and settings.
class ResetSaveGamePrefs : public engine::Component {
public:
    virtual void ResetPrefs();
};
