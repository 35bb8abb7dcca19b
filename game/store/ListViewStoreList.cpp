/*
 * Supplies the list-building base class with the adapter that makes its rows.
 */
#include "game/store/ListViewStoreList.h"

#include "game/store/ArrayAdapterPack.h"

ArrayAdapter<ORBPurchasablePack>* ListViewStoreList::GetArrayAdapter() { return arrayAdapter.Get(); }
