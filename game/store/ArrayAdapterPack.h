#pragma once

#include <vector>

#include "engine/core/EventList.h"
#include "engine/ui/Button.h"
#include "game/store/ArrayAdapter.h"
#include "game/store/ListViewStoreList.h"
#include "game/store/ORBPurchasablePack.h"
#include "game/store/ORBStoreList.h"
#include "game/store/ORBStoreManager.h"
#include "game/store/PackageableView.h"
#include "game/store/WrapperPack.h"

/// Fills the rows of a store list: each row shows its pack's texts, graphic, price and contents,
/// and either a buy button or, once the pack's item is owned, a select / selected pair.
class ArrayAdapterPack : public ArrayAdapter<ORBPurchasablePack> {
public:
    engine::Handle<ListViewStoreList> listView;
    engine::Handle<ORBStoreList> storeList;
    engine::Handle<ORBStoreManager> storeManager;
    /// After a buy went through / was refused for lack of coins (the list is rebuilt first).
    engine::EventList<> onHasCoins;
    engine::EventList<> onNotHasCoins;
    /// After a buy was refused with the coins there: what it adds would pass an item's maximum.
    engine::EventList<> onFull;

    std::vector<ORBPurchasablePack*> GetDataList() override;
    engine::SceneObject* GetComponentList(ORBPurchasablePack* pack, int index, engine::SceneObject* row,
                                          engine::SceneObject* parent) override;

    /// Shows buy, or select / selected, and binds the three buttons to `pack`.
    void CostAndSelection(const ORBPurchasablePack& pack, WrapperPack& wrapper, bool firstTime);
    void InitBuyItemOnClickListener(WrapperPack& wrapper, const ORBPurchasablePack& pack);
    void InitSelectItemOnClickListener(WrapperPack& wrapper, const ORBPurchasablePack& pack);
    void InitSelectedItemOnClickListener(WrapperPack& wrapper);
    void OnHasCoins();
    void OnNotHasCoins();

    /// A tap on the buy button of `pack`.
    void TryBuy(const ORBPurchasablePack& pack);
    /// A tap on the select button of `pack`.
    void TrySelect(const ORBPurchasablePack& pack);

private:
    void FillView(PackageableView& view, ORBPackageable* item, float amount);
    void Refresh();
};
