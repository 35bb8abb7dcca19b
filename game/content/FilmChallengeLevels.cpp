#include "game/content/FilmChallengeLevels.h"

#include <array>

namespace {
using Row = FilmChallengeLevelsData;
const std::array<ContentColumn<Row>, 18> ColumnList{{
    {"filmid", &Row::filmid},
    {"objectimageid", &Row::objectimageid},
    {"imagestatus", &Row::imagestatus},
    {"objectdesc", &Row::objectdesc},
    {"objectimageurl", &Row::objectimageurl},
    {"film2", &Row::film2},
    {"film3", &Row::film3},
    {"film4", &Row::film4},
    {"difficulty", &Row::difficulty},
    {"difficultydata", &Row::difficultydata},
    {"actionwin", &Row::actionwin},
    {"actionfail", &Row::actionfail},
    {"actionfail2", &Row::actionfail2},
    {"actionfail3", &Row::actionfail3},
    {"timeforaction", &Row::timeforaction},
    {"timedaction", &Row::timedaction},
    {"challenge1", &Row::challenge1},
    {"challenge2", &Row::challenge2},
}};
}  // namespace

std::span<const ContentColumn<FilmChallengeLevelsData>> FilmChallengeLevels::Columns() { return ColumnList; }

std::optional<FilmLevelsData> FilmChallengeLevels::FindConvertedByObjectID(std::string_view objectID) const {
    const FilmChallengeLevelsData* row = FindLast(&FilmChallengeLevelsData::objectimageid, objectID);
    return row ? std::optional(FilmLevelsData::FromChallengeRow(*row)) : std::nullopt;
}
