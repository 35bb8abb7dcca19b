/*
 * Carries chosen quantities across a full erase by holding them in memory and storing them again
 * afterwards.
 */
#include "game/inventory/ResetAllButPackageables.h"

#include "engine/core/Log.h"

void ResetAllButPackageables::ResetPrefs() {
    idsQuantitiesDictionary.clear();
    for (const auto& item : _packageablesToPreserve) {
        if (!item) continue;
        // A duplicate id makes emplace report false. This is found before the erase, so returning
        // here leaves the saved game untouched.
        if (!idsQuantitiesDictionary.emplace(item->id, item->GetQuantity()).second) {
            engine::Log::Error("Two items to preserve have the same ID ==> " + std::to_string(item->id));
            return;
        }
    }
    ResetSaveGamePrefs::ResetPrefs();
    for (const auto& item : _packageablesToPreserve) {
        if (item) item->SetQuantity(idsQuantitiesDictionary.at(item->id));
    }
}
