#pragma once

#include <string>

#include "game/content/ContentField.h"

/// One minigame: the action that starts it, its kind and the objects it shows.
struct MiniGamesActionsData {
    /// The action ID that starts this minigame (it begins with "Minigame").
    VF_CONTENT_FIELD(std::string, actionid, Actionid)
    /// "Game01_Gif", "Game02_4Obj", "Game03_Pixel" or "Game04_Color".
    VF_CONTENT_FIELD(std::string, minigame, Minigame)
    VF_CONTENT_FIELD(int, difficulty, Difficulty)
    /// Object picture IDs (values of `FilmLevelsData::objectimageid`, not film IDs), or "RANDOM"
    /// for an object drawn at random; empty: no object in that slot. `film1`'s film is the answer.
    VF_CONTENT_FIELD(std::string, film1, Film1)
    VF_CONTENT_FIELD(std::string, film2, Film2)
    VF_CONTENT_FIELD(std::string, film3, Film3)
    VF_CONTENT_FIELD(std::string, film4, Film4)
    VF_CONTENT_FIELD(std::string, film5, Film5)
    VF_CONTENT_FIELD(std::string, film6, Film6)
    VF_CONTENT_FIELD(std::string, film7, Film7)
    VF_CONTENT_FIELD(std::string, film8, Film8)

    /// Number of object slots.
    static constexpr int MaxDataIndex() { return 8; }
    /// Slot `index` (0 gives `film1`, 7 gives `film8`); none for any other index.
    const std::string* GetDataByIndex(int index) const;
};
