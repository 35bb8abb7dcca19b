#include "game/rewards/FirstTimeAction.h"

#include "engine/core/World.h"

void FirstTimeAction::OnStart() {
    engine::PreferenceStore& prefs = GetWorld().Prefs();
    if (prefs.GetInt(id, 1) != 1) return;
    // Written first, so a listener that starts another action with the same id sees it done.
    prefs.SetInt(id, 0);
    onFirstTime.Invoke();
}
