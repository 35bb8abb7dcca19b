#pragma once

#include <string>

#include "game/content/ContentField.h"

struct FilmChallengeLevelsData;

/// One level of the normal sequence: row N - 1 of the level table is level N. Rows are read-only
/// once loaded; code that needs a different row (a converted challenge level, a level with a
/// minigame added) builds a new one.
struct FilmLevelsData {
    /// Film that is the right answer (a `FilmsData::filmid`, also the key of its button text);
    /// "Title" marks the last playable row.
    VF_CONTENT_FIELD(std::string, filmid, Filmid)
    /// Object picture ID, or the translation key of the quote on a quote level; "title" marks a row
    /// that is never drawn at random.
    VF_CONTENT_FIELD(std::string, objectimageid, Objectimageid)
    /// Above 0: usable by the colouring minigame with this many colours; 0: not usable.
    VF_CONTENT_FIELD(int, coloringadapted, Coloringadapted)
    /// "Text": the level shows the translated quote `objectimageid`; anything else: a picture.
    VF_CONTENT_FIELD(std::string, imagestatus, Imagestatus)
    VF_CONTENT_FIELD(std::string, objectdesc, Objectdesc)
    /// Object-type tags that challenges match.
    VF_CONTENT_FIELD(std::string, challenge1, Challenge1)
    VF_CONTENT_FIELD(std::string, challenge2, Challenge2)
    VF_CONTENT_FIELD(std::string, objectimageurl, Objectimageurl)
    /// Wrong answers: a film ID, "RANDOM_FILM" for a drawn film, or empty for no button.
    VF_CONTENT_FIELD(std::string, film2, Film2)
    VF_CONTENT_FIELD(std::string, film3, Film3)
    VF_CONTENT_FIELD(std::string, film4, Film4)
    VF_CONTENT_FIELD(float, difficulty, Difficulty)
    VF_CONTENT_FIELD(float, difficultydata, Difficultydata)
    /// Actions (exact strings; empty: none) run on display, on the right answer and on the first,
    /// second and third wrong answer.
    VF_CONTENT_FIELD(std::string, actioninit, Actioninit)
    VF_CONTENT_FIELD(std::string, actionwin, Actionwin)
    VF_CONTENT_FIELD(std::string, actionfail, Actionfail)
    VF_CONTENT_FIELD(std::string, actionfail2, Actionfail2)
    VF_CONTENT_FIELD(std::string, actionfail3, Actionfail3)
    /// `timedaction` runs `timeforaction` seconds after display.
    VF_CONTENT_FIELD(float, timeforaction, Timeforaction)
    VF_CONTENT_FIELD(std::string, timedaction, Timedaction)

    /// A challenge level played as a level row: every field the two rows share is copied by name;
    /// `coloringadapted` stays 0 and `actioninit` empty.
    static FilmLevelsData FromChallengeRow(const FilmChallengeLevelsData& row);
};
