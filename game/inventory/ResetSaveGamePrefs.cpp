/*
 * Empties the preference store of the world this component lives in.
 */
#include "game/inventory/ResetSaveGamePrefs.h"

#include "engine/core/World.h"

void ResetSaveGamePrefs::ResetPrefs() { GetWorld().Prefs().DeleteAll(); }
