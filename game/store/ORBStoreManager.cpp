/*
 * Settles purchases and selections against the quantities and flags that the items themselves
 * hold. A purchase first totals the price and the contents per item, then writes the coins, then
 * the contents, and announces each batch to the registered listeners. Selection has two routes: a
 * pack clears its groups by walking the whole catalogue, while a single item goes through the
 * group map built on first use. Announcements look up the item's record in the listener registry
 * and call the listeners still alive.
 */
#include "game/store/ORBStoreManager.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace {
using engine::Handle;

/// The total amount per item of a list of entries, so repeated items are judged together; none
/// (with `missingEntry` logged) when an entry names a missing item.
template <class Entry, class Amount>
std::optional<std::map<ORBPackageable*, float>> Totals(const std::vector<Entry>& entries, Amount amount,
                                                       const std::string& missingEntry) {
    std::map<ORBPackageable*, float> totals;
    for (const Entry& entry : entries) {
        const auto [item, value] = amount(entry);
        if (!item) {
            engine::Log::Error(missingEntry);
            // One missing item voids the whole total, so both callers refuse the purchase instead
            // of charging or granting a part of it.
            return std::nullopt;
        }
        // Entries of 30 and 50 for the same coin become one total of 80, so a balance of 60 fails
        // although it covers either entry alone.
        totals[item] += value;
    }
    return totals;
}

/// Calls `call(pack, item)` for every live item of every pack, warning about missing packs.
template <class Call>
void ForEachContent(const std::vector<Handle<ORBPurchasablePack>>& packs, std::string_view missingPack, Call call) {
    for (const auto& handle : packs) {
        const ORBPurchasablePack* pack = handle.Get();
        if (!pack) {
            engine::Log::Warning(missingPack);
            continue;
        }
        for (const auto& entry : pack->packageableObjects) {
            // A missing item inside a live pack is skipped without a message, unlike a missing
            // pack.
            if (ORBPackageable* item = entry.packageable.Get()) call(*pack, *item);
        }
    }
}

std::pair<ORBPackageable*, float> PriceOf(const CoinsToPurchase& entry) {
    return {entry.coinsToPurchase.Get(), static_cast<float>(entry.quantity)};
}

std::pair<ORBPackageable*, float> ContentOf(const PackageableObjects& entry) {
    return {entry.packageable.Get(), entry.quantity};
}
}  // namespace

const ORBStoreManager::GroupMap& ORBStoreManager::PackageablesByGroupDictionary() {
    if (!packageablesByGroupDictionary_) BuildGroups();
    return *packageablesByGroupDictionary_;
}

void ORBStoreManager::BuildGroups() {
    // The map has to exist before the loops below, because AddPackageableToGroupList dereferences
    // the optional without a check.
    packageablesByGroupDictionary_.emplace();
    std::map<int, ORBPackageable*> byId;
    ForEachContent(allPacks, "There is a null package", [&](const ORBPurchasablePack& pack, ORBPackageable& item) {
        // The first item seen with an id keeps it. Meeting that same item again in another pack
        // does nothing; a different item with the same id is logged and left out of the groups.
        const auto [found, added] = byId.emplace(item.id, &item);
        if (added) {
            AddPackageableToGroupList(item);
        } else if (found->second != &item) {
            engine::Log::Error("Error in pack " + pack.name + ".- " + found->second->name + " and " + item.name +
                               " have the same ID ==> " + std::to_string(item.id));
        }
    });
    // Added after the catalogue, so within a group these come behind the members found in packs,
    // and SelectedByGroup looks at them last.
    for (const auto& item : packageablesNotInStore) {
        if (ORBPackageable* packageable = item.Get()) AddPackageableToGroupList(*packageable);
    }
}

