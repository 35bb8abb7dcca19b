#pragma once

#include <string>

#include "game/content/ContentField.h"

/// The fields of a minigame row, in column order (see VF_CONTENT_FIELD).
#define VF_MINI_GAMES_ACTIONS_FIELDS(X)                                                               \
    /* The action ID that starts this minigame (it begins with "Minigame"). */                        \
    X(std::string, actionid, Actionid)                                                                \
    /* "Game01_Gif", "Game02_4Obj", "Game03_Pixel" or "Game04_Color". */                              \
    X(std::string, minigame, Minigame)                                                                \
    X(int, difficulty, Difficulty)                                                                    \
    /* Object picture IDs (values of `FilmLevelsData::objectimageid`, not film IDs), or "RANDOM"      \
       for an object drawn at random; empty: no object in that slot. `film1`'s film is the answer. */ \
    X(std::string, film1, Film1)                                                                      \
    X(std::string, film2, Film2)                                                                      \
    X(std::string, film3, Film3)                                                                      \
    X(std::string, film4, Film4)                                                                      \
    X(std::string, film5, Film5)                                                                      \
    X(std::string, film6, Film6)                                                                      \
    X(std::string, film7, Film7)                                                                      \
    X(std::string, film8, Film8)

/// One minigame: the action that starts it, its kind and the objects it shows.
struct MiniGamesActionsData {
    VF_MINI_GAMES_ACTIONS_FIELDS(VF_CONTENT_FIELD)

    /// Number of object slots.
    static constexpr int MaxDataIndex() { return 8; }
    /// Slot `index` (0 gives `film1`, 7 gives `film8`); none for any other index.
    const std::string* GetDataByIndex(int index) const;
};
