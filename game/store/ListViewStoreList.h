#pragma once

#include "engine/core/Object.h"
#include "game/store/ListView.h"
#include "game/store/ORBPurchasablePack.h"

class ArrayAdapterPack;

/// The list of the packs of one store list.
class ListViewStoreList : public ListView<ORBPurchasablePack> {
public:
    engine::Handle<ArrayAdapterPack> arrayAdapter;

    ArrayAdapter<ORBPurchasablePack>* GetArrayAdapter() override;
};
