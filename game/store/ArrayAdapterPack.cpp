/*
 * Turns the packs of the store list into filled rows, and taps on those rows into store calls.
 * GetComponentList makes or reuses a row, fills its texts, prices and contents, then has
 * CostAndSelection choose the visible button and bind all three again. A tap runs TryBuy or
 * TrySelect on the store manager, and its outcome comes back through Refresh, which has the list
 * view update, and for buys through one of the events.
 */
#include "game/store/ArrayAdapterPack.h"

#include <cstddef>
#include <string>

#include "engine/util/NumberText.h"
#include "game/localisation/ORBUITranslatedText.h"

namespace {

void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

/// A pack's or item's name is a text key: translated when the label translates, else shown as it is.
void SetName(const engine::Handle<engine::Text>& label, const std::string& name) {
    if (!label) return;
    if (auto* translated = label->Owner().GetComponent<ORBUITranslatedText>())
        translated->SetTranslationKey(name);
    else
        label->SetText(name);
}

void SetActive(const engine::Handle<engine::Button>& button, bool active) {
    if (button) button->Owner().SetActive(active);
}

}  // namespace

std::vector<ORBPurchasablePack*> ArrayAdapterPack::GetDataList() {
    std::vector<ORBPurchasablePack*> packs;
    // A freed pack goes in as nullptr instead of being skipped, so the packs after it keep their
    // index and with it their row.
    if (storeList)
        for (const auto& pack : storeList->packs) packs.push_back(pack.Get());
    return packs;
}

engine::SceneObject* ArrayAdapterPack::GetComponentList(ORBPurchasablePack* pack, int index, engine::SceneObject* row,
                                                        engine::SceneObject* parent) {
    (void)index;
    // Noted before InstantiateRow replaces the pointer, after which a new row can't be told from a
    // reused one.
    const bool firstTime = row == nullptr;
    if (!pack) {
        // A freed pack keeps no row in view.
        if (row) row->SetActive(false);
        return nullptr;
    }
    row = InstantiateRow(row, parent);
    if (!row) return nullptr;
    auto* wrapper = row->GetComponent<WrapperPack>();
    // A row template without a WrapperPack still gives a row, shown unfilled and with no buttons
    // bound.
    if (!wrapper) return row;

    if (wrapper->mainParentView) wrapper->mainParentView->SetActive(true);
    SetText(wrapper->id, std::to_string(pack->id));
    // A reused row keeps the name it has unless forceFirstTime is above 0, while the number texts
    // are written on every build.
    if (firstTime || forceFirstTime > 0) SetName(wrapper->name, pack->name);
    SetText(wrapper->ltv, engine::DecimalText(pack->ltv));
    SetText(wrapper->timesToPurchase, std::to_string(pack->timesToPurchase));
    // Only an empty parent gets a graphic; without this check each rebuild would add another one.
    if (wrapper->mainParentView && wrapper->mainParentView->Children().empty())
        InstantiateObject(pack->purchasableGraphic, wrapper->mainParentView.Get());
    if (wrapper->mainIcon && pack->icon) wrapper->mainIcon->SetSprite(pack->icon);
    if (!pack->offer.empty()) SetName(wrapper->offer, pack->offer);
    if (!pack->data.empty()) SetName(wrapper->data, pack->data);

    // Stops at the shorter list: 3 prices on a row with 2 coin views show the first 2.
    for (std::size_t i = 0; i < pack->coinsToPurchase.size() && i < wrapper->coins.size(); ++i) {
        const CoinsToPurchase& price = pack->coinsToPurchase[i];
        FillView(wrapper->coins[i], price.coinsToPurchase.Get(), static_cast<float>(price.quantity));
    }
    for (std::size_t i = 0; i < pack->packageableObjects.size() && i < wrapper->packageables.size(); ++i) {
        const PackageableObjects& content = pack->packageableObjects[i];
        FillView(wrapper->packageables[i], content.packageable.Get(), content.quantity);
    }
    CostAndSelection(*pack, *wrapper, firstTime);
    return row;
}

