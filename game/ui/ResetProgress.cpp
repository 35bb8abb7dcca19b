/*
 * Wipes the saved game while carrying the settings across: they are copied to memory, the base
 * class's reset runs, and they are written back. Game mode, item counters and `onReset` follow
 * only after that, so whoever they reach reads the finished state.
 */
#include "game/ui/ResetProgress.h"

#include <map>

#include "engine/core/World.h"
#include "game/core/VFTGameManager.h"
#include "game/inventory/ORBPackageable.h"
#include "game/localisation/LanguageChoice.h"
#include "game/inventory/PackageableChangeSink.h"
#include "game/ui/TextSizeChoice.h"

const std::vector<std::string>& ResetProgress::SettingKeys() {
    // "SoundButtonONOFF" is the sound switch's own key.
    static const std::vector<std::string> keys{LanguageChoice::CHOSEN_LANGUAGE, TextSizeChoice::LARGE_TEXT,
                                               "SoundButtonONOFF"};
    return keys;
}

void ResetProgress::ResetPrefs() {
    EraseProgress();
    TellProgressChanged();
    onReset.Invoke();
}

void ResetProgress::EraseProgress() {
    auto& prefs = GetWorld().Prefs();
    // Settings are kept with their type: the erase and the restore land in the same frame.
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
    for (const std::string& key : SettingKeys()) {
        // A setting that was never stored stays absent instead of being written back as a default.
        if (!prefs.HasKey(key)) continue;
        // The language is the only key kept as text; any other key in the list is read back as an
        // int.
        if (key == LanguageChoice::CHOSEN_LANGUAGE) {
            strings[key] = prefs.GetString(key);
        } else {
            ints[key] = prefs.GetInt(key);
        }
    }
    // The qualified name matters: a plain ResetPrefs() would dispatch to this class's override,
    // which calls EraseProgress again without end.
    ResetSaveGamePrefs::ResetPrefs();
    for (const auto& [key, value] : strings) prefs.SetString(key, value);
    for (const auto& [key, value] : ints) prefs.SetInt(key, value);
}

void ResetProgress::TellProgressChanged() {
    VFTGameManager::SetGameMode(GameMode::NormalMode);
    for (auto* item : GetWorld().Scenes().FindComponents<ORBPackageable>(true)) {
        if (item->storeManager) item->storeManager->TellChange(*item);
    }
}
