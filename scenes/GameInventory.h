#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/inventory/ORBCoin.h"
#include "game/inventory/ORBPackageable.h"
#include "game/rewards/LivesRefill.h"
#include "game/store/ORBPurchasablePack.h"
#include "game/store/ORBStoreList.h"
#include "game/store/ORBStoreManager.h"

namespace scenes {

/// The game's items (coins, lives, stars, help, glasses) and the packs the store sells, owned by
/// the main scene for as long as it is loaded. Each item is a component on a child object of this
/// one ("Item Coins"...). Every item tells `storeManager`, so counters that listen to it refresh
/// on each change.
class GameInventory : public engine::Component {
public:
    // Item numbers: they alone make the saved-game keys, so they never change.
    static constexpr int CoinsId = 1;
    static constexpr int LivesId = 2;
    static constexpr int StarsId = 3;
    static constexpr int HelpId = 4;
    static constexpr int GlassesId = 5;
    /// The answer-button themes: one selection group, each bought once. The classic one is the
    /// new player's, chosen from the start.
    static constexpr int ThemeClassicId = 6;
    static constexpr int ThemeOceanId = 7;
    static constexpr int ThemeVioletId = 8;
    static constexpr int ThemeSunsetId = 9;
    static constexpr int ThemeGroup = 1;
    /// The packs a store button may name (the others are found through the store lists).
    static constexpr int LivesPackId = 1;
    static constexpr int OfferPackId = 20;
    /// What the one-time offer's pack costs.
    static constexpr int OfferPrice = 100;
    /// Side of an item's graphic (the template named in its `graphic`), in logical pixels.
    static constexpr int GraphicSize = 72;

    /// A new player starts with these.
    static constexpr float StartCoins = 150.0f;
    static constexpr float StartLives = 5.0f;
    static constexpr float StartPowerUps = 3.0f;

    /// The icon the screens show for an item (a heart for lives...); empty for another item.
    static const char* ItemEmoji(const ORBPackageable& item);

    /// Makes the items (under this component's object) and packs and ties them to `manager`.
    void Build(ORBStoreManager& manager);

    /// The store manager every item tells (the one given to Build).
    ORBStoreManager& Store() const { return *store_; }
    ORBCoin& Coins() const { return *coins_; }
    ORBPackageable& Lives() const { return *lives_; }
    ORBPackageable& Stars() const { return *stars_; }
    ORBPackageable& Help() const { return *help_; }
    ORBPackageable& Glasses() const { return *glasses_; }
    /// Gives lives back over time, up to StartLives.
    LivesRefill& Refill() const { return *refill_; }
    const std::vector<std::unique_ptr<ORBPurchasablePack>>& Packs() const { return packs_; }
    /// The answer-button themes, classic first.
    const std::vector<ORBPackageable*>& Themes() const { return themes_; }
    /// The store's lists, in the order of its tabs: lives, power-ups, themes.
    const std::vector<std::unique_ptr<ORBStoreList>>& StoreLists() const { return storeLists_; }
    /// The one-time offer's pack: lives, stars, help and glasses, in the amounts of the live offer.
    ORBPurchasablePack& OfferPack() const { return *offerPack_; }
    /// The list that shows the offer pack alone.
    ORBStoreList& OfferList() const { return *offerList_; }
    /// The pack numbered `id`, or nullptr.
    ORBPurchasablePack* FindPack(int id) const;

private:
    ORBPurchasablePack& AddPack(int id, const char* nameKey, int price, ORBPackageable& item, float quantity);
    void AddStoreList(int id, const char* nameKey, std::vector<int> packIds);

    template <class Item>
    Item& MakeItem(int id, const char* name, float initQuantity, ORBStoreManager& manager);

    ORBStoreManager* store_ = nullptr;
    ORBCoin* coins_ = nullptr;
    ORBPackageable* lives_ = nullptr;
    ORBPackageable* stars_ = nullptr;
    ORBPackageable* help_ = nullptr;
    ORBPackageable* glasses_ = nullptr;
    LivesRefill* refill_ = nullptr;
    std::vector<std::unique_ptr<ORBPurchasablePack>> packs_;
    std::vector<ORBPackageable*> themes_;
    std::vector<std::unique_ptr<ORBStoreList>> storeLists_;
    std::unique_ptr<ORBPurchasablePack> offerPack_;
    std::unique_ptr<ORBStoreList> offerList_;
};

}  // namespace scenes
