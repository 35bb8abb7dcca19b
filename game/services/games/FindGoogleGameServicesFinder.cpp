/*
 * Passes a sign-in request on to the first GoogleGameServicesFinder of the scenes, logging once
 * before the null check and once after it, so a lone first line in the log means that no finder
 * was there.
 */
#include "game/services/games/FindGoogleGameServicesFinder.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/services/games/GoogleGameServicesFinder.h"

void FindGoogleGameServicesFinder::Authenticate() {
    auto* finder = GetWorld().Scenes().FindComponent<GoogleGameServicesFinder>(true);
    const std::string text = finder ? finder->Owner().Name() + " (GoogleGameServicesFinder)" : std::string();
    engine::Log::Info("1. FindGoogleGameServicesFinder " + text, "games");
    if (!finder) return;
    engine::Log::Info("2. FindGoogleGameServicesFinder " + finder->Owner().Name(), "games");
    finder->Authenticate();
}
