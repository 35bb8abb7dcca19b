/*
 * Draws an amount and a prize, then either credits them at once or keeps the pair so it can be
 * shown first. Both ways share Draw. The kept pair lives in randomQuantityToAdd and
 * packageableSelected, so InformRandomPackageable has to run before
 * AddRandomPackageableNowWithoutInform has anything to add.
 */
#include "game/inventory/AddRandomPackageable.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
// Nothing is capped here: an item holding 9 with a maximum of 10 that draws 3 is asked to store
// 12, refuses it and stays at 9.
void Add(const engine::Handle<ORBPackageable>& item, int amount) {
    if (item) item->SetQuantity(item->GetQuantity() + static_cast<float>(amount));
}
}  // namespace

bool AddRandomPackageable::Draw(int& amount, const PackageableSelected*& entry) {
    if (packageables.empty()) {
        engine::Log::Error("AddRandomPackageable has no items to draw on " + Name());
        return false;
    }
    engine::Random& random = GetWorld().GetRandom();
    // Integer ranges exclude their maximum; the authored maximum is a possible amount.
    amount = random.Range(randomQuantity.minQuantity, randomQuantity.maxQuantity + 1);
    entry = &packageables[static_cast<std::size_t>(random.Range(0, static_cast<int>(packageables.size())))];
    return true;
}

void AddRandomPackageable::AddRandomPackageableNow() {
    int amount = 0;
    const PackageableSelected* entry = nullptr;
    if (!Draw(amount, entry)) return;
    Add(entry->packageable, amount);
    entry->onPackageSelected.Invoke();
}

void AddRandomPackageable::AddRandomPackageableDelayed(float timeToWait) {
    Invoke("AddRandomPackageableNow", timeToWait, [this] { AddRandomPackageableNow(); });
}

void AddRandomPackageable::InformRandomPackageable() {
    int amount = 0;
    const PackageableSelected* entry = nullptr;
    if (!Draw(amount, entry)) return;
    randomQuantityToAdd = amount;
    // The entry is copied, so later edits to the list do not alter the kept draw.
    packageableSelected = *entry;
    packageableSelected.onPackageSelected.Invoke();
}

void AddRandomPackageable::AddRandomPackageableNowWithoutInform() {
    Add(packageableSelected.packageable, randomQuantityToAdd);
}
