#pragma once


#include "game/content/ContentField.h"
#include "game/content/FilmLevelsData.h"

/// The fields of a challenge level row, in column order (see VF_CONTENT_FIELD).
#define VF_FILM_CHALLENGE_LEVELS_FIELDS(X)         \
    X(ContentText, filmid, Filmid)                 \
    X(ContentText, objectimageid, Objectimageid)   \
    X(ContentText, imagestatus, Imagestatus)       \
    X(ContentText, objectdesc, Objectdesc)         \
    X(ContentText, objectimageurl, Objectimageurl) \
    VF_LEVEL_ANSWER_FIELDS(X)                      \
    VF_LEVEL_OUTCOME_FIELDS(X)                     \
    X(ContentText, challenge1, Challenge1)         \
    X(ContentText, challenge2, Challenge2)

/// One level that only challenges use; the fields mean what they mean in `FilmLevelsData`, which
/// has all of them plus `coloringadapted` and `actioninit`.
struct FilmChallengeLevelsData {
    VF_FILM_CHALLENGE_LEVELS_FIELDS(VF_CONTENT_FIELD)
    VF_CONTENT_READER(FilmChallengeLevelsData, VF_FILM_CHALLENGE_LEVELS_FIELDS)
};