void ORBStoreManager::AddPackageableToGroupList(ORBPackageable& item) {
    auto& groups = *packageablesByGroupDictionary_;
    auto found = groups.find(item.selectGroup);
    if (found == groups.end()) {
        // Only the member that opens a group is pointed at this manager; the others keep theirs.
        found = groups.emplace(item.selectGroup, Group{}).first;
        item.SetStoreManager(this);
    }
    found->second.emplace_back(&item);
}

const ORBStoreManager::Group* ORBStoreManager::PackageablesByGroup(int group) {
    const auto& groups = PackageablesByGroupDictionary();
    const auto found = groups.find(group);
    // Nodes of a std::map do not move, so the pointer stays valid when other groups are added.
    return found == groups.end() ? nullptr : &found->second;
}

ORBPackageable* ORBStoreManager::SelectedByGroup(int group) {
    const Group* members = PackageablesByGroup(group);
    if (!members) return nullptr;
    for (const auto& member : *members) {
        if (member && member->Selected()) return member.Get();
    }
    return nullptr;
}

bool ORBStoreManager::HasEnoughtCoins(const ORBPurchasablePack& pack) const {
    const auto price =
        Totals(pack.coinsToPurchase, PriceOf, "The price of pack " + pack.name + " names a missing coin");
    // An empty price passes, since all_of holds for no entries. An exact match passes too: a
    // balance of 80 pays a price of 80.
    return price && std::ranges::all_of(*price, [](const auto& p) { return p.first->GetQuantity() >= p.second; });
}

bool ORBStoreManager::CanReceive(const ORBPurchasablePack& pack) const {
    const auto contents = Totals(pack.packageableObjects, ContentOf, "Pack " + pack.name + " contains a missing item");
    if (!contents) return false;
    for (const auto& [item, amount] : *contents) {
        // The test is on the balance after the whole pack: with 8 owned and two entries of 5,
        // CanStore is asked about 18.
        if (!item->CanStore(item->GetQuantity() + amount)) {
            engine::Log::Warning("Pack " + pack.name + " was not bought: " + item->name + " would pass its maximum");
            return false;
        }
    }
    return true;
}

bool ORBStoreManager::TryBuy(const ORBPurchasablePack& pack, const OnHasCoins& onHasCoins,
                             const OnHasCoins& onNotHasCoins) {
    // Both checks run before any write, because the two steps that follow neither check nor roll
    // back. The price comes first, so a player short of coins gets `onNotHasCoins` even when the
    // contents would not fit either.
    if (!HasEnoughtCoins(pack)) {
        if (onNotHasCoins) onNotHasCoins();
        return false;
    }
    if (!CanReceive(pack)) return false;
    // Coin listeners are called within this step and so see the coins taken but the contents not
    // yet added.
    ComsumeCoins(pack);
    EarnPurchasablePack(pack);
    if (onHasCoins) onHasCoins();
    return true;
}

void ORBStoreManager::ComsumeCoins(const ORBPurchasablePack& pack) {
    std::vector<Handle<ORBPackageable>> changed;
    for (const auto& entry : pack.coinsToPurchase) {
        ORBCoin* coin = entry.coinsToPurchase.Get();
        if (!coin) continue;
        // The balance is read afresh for each entry, so two entries of one coin, 30 and 50, bring
        // 100 to 70 and then 20.
        coin->SetQuantity(coin->GetQuantity() - static_cast<float>(entry.quantity));
        changed.emplace_back(coin);
    }
    // Announced after the loop, so these calls find the whole price already taken.
    OnPackageableChange(changed);
}

void ORBStoreManager::EarnPurchasablePack(const ORBPurchasablePack& pack) {
    std::vector<Handle<ORBPackageable>> changed;
    for (const auto& entry : pack.packageableObjects) {
        ORBPackageable* item = entry.packageable.Get();
        if (!item) continue;
        // Adds without asking CanStore; TryBuy has done so through CanReceive, and a direct caller
        // has to see to it beforehand.
        item->SetQuantity(item->GetQuantity() + entry.quantity);
        changed.emplace_back(item);
    }
    OnPackageableChange(changed);
}

