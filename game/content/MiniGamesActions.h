#pragma once

#include <span>
#include <string_view>

#include "game/content/ContentTable.h"
#include "game/content/MiniGamesActionsData.h"

/// The minigame table. The endless and child modes start the minigames "MinigameGifRamdom",
/// "Minigame4ObjRandom", "MinigamePixelRandom" and "MinigameColorRandom", so the shipped table
/// holds rows with these IDs.
class MiniGamesActions : public ContentTable<MiniGamesActions, MiniGamesActionsData> {
public:
    static constexpr std::string_view TableName = "MiniGamesActions";
    static std::span<const ContentColumn<MiniGamesActionsData>> Columns();

    /// The first row whose non-empty `actionid` equals `miniGameID`; none otherwise (an empty ID
    /// never matches).
    const MiniGamesActionsData* FindMiniGameByID(std::string_view miniGameID) const;
};
