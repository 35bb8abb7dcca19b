/*
 * Builds the minigame table's column list and finds a row by scanning in table order, so an
 * earlier row hides later duplicates of its ID.
 */
#include "game/content/MiniGamesActions.h"

namespace {
VF_CONTENT_COLUMNS(MiniGamesActionsData, VF_MINI_GAMES_ACTIONS_FIELDS);
}  // namespace

std::span<const ContentColumn<MiniGamesActionsData>> MiniGamesActions::Columns() { return ColumnList; }

const MiniGamesActionsData* MiniGamesActions::FindMiniGameByID(std::string_view miniGameID) const {
    for (const auto& row : dataArray) {
        if (!row.actionid.empty() && row.actionid == miniGameID) return &row;
    }
    return nullptr;
}