void ArrayAdapterPack::FillView(PackageableView& view, ORBPackageable* item, float amount) {
    // The item may be null here, so nothing below may read it until the hidden case has returned.
    const bool shown = amount != 0.0f && item;
    if (view.parentView) view.parentView->SetActive(shown);
    if (!shown) return;
    SetText(view.id, std::to_string(item->id));
    SetName(view.name, item->name);
    SetText(view.actualQuantity, engine::DecimalText(item->GetQuantity()));
    SetText(view.addQuantity, engine::DecimalText(amount));
    SetText(view.maxQuantity, engine::DecimalText(item->maxQuantity));
    if (view.parentToPushGraphic3D && view.parentToPushGraphic3D->Children().empty())
        InstantiateObject(item->graphic, view.parentToPushGraphic3D.Get());
    if (view.icon && item->icon) view.icon->SetSprite(item->icon);
    if (!item->data.empty()) SetText(view.data, item->data);
}

void ArrayAdapterPack::CostAndSelection(const ORBPurchasablePack& pack, WrapperPack& wrapper, bool firstTime) {
    (void)firstTime;
    bool owned = false;
    bool selected = false;
    for (const PackageableObjects& content : pack.packageableObjects) {
        const ORBPackageable* item = content.packageable.Get();
        // An owned item is one that is selectable and no longer purchasable; other contents don't
        // affect the buttons. With two owned items, the first selected and the second not, the
        // pack ends as owned but not selected and shows the select button.
        if (!item || !item->IsSelectable() || item->IsPurchasable()) continue;
        owned = true;
        selected = item->Selected();  // the last owned item decides
    }
    SetActive(wrapper.buyItem, !owned);
    SetActive(wrapper.selectItem, owned && !selected);
    SetActive(wrapper.selectedItem, owned && selected);
    // Bound on every build: a row first built while its item was at its maximum still buys once
    // the item is spent, and never acts on a pack the row showed before.
    InitBuyItemOnClickListener(wrapper, pack);
    InitSelectItemOnClickListener(wrapper, pack);
    InitSelectedItemOnClickListener(wrapper);
}

void ArrayAdapterPack::InitBuyItemOnClickListener(WrapperPack& wrapper, const ORBPurchasablePack& pack) {
    // Emptying the handler first lets go of the earlier build's listener even when the row has no
    // buy button.
    wrapper.buyHandler = {};
    if (!wrapper.buyItem) return;
    // The listener keeps a handle instead of the reference, since the pack may be freed between
    // this build and the tap, which then does nothing.
    wrapper.buyHandler = wrapper.buyItem->OnClick().Listen(
        [this, bought = engine::Handle<const ORBPurchasablePack>(&pack)] {
            if (bought) TryBuy(*bought);
        });
}

void ArrayAdapterPack::InitSelectItemOnClickListener(WrapperPack& wrapper, const ORBPurchasablePack& pack) {
    wrapper.selectHandler = {};
    if (!wrapper.selectItem) return;
    wrapper.selectHandler = wrapper.selectItem->OnClick().Listen(
        [this, chosen = engine::Handle<const ORBPurchasablePack>(&pack)] {
            if (chosen) TrySelect(*chosen);
        });
}

void ArrayAdapterPack::InitSelectedItemOnClickListener(WrapperPack& wrapper) {
    wrapper.selectedHandler = {};
    // The chosen pack's button does nothing.
    if (wrapper.selectedItem) wrapper.selectedHandler = wrapper.selectedItem->OnClick().Listen([] {});
}

void ArrayAdapterPack::TryBuy(const ORBPurchasablePack& pack) {
    ORBStoreManager* manager = storeManager.Get();
    if (!manager) return;
    // Tells apart the ways a buy can fail. If a callback ran, it has already refreshed the list
    // and raised its event; if neither ran and nothing was bought, onFull is raised below. The
    // callbacks hold this local by reference, so they must run before the manager's TryBuy
    // returns.
    bool answered = false;
    const bool bought = manager->TryBuy(
        pack,
        [this, &answered] {
            answered = true;
            OnHasCoins();
        },
        [this, &answered] {
            answered = true;
            OnNotHasCoins();
        });
    if (!bought && !answered) {
        Refresh();
        onFull.Invoke();
    }
}

void ArrayAdapterPack::TrySelect(const ORBPurchasablePack& pack) {
    // A refused selection leaves the rows as they are.
    if (ORBStoreManager* manager = storeManager.Get(); manager && manager->TrySelect(pack)) Refresh();
}

void ArrayAdapterPack::OnHasCoins() {
    Refresh();
    onHasCoins.Invoke();
}

void ArrayAdapterPack::OnNotHasCoins() {
    Refresh();
    onNotHasCoins.Invoke();
}

void ArrayAdapterPack::Refresh() {
    if (listView) listView->UpdateUI();
}
