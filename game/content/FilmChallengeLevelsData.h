#pragma once

#include <string>

#include "game/content/ContentField.h"

/// One level that only challenges use; the fields mean what they mean in `FilmLevelsData`, which
/// has all of them plus `coloringadapted` and `actioninit`.
struct FilmChallengeLevelsData {
    VF_CONTENT_FIELD(std::string, filmid, Filmid)
    VF_CONTENT_FIELD(std::string, objectimageid, Objectimageid)
    VF_CONTENT_FIELD(std::string, imagestatus, Imagestatus)
    VF_CONTENT_FIELD(std::string, objectdesc, Objectdesc)
    VF_CONTENT_FIELD(std::string, objectimageurl, Objectimageurl)
    VF_CONTENT_FIELD(std::string, film2, Film2)
    VF_CONTENT_FIELD(std::string, film3, Film3)
    VF_CONTENT_FIELD(std::string, film4, Film4)
    VF_CONTENT_FIELD(float, difficulty, Difficulty)
    VF_CONTENT_FIELD(float, difficultydata, Difficultydata)
    VF_CONTENT_FIELD(std::string, actionwin, Actionwin)
    VF_CONTENT_FIELD(std::string, actionfail, Actionfail)
    VF_CONTENT_FIELD(std::string, actionfail2, Actionfail2)
    VF_CONTENT_FIELD(std::string, actionfail3, Actionfail3)
    VF_CONTENT_FIELD(float, timeforaction, Timeforaction)
    VF_CONTENT_FIELD(std::string, timedaction, Timedaction)
    VF_CONTENT_FIELD(std::string, challenge1, Challenge1)
    VF_CONTENT_FIELD(std::string, challenge2, Challenge2)
};
