#include "scenes/StorePackRows.h"

#include <algorithm>

#include "scenes/Palette.h"

namespace scenes {

void StorePackRows::OnEnable() {
    if (notice) {
        notice->SetTranslationKey("");
        notice->TranslatedText("");
    }
    Refresh();
}

void StorePackRows::Buy(const ORBPurchasablePack& pack) {
    ORBStoreManager* manager = storeManager.Get();
    if (!manager) return;
    // An item already at its maximum would take nothing: say so before any coin moves.
    const bool full = std::any_of(pack.packageableObjects.begin(), pack.packageableObjects.end(), [](const auto& entry) {
        return entry.packageable && !entry.packageable->IsPurchasable();
    });
    if (full) {
        Say(FULL);
        return;
    }
    bool refusedForCoins = false;
    const bool bought = manager->TryBuy(
        pack, [this] { Say(BOUGHT); },
        [this, &refusedForCoins] {
            refusedForCoins = true;
            Say(NOT_ENOUGH_COINS);
        });
    // Refused with the coins there: what it adds would pass an item's maximum.
    if (!bought && !refusedForCoins) Say(FULL);
    Refresh();
}

void StorePackRows::Refresh() {
    ORBStoreManager* manager = storeManager.Get();
    if (!manager) return;
    for (const Row& row : rows) {
        if (!row.pack) continue;
        const bool affordable = manager->HasEnoughtCoins(*row.pack);
        if (row.buyBackground) row.buyBackground->SetColor(affordable ? palette::Accent : palette::PanelRaised);
        if (row.buyLabel) row.buyLabel->SetColor(affordable ? palette::OnAccent : palette::Muted);
    }
}

void StorePackRows::Say(const char* key) {
    if (notice) notice->SetTranslationKey(key);
}

}  // namespace scenes
