#include "game/content/Films.h"

#include <array>

namespace {
using Row = FilmsData;
/// The audiences a film can have; any other value is reported and read as absent.
constexpr std::array<std::string_view, 3> Audiences{"Child", "Adult", "All"};
const std::array<ContentColumn<Row>, 9> ColumnList{{
    {"filmid", &Row::filmid},
    {"objects", &Row::objects},
    {"genre", &Row::genre},
    {"subgenre", &Row::subgenre},
    {"en", &Row::en},
    {"es", &Row::es},
    {"objetoporhacer", &Row::objetoporhacer},
    {"childmode", &Row::childmode, Audiences},
    {"showtype", &Row::showtype},
}};
}  // namespace

std::span<const ContentColumn<FilmsData>> Films::Columns() { return ColumnList; }

const FilmsData* Films::GetFilmData(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= dataArray.size()) return nullptr;
    return &dataArray[index];
}

const FilmsData* Films::FindFilmByFilmLevelsData(const FilmLevelsData& filmLevelData) const {
    return FindLast(&FilmsData::filmid, filmLevelData.filmid);
}
