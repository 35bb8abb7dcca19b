/*
 * Gives a writable handle; a row without a field gets an empty map entry on first access.
 */
#include "game/ui/GameManagerPopUps.h"

#include "game/ui/PopupCatalogue.h"

GameManagerPopUps::PopUp& GameManagerPopUps::PopUpOf(const PopupRow& row) {
    return row.field ? this->*row.field : otherPopUps[row.name];
}
