/*
 * Deletes all of the world's preferences at start when its flag is set.
 */
#include "game/services/games/SaveGameTest.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

void SaveGameTest::OnStart() {
    if (!clearSaveGame) return;
    engine::Log::Warning("===> SaveGameTest clearSaveGame True", "games");
    GetWorld().Prefs().DeleteAll();
}
