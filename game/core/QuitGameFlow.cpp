/*
 * Hands the press on to the world as a quit request.
 */
#include "game/core/QuitGameFlow.h"

#include "engine/core/World.h"

void QuitGameFlow::QuickGame() { GetWorld().RequestQuit(); }
