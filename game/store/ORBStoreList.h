#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/store/ORBPurchasablePack.h"

/// The packs of one store list view, in display order. Authored with the scenes.
class ORBStoreList : public engine::Object {
public:
    int id = 0;
    std::string name;
    std::vector<engine::Handle<ORBPurchasablePack>> packs;
};
