/*
 * Reads the live catalogue, so a row replaced through Add changes the text.
 */
#include "game/ui/ObjectsNames.h"

#include "game/ui/PopupCatalogue.h"

std::string ToString(ObjectsNames name) {
    const PopupRow* row = PopupCatalogue::Find(name);
    return row ? std::string(row->text) : std::to_string(static_cast<int>(name));
}
