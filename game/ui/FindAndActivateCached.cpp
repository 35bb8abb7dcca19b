/*
 * Goes through the whole shared list without stopping at a match, so objects that share the name
 * are switched together.
 */
#include "game/ui/FindAndActivateCached.h"

#include "game/ui/FindAndActivateCachedObjectToFind.h"

void FindAndActivateCached::FindAndActivateNow(bool enable) {
    const FindAndActivateCachedObjectToFind* list = FindAndActivateCachedObjectToFind::Instance();
    if (!list) return;
    for (const auto& object : list->gameObjectsToFind) {
        if (object && object->Name() == objectToFind) object->SetActive(enable);
    }
}
