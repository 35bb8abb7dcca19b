#pragma once

#include <span>
#include <string_view>

#include "game/content/ContentTable.h"
#include "game/content/FilmLevelsData.h"

/// The level table: row N - 1 is level N of the normal sequence.
class FilmLevels : public ContentTable<FilmLevels, FilmLevelsData> {
public:
    static constexpr std::string_view TableName = "FilmLevels";
    static std::span<const ContentColumn<FilmLevelsData>> Columns();

    /// Row `level` - 1 for 1 <= `level` <= the row count; otherwise none, and the error
    /// "We couldn't get this level, ¿are you at the end of the game?".
    const FilmLevelsData* GetLevelData(int level) const;
    /// Rows from the first up to and including the first whose `filmid` is "Title" (all rows when
    /// none is): the number of playable levels.
    int CountPlayableLevels() const;
    /// The last row whose non-empty `objectimageid` equals `objectID`; none if no row has it.
    const FilmLevelsData* FindByObjectID(std::string_view objectID) const;
};
