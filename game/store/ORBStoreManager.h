#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "game/inventory/ORBPackageable.h"
#include "game/inventory/PackageableChangeSink.h"
#include "game/store/ORBPurchasablePack.h"
#include "game/store/ORBStore.h"
#include "game/store/ORBStoreList.h"
#include "game/store/OnPackageableChange.h"

/// The store of one scene: buys packs with coins, keeps the chosen item of each selection group
/// and tells the registered change listeners about every change that passes through it.
///
/// Quantities and selection flags stay in the saved game (see ORBPackageable); the manager keeps
/// only the group map (built on first use, never rebuilt) and the listener registry.
class ORBStoreManager : public PackageableChangeSink {
public:
    /// Every change an item tells reaches OnPackageableChange.
    ORBStoreManager() : PackageableChangeSink([this](ORBPackageable& item) { OnPackageableChange(item); }) {}

    using Group = std::vector<engine::Handle<ORBPackageable>>;
    using GroupMap = std::map<int, Group>;
    using OnHasCoins = std::function<void()>;

    /// Every pack of the game; its order is the order in which the groups are filled.
    std::vector<engine::Handle<ORBPurchasablePack>> allPacks;
    std::vector<engine::Handle<ORBStoreList>> storeLists;
    std::vector<engine::Handle<ORBStore>> stores;
    /// Members of selection groups that no pack contains.
    std::vector<engine::Handle<ORBPackageable>> packageablesNotInStore;

    /// Selection group -> its members; built from the catalogue on first access.
    const GroupMap& PackageablesByGroupDictionary();
    /// The members of `group`, or nullptr for a group the catalogue does not have.
    const Group* PackageablesByGroup(int group);
    /// The first selected member of `group`, or nullptr.
    ORBPackageable* SelectedByGroup(int group);

    /// Whether the stored coins cover the price. A coin named in several entries must cover
    /// their sum, so a purchase never takes coins below zero.
    bool HasEnoughtCoins(const ORBPurchasablePack& pack) const;
    /// Takes the price and adds the contents, all within this frame so the saved game keeps both
    /// or neither. Too few coins: calls `onNotHasCoins` and changes nothing. Contents that would
    /// pass an item's maximum: nothing is bought and neither callback runs, so coins are never
    /// spent for nothing.
    bool TryBuy(const ORBPurchasablePack& pack, const OnHasCoins& onHasCoins = {},
                const OnHasCoins& onNotHasCoins = {});
    void ComsumeCoins(const ORBPurchasablePack& pack);
    void EarnPurchasablePack(const ORBPurchasablePack& pack);

    /// Makes the pack's contents the chosen items of their groups; false (and no change) when any
    /// of them is not owned.
    bool TrySelect(const ORBPurchasablePack& pack);
    /// Makes `item` the chosen member of its group; true only when it was not chosen before.
    bool TrySelect(ORBPackageable& item);

    /// Registers `listener` for `item` once and calls its OnAdded at once.
    void AddOnPackageableChange(::OnPackageableChange& listener, ORBPackageable& item);
    /// Calls OnChange on the item's live listeners in registration order. A listener registered
    /// meanwhile is first called by the next announcement; one destroyed meanwhile is skipped.
    void OnPackageableChange(ORBPackageable& item);
    /// Announces each item in order, repeats included.
    void OnPackageableChange(const std::vector<engine::Handle<ORBPackageable>>& items);

    void AddPackageableToGroupList(ORBPackageable& item);

private:
    struct Listeners {
        engine::Handle<ORBPackageable> item;
        std::vector<engine::Handle<::OnPackageableChange>> listeners;
    };

    void BuildGroups();
    /// Whether every content item can take what one buy adds.
    bool CanReceive(const ORBPurchasablePack& pack) const;
    Listeners* FindListeners(const ORBPackageable& item);

    std::optional<GroupMap> packageablesByGroupDictionary_;
    std::vector<Listeners> onPackageableRecord_;
};
