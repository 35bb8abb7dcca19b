/*
 * Defines the challenge table's columns and looks up a row by object ID to convert it into a level
 * row.
 */
#include "game/content/FilmChallengeLevels.h"

namespace {
VF_CONTENT_COLUMNS(FilmChallengeLevelsData, VF_FILM_CHALLENGE_LEVELS_FIELDS);
}  // namespace

std::span<const ContentColumn<FilmChallengeLevelsData>> FilmChallengeLevels::Columns() { return ColumnList; }

std::optional<FilmLevelsData> FilmChallengeLevels::FindConvertedByObjectID(std::string_view objectID) const {
    const FilmChallengeLevelsData* row = FindLast(&FilmChallengeLevelsData::objectimageid, objectID);
    // Conversion copies the texts, so the result outlives this table.
    return row ? std::optional(FilmLevelsData::FromChallengeRow(*row)) : std::nullopt;
}
