/*
 * Defines the level table's columns, finds rows by level number or object ID, and counts the
 * playable levels.
 */
#include "game/content/FilmLevels.h"

namespace {
VF_CONTENT_COLUMNS(FilmLevelsData, VF_FILM_LEVELS_FIELDS);
}  // namespace

std::span<const ContentColumn<FilmLevelsData>> FilmLevels::Columns() { return ColumnList; }

const FilmLevelsData* FilmLevels::GetLevelData(int level) const {
    // Levels count from 1: with 50 rows, level 50 is index 49, while 0 and 51 give null.
    if (level >= 1 && static_cast<std::size_t>(level) <= dataArray.size()) return &dataArray[level - 1];
    engine::Log::Error("We couldn't get this level, ¿are you at the end of the game?");
    return nullptr;
}

int FilmLevels::CountPlayableLevels() const {
    for (std::size_t i = 0; i < dataArray.size(); ++i) {
        // The matching row counts too: a match at index 9 gives 10.
        if (dataArray[i].filmid == "Title") return static_cast<int>(i + 1);
    }
    return static_cast<int>(dataArray.size());
}

const FilmLevelsData* FilmLevels::FindByObjectID(std::string_view objectID) const {
    return FindLast(&FilmLevelsData::objectimageid, objectID);
}
