#include "game/content/FilmLevelsData.h"

#include "game/content/FilmChallengeLevelsData.h"

FilmLevelsData FilmLevelsData::FromChallengeRow(const FilmChallengeLevelsData& row) {
    FilmLevelsData level;
    level.filmid = row.filmid;
    level.objectimageid = row.objectimageid;
    level.imagestatus = row.imagestatus;
    level.objectdesc = row.objectdesc;
    level.objectimageurl = row.objectimageurl;
    level.film2 = row.film2;
    level.film3 = row.film3;
    level.film4 = row.film4;
    level.difficulty = row.difficulty;
    level.difficultydata = row.difficultydata;
    level.actionwin = row.actionwin;
    level.actionfail = row.actionfail;
    level.actionfail2 = row.actionfail2;
    level.actionfail3 = row.actionfail3;
    level.timeforaction = row.timeforaction;
    level.timedaction = row.timedaction;
    level.challenge1 = row.challenge1;
    level.challenge2 = row.challenge2;
    return level;
}