bool ORBStoreManager::TrySelect(const ORBPurchasablePack& pack) {
    std::set<int> groups;
    // This pass only reads, so an unowned item ends the call before any flag is touched. A pack
    // without contents passes and selects nothing.
    for (const auto& entry : pack.packageableObjects) {
        const ORBPackageable* item = entry.packageable.Get();
        if (!item || item->GetQuantity() <= 0.0f) return false;
        groups.insert(item->selectGroup);
    }
    // The pack's own items are cleared here too when the catalogue holds them, so the selecting
    // loop must come afterwards.
    ForEachContent(allPacks, "There is a null pack in allPacks List",
                   [&](const ORBPurchasablePack&, ORBPackageable& item) {
                       if (groups.contains(item.selectGroup)) item.Select(false);
                   });
    std::vector<Handle<ORBPackageable>> changed;
    for (const auto& entry : pack.packageableObjects) {
        entry.packageable->Select(true);
        changed.push_back(entry.packageable);
    }
    OnPackageableChange(changed);
    return true;
}

bool ORBStoreManager::TrySelect(ORBPackageable& item) {
    const Group* members = PackageablesByGroup(item.selectGroup);
    if (!members) return false;
    std::vector<Handle<ORBPackageable>> changed;
    bool newlySelected = false;
    for (const auto& memberHandle : *members) {
        ORBPackageable* member = memberHandle.Get();
        if (!member) continue;
        // Read before Select changes it, so that the list takes only members whose flag flips.
        // With A chosen and B picked out of A, B and C, it holds A and B but not C.
        const bool wasSelected = member->Selected();
        if (member != &item) {
            member->Select(false);
            if (wasSelected) changed.push_back(memberHandle);
        } else if (!wasSelected) {
            member->Select(true);
            changed.push_back(memberHandle);
            newlySelected = true;
        }
    }
    OnPackageableChange(changed);
    return newlySelected;
}

ORBStoreManager::Listeners* ORBStoreManager::FindListeners(const ORBPackageable& item) {
    const auto found = std::ranges::find_if(onPackageableRecord_, [&](const Listeners& l) { return l.item == &item; });
    // The pointer leads into a vector: it goes stale once a record is added or erased, so use it
    // before registering anything.
    return found == onPackageableRecord_.end() ? nullptr : &*found;
}

void ORBStoreManager::AddOnPackageableChange(::OnPackageableChange& listener, ORBPackageable& item) {
    // Entries of freed items go first: a new item could be given the same address.
    std::erase_if(onPackageableRecord_, [](const Listeners& l) { return l.item.IsNone(); });
    Listeners* entry = FindListeners(item);
    if (!entry) entry = &onPackageableRecord_.emplace_back(Listeners{&item, {}});
    std::erase_if(entry->listeners, [](const auto& l) { return l.IsNone(); });
    if (std::ranges::find(entry->listeners, &listener) != entry->listeners.end()) return;
    entry->listeners.emplace_back(&listener);
    // Comes last because OnAdded may register further listeners, which can move the records and
    // leave `entry` dangling.
    listener.OnAdded(item);
}

void ORBStoreManager::OnPackageableChange(ORBPackageable& item) {
    const Listeners* entry = FindListeners(item);
    if (!entry) return;
    // A copy: listeners may register others (or be destroyed) while they are told.
    const auto listeners = entry->listeners;
    // A listener may free the item while it is told. The reference cannot show that, so the handle
    // is tested before each call.
    const Handle<ORBPackageable> itemHandle(&item);
    for (const auto& listener : listeners) {
        if (!itemHandle) return;
        if (listener && !listener->IsDestroyPending()) listener->OnChange(item);
    }
}

void ORBStoreManager::OnPackageableChange(const std::vector<Handle<ORBPackageable>>& items) {
    for (const auto& item : items) {
        if (item) OnPackageableChange(*item);
    }
}
