#include "game/content/FilmLevels.h"

#include <array>

namespace {
using Row = FilmLevelsData;
const std::array<ContentColumn<Row>, 20> ColumnList{{
    {"filmid", &Row::filmid},
    {"objectimageid", &Row::objectimageid},
    {"coloringadapted", &Row::coloringadapted},
    {"imagestatus", &Row::imagestatus},
    {"objectdesc", &Row::objectdesc},
    {"challenge1", &Row::challenge1},
    {"challenge2", &Row::challenge2},
    {"objectimageurl", &Row::objectimageurl},
    {"film2", &Row::film2},
    {"film3", &Row::film3},
    {"film4", &Row::film4},
    {"difficulty", &Row::difficulty},
    {"difficultydata", &Row::difficultydata},
    {"actioninit", &Row::actioninit},
    {"actionwin", &Row::actionwin},
    {"actionfail", &Row::actionfail},
    {"actionfail2", &Row::actionfail2},
    {"actionfail3", &Row::actionfail3},
    {"timeforaction", &Row::timeforaction},
    {"timedaction", &Row::timedaction},
}};
}  // namespace

std::span<const ContentColumn<FilmLevelsData>> FilmLevels::Columns() { return ColumnList; }

const FilmLevelsData* FilmLevels::GetLevelData(int level) const {
    if (level >= 1 && static_cast<std::size_t>(level) <= dataArray.size()) return &dataArray[level - 1];
    engine::Log::Error("We couldn't get this level, ¿are you at the end of the game?");
    return nullptr;
}

int FilmLevels::CountPlayableLevels() const {
    for (std::size_t i = 0; i < dataArray.size(); ++i) {
        if (dataArray[i].filmid == "Title") return static_cast<int>(i + 1);
    }
    return static_cast<int>(dataArray.size());
}

const FilmLevelsData* FilmLevels::FindByObjectID(std::string_view objectID) const {
    return FindLast(&FilmLevelsData::objectimageid, objectID);
}
