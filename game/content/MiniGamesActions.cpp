#include "game/content/MiniGamesActions.h"

#include <array>

namespace {
using Row = MiniGamesActionsData;
const std::array<ContentColumn<Row>, 11> ColumnList{{
    {"actionid", &Row::actionid},
    {"minigame", &Row::minigame},
    {"difficulty", &Row::difficulty},
    {"film1", &Row::film1},
    {"film2", &Row::film2},
    {"film3", &Row::film3},
    {"film4", &Row::film4},
    {"film5", &Row::film5},
    {"film6", &Row::film6},
    {"film7", &Row::film7},
    {"film8", &Row::film8},
}};
}  // namespace

std::span<const ContentColumn<MiniGamesActionsData>> MiniGamesActions::Columns() { return ColumnList; }

const MiniGamesActionsData* MiniGamesActions::FindMiniGameByID(std::string_view miniGameID) const {
    for (const auto& row : dataArray) {
        if (!row.actionid.empty() && row.actionid == miniGameID) return &row;
    }
    return nullptr;
}
