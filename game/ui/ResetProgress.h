#pragma once

#include <string>
#include <vector>

#include "engine/core/EventList.h"
#include "game/inventory/ResetSaveGamePrefs.h"

/// The settings' "reset progress": erases the saved game (levels, items, timers, challenges) but
/// keeps the player's settings (language, text size, sound), then tells every item counter on
/// screen, puts the game back in the normal mode and runs `onReset`, so the next game starts
/// from level 1 with what a new player has.
class ResetProgress : public ResetSaveGamePrefs {
public:
    engine::EventList<> onReset;

    void ResetPrefs() override;

    /// The saved-game keys that are settings rather than progress.
    static const std::vector<std::string>& SettingKeys();

protected:
    /// Erases the saved game but the settings.
    void EraseProgress();
    /// Tells every item counter on screen and puts the game back in the normal mode.
    void TellProgressChanged();
};
