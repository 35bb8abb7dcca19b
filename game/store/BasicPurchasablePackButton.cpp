/*
 * Passes a tap on its object's button to the store manager and raises an event for the coins
 * answer; without a manager or pack the tap does nothing.
 */
#include "game/store/BasicPurchasablePackButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

void BasicPurchasablePackButton::OnCreate() {
    if (auto* button = Owner().GetComponent<engine::Button>()) click_ = button->OnClick().Listen([this] { Purchase(); });
}

void BasicPurchasablePackButton::Purchase() {
    ORBStoreManager* manager = storeManager.Get();
    const ORBPurchasablePack* bought = pack.Get();
    if (!manager || !bought) return;
    manager->TryBuy(*bought, [this] { OnHasCoins(); }, [this] { OnNotHasCoins(); });
}
