#include "game/content/FilmLevelsData.h"

#include "game/content/FilmChallengeLevelsData.h"

FilmLevelsData FilmLevelsData::FromChallengeRow(const FilmChallengeLevelsData& row) {
    FilmLevelsData level;
    // Every challenge field has a level field of the same name and type.
#define VF_COPY_FIELD(Type, field, Property, ...) level.field = row.field;
    VF_FILM_CHALLENGE_LEVELS_FIELDS(VF_COPY_FIELD)
#undef VF_COPY_FIELD
    return level;
}
