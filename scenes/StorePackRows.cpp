/*
 * Keeps, per store list, handles to each pack's buy button and recolours them by whether the store
 * manager says the coins cover the pack. Replacing one list's rows repaints every list, while the
 * notice line is changed separately.
 */
#include "scenes/StorePackRows.h"

#include "scenes/Palette.h"

namespace scenes {

void StorePackRows::OnEnable() {
    if (notice) {
        notice->SetTranslationKey("");
        notice->TranslatedText("");
    }
    Refresh();
}

void StorePackRows::SetRows(int listId, std::vector<Row> rows) {
    rows_[listId] = std::move(rows);
    Refresh();
}

void StorePackRows::Refresh() {
    ORBStoreManager* manager = storeManager.Get();
    // Without a manager the colours stay as they are; the rows are kept for a later Refresh.
    if (!manager) return;
    for (const auto& [list, rows] : rows_) {
        for (const Row& row : rows) {
            if (!row.pack) continue;
            const bool affordable = manager->HasEnoughtCoins(*row.pack);
            if (row.buyBackground) row.buyBackground->SetColor(affordable ? palette::Accent : palette::PanelRaised);
            if (row.buyLabel) row.buyLabel->SetColor(affordable ? palette::OnAccent : palette::Muted);
        }
    }
}

void StorePackRows::Say(const char* key) {
    if (notice) notice->SetTranslationKey(key);
}

}  // namespace scenes
