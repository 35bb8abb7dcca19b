#pragma once


#include "game/content/ContentField.h"

/// The fields of a minigame row, in column order (see VF_CONTENT_FIELD).
#define VF_MINI_GAMES_ACTIONS_FIELDS(X)                                                               \
    /* The action ID that starts this minigame (it begins with "Minigame"). */                        \
    X(ContentText, actionid, Actionid)                                                                \
    /* "Game01_Gif", "Game02_4Obj", "Game03_Pixel" or "Game04_Color". */                              \
    X(ContentText, minigame, Minigame)                                                                \
    X(int, difficulty, Difficulty)                                                                    \
    /* Object picture IDs (values of `FilmLevelsData::objectimageid`, not film IDs), or "RANDOM"      \
       for an object drawn at random; empty: no object in that slot. `film1`'s film is the answer. */ \
    X(ContentText, film1, Film1)                                                                      \
    X(ContentText, film2, Film2)                                                                      \
    X(ContentText, film3, Film3)                                                                      \
    X(ContentText, film4, Film4)                                                                      \
    X(ContentText, film5, Film5)                                                                      \
    X(ContentText, film6, Film6)                                                                      \
    X(ContentText, film7, Film7)                                                                      \
    X(ContentText, film8, Film8)

/// One minigame: the action that starts it, its kind and the objects it shows.
struct MiniGamesActionsData {
    VF_MINI_GAMES_ACTIONS_FIELDS(VF_CONTENT_FIELD)
    VF_CONTENT_READER(MiniGamesActionsData, VF_MINI_GAMES_ACTIONS_FIELDS)

    /// Number of object slots.
    static constexpr int MaxDataIndex() { return 8; }
    /// Slot `index` (0 gives `film1`, 7 gives `film8`); none for any other index.
    const ContentText* GetDataByIndex(int index) const;
};
