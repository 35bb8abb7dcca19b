/*
 * Polls the save status every frame and turns each bad condition into one notice.
 */
#include "game/ui/SaveNotices.h"

#include "engine/core/World.h"

void SaveNotices::OnUpdate() {
    const engine::PreferenceStore::Status status = GetWorld().Prefs().SaveStatus();
    if (status.startedAfresh) Tell(NOTICE_SAVE_DAMAGED);
    if (!status.persistent) Tell(NOTICE_SAVE_READ_ONLY);
    if (status.writeFailing) Tell(NOTICE_SAVE_NOT_WRITTEN);
}

void SaveNotices::Tell(std::string_view key) {
    // Insertion fails for a key already told, so repeats stop here.
    if (!told_.emplace(key).second) return;
    onNotice.Invoke(std::string(key));
}
