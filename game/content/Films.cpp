/*
 * Defines the film table's columns and finds films by row index or by a level's film ID.
 */
#include "game/content/Films.h"

namespace {
VF_CONTENT_COLUMNS(FilmsData, VF_FILMS_FIELDS);
}  // namespace

std::span<const ContentColumn<FilmsData>> Films::Columns() { return ColumnList; }

const FilmsData* Films::GetFilmData(int index) const {
    // Indexes start at 0: with 3 rows, index 3 gives null, without logging.
    if (index < 0 || static_cast<std::size_t>(index) >= dataArray.size()) return nullptr;
    return &dataArray[index];
}

const FilmsData* Films::FindFilmByFilmLevelsData(const FilmLevelsData& filmLevelData) const {
    return FindLast(&FilmsData::filmid, filmLevelData.filmid);
}
