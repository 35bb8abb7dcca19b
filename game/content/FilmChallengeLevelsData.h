#pragma once

#include <string>

#include "game/content/ContentField.h"
#include "game/content/FilmLevelsData.h"

/// The fields of a challenge level row, in column order (see VF_CONTENT_FIELD).
#define VF_FILM_CHALLENGE_LEVELS_FIELDS(X)         \
    X(std::string, filmid, Filmid)                 \
    X(std::string, objectimageid, Objectimageid)   \
    X(std::string, imagestatus, Imagestatus)       \
    X(std::string, objectdesc, Objectdesc)         \
    X(std::string, objectimageurl, Objectimageurl) \
    VF_LEVEL_ANSWER_FIELDS(X)                      \
    VF_LEVEL_OUTCOME_FIELDS(X)                     \
    X(std::string, challenge1, Challenge1)         \
    X(std::string, challenge2, Challenge2)

/// One level that only challenges use; the fields mean what they mean in `FilmLevelsData`, which
/// has all of them plus `coloringadapted` and `actioninit`.
struct FilmChallengeLevelsData {
    VF_FILM_CHALLENGE_LEVELS_FIELDS(VF_CONTENT_FIELD)
};
