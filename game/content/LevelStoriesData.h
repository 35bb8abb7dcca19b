#pragma once

#include <string_view>

#include "game/content/ContentField.h"

/// The fields of a story row, in column order (see VF_CONTENT_FIELD).
#define VF_LEVEL_STORIES_FIELDS(X)                                                                \
    /* The level's picture ID or clue key (`objectimageid` of a level or challenge level row). */ \
    X(ContentText, objectimageid, Objectimageid)                                                  \
    /* The level's right film (a `FilmsData::filmid`). */                                         \
    X(ContentText, filmid, Filmid)                                                                \
    /* The film's release year; 0 when absent. */                                                 \
    X(int, year, Year)                                                                            \
    /* One sentence on why the object belongs to the film, in Spanish and English; also reachable \
       through `Text("Es")` and `Text("En")`. */                                                  \
    X(ContentText, es, Es)                                                                        \
    X(ContentText, en, En)

/// The story behind one level's answer: why its object or clue belongs to the film, and the film's
/// year, shown once the level is answered.
struct LevelStoriesData {
    VF_LEVEL_STORIES_FIELDS(VF_CONTENT_FIELD)
    VF_CONTENT_READER(LevelStoriesData, VF_LEVEL_STORIES_FIELDS)

    /// The sentence in the language `languageId` ("Es" or "En"); none for another language.
    const ContentText* Text(std::string_view languageId) const { return TextInLanguage(*this, languageId); }
};
