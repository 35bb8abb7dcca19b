/*
 * Registers the component for each live item on its list, or logs an error and watches nothing
 * when it has no manager.
 */
#include "game/store/OnPackageableChange.h"

#include "engine/core/Log.h"
#include "game/store/ORBStoreManager.h"

void OnPackageableChange::OnStart() {
    ORBStoreManager* manager = storeManager.Get();
    if (!manager) {
        engine::Log::Error("Change listener " + Name() + " has no store manager");
        return;
    }
    for (const auto& item : packageables) {
        if (ORBPackageable* packageable = item.Get()) manager->AddOnPackageableChange(*this, *packageable);
    }
}
