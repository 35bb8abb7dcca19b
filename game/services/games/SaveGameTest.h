#pragma once

#include "engine/core/Component.h"

/// For test builds only, never in the shipped scenes: erases the whole saved game before its first
/// frame when `clearSaveGame` is set.
class SaveGameTest : public engine::Component {
public:
    bool clearSaveGame = false;

protected:
    void OnStart() override;
};
