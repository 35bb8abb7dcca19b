/*
 * Reads and writes an item's quantity and selected flag directly in the saved game of its world,
 * under keys made from the id.
 */
#include "game/inventory/ORBPackageable.h"

#include "engine/core/World.h"

engine::PreferenceStore& ORBPackageable::Prefs() const { return GetWorld().Prefs(); }

std::string ORBPackageable::PackageableSaveGameID() const { return "Packageable " + std::to_string(id); }

float ORBPackageable::GetQuantity() const { return Prefs().GetFloat(PackageableSaveGameID(), initQuantity); }

bool ORBPackageable::SetQuantity(float newQuantity) {
    // Read before the write, since the saved game holds only one value and the old one would be
    // lost. After a refused change it equals the current quantity.
    previousQuantity_ = GetQuantity();
    const bool stored = CanStore(newQuantity);
    if (stored) Prefs().SetFloat(PackageableSaveGameID(), newQuantity);
    // Told last, so that a GetQuantity call from the sink returns the value that holds after the
    // attempt.
    if (PackageableChangeSink* manager = storeManager.Get()) manager->TellChange(*this);
    return stored;
}

void ORBPackageable::SetStoreManager(PackageableChangeSink* manager) { storeManager = manager; }

bool ORBPackageable::Selected() const { return Prefs().GetInt(SelectKey(), defaultSelection) == 1; }

void ORBPackageable::Select(bool select) { Prefs().SetInt(SelectKey(), select ? 1 : 0); }

std::string ORBPackageable::ToString() const { return "[ORBPackageable] " + std::to_string(id) + " - " + name; }
