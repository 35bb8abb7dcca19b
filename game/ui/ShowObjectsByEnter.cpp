/*
 * Steps through a list of objects using two stored numbers: the index to show and the level last
 * recorded.
 */
#include "game/ui/ShowObjectsByEnter.h"

#include "engine/core/World.h"
#include "game/core/VFTGameManager.h"

void ShowObjectsByEnter::OnStart() {
    if (showOnStart) ShowObject();
}

void ShowObjectsByEnter::ShowObject() {
    for (const auto& object : objectsToShow) {
        if (object) object->SetActive(false);
    }
    auto& prefs = GetWorld().Prefs();
    const std::string levelKey = indexStringID + LAST_LEVEL_ID;
    const int index = prefs.GetInt(indexStringID, 0);
    const int lastLevel = prefs.GetInt(levelKey, -1);
    const int level = VFTGameManager::ActualLevel();
    if (index >= 0 && static_cast<std::size_t>(index) < objectsToShow.size()) {
        if (const auto& object = objectsToShow[static_cast<std::size_t>(index)]) object->SetActive(true);
        if (lastLevel != level) {
            // The index moves on after showing. With nothing stored, level 5 shows object 0 and
            // records 5; level 6 shows object 0 again and stores index 1, which the next call
            // shows.
            if (lastLevel >= 0) prefs.SetInt(indexStringID, index + 1);
            prefs.SetInt(levelKey, level);
        }
    } else if (parentToDismissIfCantShow) {
        parentToDismissIfCantShow->SetActive(false);
    }
}
