#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/graphics/Sprite.h"
#include "game/inventory/ORBCoin.h"
#include "game/inventory/ORBPackageable.h"

/// One price entry of a pack: `quantity` coins of the currency `coinsToPurchase`.
struct CoinsToPurchase {
    engine::Handle<ORBCoin> coinsToPurchase;
    int quantity = 0;
};

/// One content entry of a pack: one buy adds `quantity` to `packageable`.
struct PackageableObjects {
    engine::Handle<ORBPackageable> packageable;
    float quantity = 0.0f;
};

/// A pack of the store catalogue, bought with coins. An authored definition created by the
/// scenes (or tests); handles to it read as none once it is freed.
class ORBPurchasablePack : public engine::Object {
public:
    int id = 0;
    /// Shown on the pack's row and named in catalogue errors.
    std::string name;
    /// The price; empty means the pack costs nothing.
    std::vector<CoinsToPurchase> coinsToPurchase;
    float ltv = 0.0f;
    std::vector<PackageableObjects> packageableObjects;
    int timesToPurchase = 0;
    std::shared_ptr<engine::Sprite> icon;
    /// The template (engine::Templates) of the graphic made once into the pack's row of a store
    /// list; empty for none.
    std::string purchasableGraphic;
    /// Captions shown on the pack's row.
    std::string offer;
    std::string data;
};
