/*
 * Compares level and threshold once per enabling; later progress waits for the next.
 */
#include "game/core/ShowIfLevel.h"

#include "game/core/VFTGameManager.h"

void ShowIfLevel::OnEnable() {
    if (objectToShow) objectToShow->SetActive(VFTGameManager::ActualLevel(true) >= minLevelToShow);
}
