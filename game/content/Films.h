#pragma once

#include <span>
#include <string_view>

#include "game/content/ContentTable.h"
#include "game/content/FilmLevelsData.h"
#include "game/content/FilmsData.h"

/// The film table: every film's ID, classification and titles.
class Films : public ContentTable<Films, FilmsData> {
public:
    static constexpr std::string_view TableName = "Films";
    static std::span<const ContentColumn<FilmsData>> Columns();

    /// The row at `index`; none outside the table.
    const FilmsData* GetFilmData(int index) const;
    /// The film of a level: the last row whose non-empty `filmid` equals the level's `filmid`.
    const FilmsData* FindFilmByFilmLevelsData(const FilmLevelsData& filmLevelData) const;
};
