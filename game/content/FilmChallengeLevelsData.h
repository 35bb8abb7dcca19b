#pragma once

#include <string>

#include "game/content/ContentField.h"

/// The fields of a challenge level row, in column order (see VF_CONTENT_FIELD).
#define VF_FILM_CHALLENGE_LEVELS_FIELDS(X)         \
    X(std::string, filmid, Filmid)                 \
    X(std::string, objectimageid, Objectimageid)   \
    X(std::string, imagestatus, Imagestatus)       \
    X(std::string, objectdesc, Objectdesc)         \
    X(std::string, objectimageurl, Objectimageurl) \
    X(std::string, film2, Film2)                   \
    X(std::string, film3, Film3)                   \
    X(std::string, film4, Film4)                   \
    X(float, difficulty, Difficulty)               \
    X(float, difficultydata, Difficultydata)       \
    X(std::string, actionwin, Actionwin)           \
    X(std::string, actionfail, Actionfail)         \
    X(std::string, actionfail2, Actionfail2)       \
    X(std::string, actionfail3, Actionfail3)       \
    X(float, timeforaction, Timeforaction)         \
    X(std::string, timedaction, Timedaction)       \
    X(std::string, challenge1, Challenge1)         \
    X(std::string, challenge2, Challenge2)

/// One level that only challenges use; the fields mean what they mean in `FilmLevelsData`, which
/// has all of them plus `coloringadapted` and `actioninit`.
struct FilmChallengeLevelsData {
    VF_FILM_CHALLENGE_LEVELS_FIELDS(VF_CONTENT_FIELD)
};
