/*
 * Hands the stored address to the platform service to open.
 */
#include "game/localisation/OpenURL.h"

#include "engine/platform/Platform.h"

void OpenURL::OpenURLNow() { GetWorld().Service<engine::Platform>().OpenURL(_url); }
