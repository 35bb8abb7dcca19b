#pragma once


#include "game/content/ContentField.h"

struct FilmChallengeLevelsData;

/// The wrong answers and the difficulty of a level, in column order; both level tables have them.
#define VF_LEVEL_ANSWER_FIELDS(X)                                                           \
    /* Wrong answers: a film ID, "RANDOM_FILM" for a drawn film, or empty for no button. */ \
    X(ContentText, film2, Film2)                                                            \
    X(ContentText, film3, Film3)                                                            \
    X(ContentText, film4, Film4)                                                            \
    X(float, difficulty, Difficulty)                                                        \
    X(float, difficultydata, Difficultydata)

/// What a level runs on its answers and after a time, in column order; both level tables have them.
#define VF_LEVEL_OUTCOME_FIELDS(X)                                                               \
    /* Actions (exact strings; empty: none) run on the right answer and on the first, second and \
       third wrong answer. */                                                                    \
    X(ContentText, actionwin, Actionwin)                                                         \
    X(ContentText, actionfail, Actionfail)                                                       \
    X(ContentText, actionfail2, Actionfail2)                                                     \
    X(ContentText, actionfail3, Actionfail3)                                                     \
    /* `timedaction` runs `timeforaction` seconds after display. */                              \
    X(float, timeforaction, Timeforaction)                                                       \
    X(ContentText, timedaction, Timedaction)

/// The fields of a level row, in column order (see VF_CONTENT_FIELD).
#define VF_FILM_LEVELS_FIELDS(X)                                                                    \
    /* Film that is the right answer (a `FilmsData::filmid`, also the key of its button text);      \
       "Title" marks the last playable row. */                                                      \
    X(ContentText, filmid, Filmid)                                                                  \
    /* Object picture ID, or the translation key of the quote on a quote level; "title" marks a row \
       that is never drawn at random. */                                                            \
    X(ContentText, objectimageid, Objectimageid)                                                    \
    /* Above 0: usable by the colouring minigame with this many colours; 0: not usable. */          \
    X(int, coloringadapted, Coloringadapted)                                                        \
    /* "Text": the level shows the translated quote `objectimageid`; anything else: a picture. */   \
    X(ContentText, imagestatus, Imagestatus)                                                        \
    X(ContentText, objectdesc, Objectdesc)                                                          \
    /* Object-type tags that challenges match. */                                                   \
    X(ContentText, challenge1, Challenge1)                                                          \
    X(ContentText, challenge2, Challenge2)                                                          \
    X(ContentText, objectimageurl, Objectimageurl)                                                  \
    VF_LEVEL_ANSWER_FIELDS(X)                                                                       \
    /* Action run when the level is shown (exact string; empty: none). */                           \
    X(ContentText, actioninit, Actioninit)                                                          \
    VF_LEVEL_OUTCOME_FIELDS(X)

/// One level of the normal sequence: row N - 1 of the level table is level N. Rows are read-only
/// once loaded; code that needs a different row (a converted challenge level, a level with a
/// minigame added) builds a new one.
struct FilmLevelsData {
    VF_FILM_LEVELS_FIELDS(VF_CONTENT_FIELD)
    VF_CONTENT_READER(FilmLevelsData, VF_FILM_LEVELS_FIELDS)

    /// A quote level: `objectimageid` is the key of its translated quote, never a picture.
    bool IsQuote() const { return imagestatus == "Text"; }

    /// A challenge level played as a level row: every field the two rows share is copied by name;
    /// `coloringadapted` stays 0 and `actioninit` empty.
    static FilmLevelsData FromChallengeRow(const FilmChallengeLevelsData& row);
};
