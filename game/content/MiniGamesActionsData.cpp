/*
 * Maps a slot number to its film field, so the eight separate fields can be walked with an index
 * from 0 up to, but not including, `MaxDataIndex()`.
 */
#include "game/content/MiniGamesActionsData.h"

const ContentText* MiniGamesActionsData::GetDataByIndex(int index) const {
    switch (index) {
        case 0:
            return &film1;
        case 1:
            return &film2;
        case 2:
            return &film3;
        case 3:
            return &film4;
        case 4:
            return &film5;
        case 5:
            return &film6;
        case 6:
            return &film7;
        case 7:
            return &film8;
        default:
            return nullptr;
    }
}
