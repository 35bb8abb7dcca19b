/*
 * Checks purchases, saving, selection groups and change notifications of the store manager. The
 * fixture makes a manager with coins, lives limited to 10 and stars; tests build packs through
 * MakePack, which also enters them in the manager's catalogue, and set quantities before they buy
 * or select. Results are read back from the items, the log and a journal shared by the purchase
 * callbacks and the recording listeners. Registering a listener is journalled too, which is why
 * tests often clear the journal afterwards. StoreSaveTest runs the same fixture over a recording
 * preference store to see what is committed and when.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/store/ORBStoreManager.h"
#include "tests/game/inventory/InventoryTest.h"
#include "tests/game/inventory/RecordingPreferenceStore.h"

namespace {

using inventory_testing::InventoryTest;
using inventory_testing::RecordingPreferenceStore;
using Journal = std::vector<std::string>;

class StoreTest : public InventoryTest {
protected:
    StoreTest() : StoreTest(engine::HeadlessRuntime::Options{}) {}
    explicit StoreTest(engine::HeadlessRuntime::Options options) : InventoryTest(std::move(options)) {
        manager_ = &AddManager();
        coins_ = &MakeItem<ORBCoin>(1, "Coins");
        lives_ = &MakeItem(2, "Lives", 0.0f, 10.0f);
        stars_ = &MakeItem(3, "Stars");
    }

    ORBPurchasablePack& MakePack(const std::string& name, std::vector<CoinsToPurchase> price,
                                 std::vector<PackageableObjects> contents) {
        auto& pack = Make<ORBPurchasablePack>();
        pack.name = name;
        pack.coinsToPurchase = std::move(price);
        pack.packageableObjects = std::move(contents);
        // Groups list their members in the order of this catalogue, so tests that expect an order
        // of names depend on the order of their MakePack calls.
        manager_->allPacks.emplace_back(&pack);
        return pack;
    }

    /// A member of selection group `group`.
    ORBPackageable& MakeSkin(int id, const std::string& name, int group, float owned) {
        auto& skin = MakeItem(id, name, owned);
        skin.selectGroup = group;
        return skin;
    }

    std::vector<std::string> Names(const ORBStoreManager::Group* group) {
        // A null group gives an empty vector, the same as a group without members; tests that care
        // about the difference compare the pointer with nullptr.
        std::vector<std::string> names;
        if (group) {
            for (const auto& member : *group) names.push_back(member->name);
        }
        return names;
    }

    ORBStoreManager* manager_ = nullptr;
    ORBCoin* coins_ = nullptr;
    ORBPackageable* lives_ = nullptr;
    ORBPackageable* stars_ = nullptr;
};

TEST_F(StoreTest, TryBuyTakesThePriceAndAddsTheContentsOrChangesNothing) {
    struct Case {
        const char* what;
        float coins;
        float lives;
        std::vector<int> price;  ///< amounts, all in coins
        bool bought;
        float coinsAfter;
        float livesAfter;
        Journal callbacks;
    };
    // Each pack holds 3 lives and lives stop at 10: from 8 the result would be 11, refused; from 7
    // it is exactly 10, allowed. With {100, 100} each entry alone is covered by 150 coins, but the
    // sum of 200 is not. A refusal over the maximum calls neither callback, so "no coins" stands
    // for a lack of coins alone.
    const Case cases[] = {
        {"enough", 150.0f, 2.0f, {100}, true, 50.0f, 5.0f, {"has coins"}},
        {"exactly enough", 100.0f, 2.0f, {100}, true, 0.0f, 5.0f, {"has coins"}},
        {"free pack", 0.0f, 2.0f, {}, true, 0.0f, 5.0f, {"has coins"}},
        {"not enough", 99.0f, 2.0f, {100}, false, 99.0f, 2.0f, {"no coins"}},
        // A coin named twice must cover the sum: never spent below zero.
        {"one coin in two entries", 150.0f, 2.0f, {100, 100}, false, 150.0f, 2.0f, {"no coins"}},
        {"one coin in two entries, enough", 200.0f, 2.0f, {100, 100}, true, 0.0f, 5.0f, {"has coins"}},
        // The contents would pass the maximum: the coins stay with the player.
        {"at the maximum", 150.0f, 10.0f, {100}, false, 150.0f, 10.0f, {}},
        {"would pass the maximum", 150.0f, 8.0f, {100}, false, 150.0f, 8.0f, {}},
        {"reaches the maximum", 150.0f, 7.0f, {100}, true, 50.0f, 10.0f, {"has coins"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CoinsToPurchase> price;
        for (int amount : c.price) price.push_back({coins_, amount});
        auto& pack = MakePack("Lives x3", price, {{lives_, 3.0f}});
        coins_->SetQuantity(c.coins);
        lives_->SetQuantity(c.lives);
        journal.clear();

        EXPECT_EQ(manager_->TryBuy(pack, Note("has coins"), Note("no coins")), c.bought);
        EXPECT_FLOAT_EQ(coins_->GetQuantity(), c.coinsAfter);
        EXPECT_FLOAT_EQ(lives_->GetQuantity(), c.livesAfter);
        EXPECT_EQ(journal, c.callbacks);
    }
    EXPECT_TRUE(Log().Contains("Pack Lives x3 was not bought: Lives would pass its maximum"));
}

TEST_F(StoreTest, TryBuyWithoutCallbacksStillBuys) {
    auto& pack = MakePack("Stars", {{coins_, 10}}, {{stars_, 1.0f}, {lives_, 1.0f}});
    coins_->SetQuantity(10.0f);
    EXPECT_TRUE(manager_->TryBuy(pack));
    EXPECT_FLOAT_EQ(stars_->GetQuantity(), 1.0f);
    EXPECT_FLOAT_EQ(lives_->GetQuantity(), 1.0f);
    // The first purchase took all 10 coins, so this one runs the refusing path without callbacks
    // as well.
    EXPECT_FALSE(manager_->TryBuy(pack));
}

TEST_F(StoreTest, PackWithMissingEntriesIsNeverBought) {
    auto& goneCoin = MakeItem<ORBCoin>(9, "Old coins", 500.0f);
    auto& noCoin = MakePack("Broken price", {{&goneCoin, 1}}, {{stars_, 1.0f}});
    auto& goneItem = MakeItem(8, "Old item");
    auto& noItem = MakePack("Broken contents", {{coins_, 1}}, {{&goneItem, 1.0f}});
    // The packs were made while both were alive and now refer to freed objects, which must read as
    // missing. The 500 old coins show that the first refusal is not about the amount, and the 5
    // coins would cover the price of 1 in the second pack.
    Free(goneCoin);
    Free(goneItem);
    coins_->SetQuantity(5.0f);

    EXPECT_FALSE(manager_->TryBuy(noCoin));
    EXPECT_FALSE(manager_->TryBuy(noItem));
    // Still 5: the contents are checked before the price is taken.
    EXPECT_FLOAT_EQ(coins_->GetQuantity(), 5.0f);
    EXPECT_FLOAT_EQ(stars_->GetQuantity(), 0.0f);
    EXPECT_TRUE(Log().Contains("The price of pack Broken price names a missing coin"));
    EXPECT_TRUE(Log().Contains("Pack Broken contents contains a missing item"));
}

TEST_F(StoreTest, PurchaseAnnouncesCoinsThenContents) {
    auto& pack = MakePack("Mixed", {{coins_, 5}}, {{lives_, 1.0f}, {stars_, 2.0f}});
    coins_->SetQuantity(5.0f);
    AddListener("hud", *manager_, {coins_, lives_, stars_});
    journal.clear();

    manager_->TryBuy(pack, Note("bought"));
    EXPECT_EQ(journal, (Journal{"hud change Coins", "hud change Lives", "hud change Stars", "bought"}));
}

class StoreSaveTest : public StoreTest {
protected:
    StoreSaveTest() : StoreTest(RecordingPreferenceStore::Options()) {}
    RecordingPreferenceStore& Store() { return dynamic_cast<RecordingPreferenceStore&>(World().Prefs()); }
};

TEST_F(StoreSaveTest, APurchaseReachesTheSavedGameInOneChangeSet) {
    auto& pack = MakePack("Lives and stars", {{coins_, 40}}, {{lives_, 3.0f}, {stars_, 1.0f}});
    coins_->SetQuantity(100.0f);
    // Ends the frame in which the setup wrote its quantities; what it recorded is then cleared,
    // leaving the purchase as the one thing seen below.
    Step();
    Store().commits.clear();

    ASSERT_TRUE(manager_->TryBuy(pack));
    EXPECT_TRUE(Store().commits.empty());  // nothing reaches the disk before the frame ends
    Step(3);

    ASSERT_EQ(Store().commits.size(), 1u);
    const auto& changes = Store().commits.front().changes;
    using Value = engine::PreferenceStore::Value;
    EXPECT_EQ(changes.at("Packageable 1"), Value(60.0f));
    EXPECT_EQ(changes.at("Packageable 2"), Value(3.0f));
    EXPECT_EQ(changes.at("Packageable 3"), Value(1.0f));
}

TEST_F(StoreSaveTest, ARefusedPurchaseWritesNothing) {
    auto& pack = MakePack("Lives", {{coins_, 40}}, {{lives_, 3.0f}});
    coins_->SetQuantity(100.0f);
    // 9 + 3 = 12 passes the maximum of 10, so the purchase is refused although the coins would do.
    lives_->SetQuantity(9.0f);
    Step();
    Store().commits.clear();

    EXPECT_FALSE(manager_->TryBuy(pack));
    Step();
    EXPECT_TRUE(Store().commits.empty());
}

TEST_F(StoreTest, GroupsHoldEachItemOnceAndTheOpenerLearnsTheManager) {
    auto& red = MakeSkin(10, "Red", 1, 1.0f);
    auto& blue = MakeSkin(11, "Blue", 1, 0.0f);
    auto& hat = MakeSkin(12, "Hat", 2, 0.0f);
    MakePack("Red", {}, {{&red, 1.0f}});
    MakePack("Red and blue", {}, {{&red, 1.0f}, {&blue, 1.0f}});
    manager_->packageablesNotInStore = {&hat, &blue};

    // Packs are read first, then packageablesNotInStore. Red is in two packs and listed once; Blue
    // comes from a pack and again from the extra list, and appears twice.
    EXPECT_EQ(Names(manager_->PackageablesByGroup(1)), (Journal{"Red", "Blue", "Blue"}));
    EXPECT_EQ(Names(manager_->PackageablesByGroup(2)), Journal{"Hat"});
    EXPECT_EQ(manager_->PackageablesByGroup(3), nullptr);
    // The manager is given to the item that opens a group, here Red and Hat; Blue joined an
    // existing one.
    EXPECT_EQ(red.StoreManager(), manager_);
    EXPECT_EQ(hat.StoreManager(), manager_);
    EXPECT_EQ(blue.StoreManager(), nullptr);

    // Built once: later catalogue changes are not seen.
    MakePack("Stars", {}, {{stars_, 1.0f}});
    EXPECT_EQ(manager_->PackageablesByGroup(-1), nullptr);
}

TEST_F(StoreTest, CatalogueErrorsAreLoggedAndSkipped) {
    auto& red = MakeSkin(10, "Red", 1, 0.0f);
    // Shares ID 10 with Red. Red's pack is read first and keeps the ID, so Green is left out of
    // the group although it is a different object.
    auto& impostor = MakeSkin(10, "Green", 1, 0.0f);
    auto& gone = Make<ORBPurchasablePack>();
    manager_->allPacks.emplace_back(&gone);
    Free(gone);
    MakePack("Red", {}, {{&red, 1.0f}});
    MakePack("Greens", {}, {{&impostor, 1.0f}});

    EXPECT_EQ(Names(manager_->PackageablesByGroup(1)), Journal{"Red"});
    EXPECT_TRUE(Log().Contains("There is a null package"));
    EXPECT_TRUE(Log().Contains("Error in pack Greens.- Red and Green have the same ID ==> 10"));
}

TEST_F(StoreTest, SelectingAnItemClearsTheRestOfItsGroup) {
    struct Case {
        const char* what;
        std::vector<int> selectedBefore;  ///< indexes into red, blue, gold
        int chosen;
        bool result;
        Journal announced;
    };
    // The result says whether the choice is new, not whether the item ends up selected: in the
    // third case Blue was already chosen, so it is false, yet Gold is still cleared and announced.
    const Case cases[] = {
        {"newly chosen", {0}, 1, true, {"skins change Red", "skins change Blue"}},
        {"nothing chosen before", {}, 2, true, {"skins change Gold"}},
        {"already chosen, another is cleared", {1, 2}, 1, false, {"skins change Gold"}},
        {"already chosen alone", {1}, 1, false, {}},
    };
    auto& red = MakeSkin(10, "Red", 1, 1.0f);
    auto& blue = MakeSkin(11, "Blue", 1, 1.0f);
    auto& gold = MakeSkin(12, "Gold", 1, 1.0f);
    ORBPackageable* skins[] = {&red, &blue, &gold};
    // These skins are in no pack, so this list is what brings them into group 1; without it
    // TrySelect would refuse, as the next test shows.
    manager_->packageablesNotInStore = {&red, &blue, &gold};
    AddListener("skins", *manager_, {&red, &blue, &gold});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before the preset, so a choice left by the previous case cannot leak in; the
        // journal is emptied last to keep just what TrySelect announces.
        for (ORBPackageable* skin : skins) skin->Select(false);
        for (int i : c.selectedBefore) skins[i]->Select(true);
        journal.clear();

        EXPECT_EQ(manager_->TrySelect(*skins[c.chosen]), c.result);
        EXPECT_EQ(journal, c.announced);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(skins[i]->Selected(), i == c.chosen) << i;
        EXPECT_EQ(manager_->SelectedByGroup(1), skins[c.chosen]);
    }
}

TEST_F(StoreTest, SelectingInAGroupTheCatalogueLacksChangesNothing) {
    // Owned, so the refusal is about group 7 being absent from the catalogue and not about
    // ownership.
    auto& loner = MakeSkin(20, "Loner", 7, 1.0f);
    EXPECT_FALSE(manager_->TrySelect(loner));
    EXPECT_FALSE(loner.Selected());
    EXPECT_EQ(manager_->SelectedByGroup(7), nullptr);
}

TEST_F(StoreTest, SelectingAPackNeedsEveryItemOwnedAndClearsTheirGroupsInEveryPack) {
    auto& red = MakeSkin(10, "Red", 1, 1.0f);
    auto& blue = MakeSkin(11, "Blue", 1, 1.0f);
    auto& cap = MakeSkin(12, "Cap", 2, 1.0f);
    auto& hat = MakeSkin(13, "Hat", 2, 0.0f);
    auto& music = MakeSkin(14, "Music", 3, 1.0f);
    auto& redPack = MakePack("Red", {}, {{&red, 1.0f}});
    auto& bluePack = MakePack("Blue with hat", {}, {{&blue, 1.0f}, {&hat, 1.0f}});
    MakePack("Cap and music", {}, {{&cap, 1.0f}, {&music, 1.0f}});
    for (ORBPackageable* item : {&red, &cap, &music}) item->Select(true);
    AddListener("skins", *manager_, {&red, &blue, &cap, &hat, &music});
    journal.clear();

    // The hat is not owned: nothing changes.
    EXPECT_FALSE(manager_->TrySelect(bluePack));
    EXPECT_TRUE(red.Selected());
    EXPECT_TRUE(cap.Selected());
    EXPECT_TRUE(journal.empty());

    // Now every item of the pack is owned. Blue clears Red in group 1, Hat clears Cap in group 2,
    // and Music stays because the pack has nothing in group 3.
    hat.SetQuantity(1.0f);
    EXPECT_TRUE(manager_->TrySelect(bluePack));
    EXPECT_FALSE(red.Selected());
    EXPECT_FALSE(cap.Selected());   // same group as the hat, in another pack
    EXPECT_TRUE(music.Selected());  // another group
    EXPECT_TRUE(blue.Selected());
    EXPECT_TRUE(hat.Selected());
    EXPECT_EQ(journal, (Journal{"skins change Blue", "skins change Hat"}));  // cleared ones are not told

    // Clears group 1 alone: Hat was chosen together with Blue but stays, since selection is kept
    // per item and not per pack.
    EXPECT_TRUE(manager_->TrySelect(redPack));
    EXPECT_FALSE(blue.Selected());
    EXPECT_TRUE(hat.Selected());
}

TEST_F(StoreTest, SelectingAPackSkipsMissingPacks) {
    auto& red = MakeSkin(10, "Red", 1, 1.0f);
    auto& gone = Make<ORBPurchasablePack>();
    manager_->allPacks.emplace_back(&gone);
    Free(gone);
    auto& redPack = MakePack("Red", {}, {{&red, 1.0f}});
    EXPECT_TRUE(manager_->TrySelect(redPack));
    EXPECT_TRUE(red.Selected());
    EXPECT_TRUE(Log().Contains("There is a null pack in allPacks List"));
}

TEST_F(StoreTest, AListenerIsRegisteredOncePerItem) {
    // Coins are named twice here and a third time on the next line, yet the listener hears of
    // being added, and later of a change, once.
    auto& hud = AddListener("hud", *manager_, {coins_, coins_});
    manager_->AddOnPackageableChange(hud, *coins_);
    EXPECT_EQ(journal, Journal{"hud added Coins"});
    journal.clear();
    manager_->OnPackageableChange(*coins_);
    EXPECT_EQ(journal, Journal{"hud change Coins"});
    manager_->OnPackageableChange(*lives_);  // no listeners: ignored
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(StoreTest, ListenersAddedDuringANotificationAreToldFromTheNextOne) {
    auto& first = AddListener("first", *manager_, {coins_});
    auto& late = AddComponent<inventory_testing::RecordingListener>("late", [&](auto& l) { l.journal = &journal; });
    // The hook runs again in the second notification, but late is registered by then, so the
    // journal shows no second "late added".
    first.onChangeHook = [&](ORBPackageable& item) { manager_->AddOnPackageableChange(late, item); };
    journal.clear();

    manager_->OnPackageableChange(*coins_);
    EXPECT_EQ(journal, (Journal{"first change Coins", "late added Coins"}));
    journal.clear();
    manager_->OnPackageableChange(*coins_);
    EXPECT_EQ(journal, (Journal{"first change Coins", "late change Coins"}));
}

TEST_F(StoreTest, ListenersDestroyedDuringANotificationAreSkipped) {
    auto& first = AddListener("first", *manager_, {coins_});
    auto& second = AddListener("second", *manager_, {coins_});
    auto& third = AddListener("third", *manager_, {coins_});
    // Second is destroyed while the manager is still going through the listeners, before its own
    // turn; third must still be reached.
    first.onChangeHook = [&](ORBPackageable&) { World().Destroy(second.Owner()); };
    journal.clear();

    manager_->OnPackageableChange(*coins_);
    EXPECT_EQ(journal, (Journal{"first change Coins", "third change Coins"}));
    Step();  // the listener is freed
    // The hook refers to second, which is freed by now, so it must be gone before the next
    // notification.
    first.onChangeHook = nullptr;
    journal.clear();
    manager_->OnPackageableChange(*coins_);
    EXPECT_EQ(journal, (Journal{"first change Coins", "third change Coins"}));
    (void)third;
}

TEST_F(StoreTest, AFreedItemTakesItsListenersWithIt) {
    auto& old = MakeItem(5, "Old");
    auto& hud = AddListener("hud", *manager_, {&old});
    Free(old);
    // Whatever is made next (possibly at the same address) starts with no listeners.
    auto& fresh = MakeItem(6, "Fresh");
    // The listener itself is still alive and can register for another item after its old one is
    // gone. The note of that registration is cleared next, so a change told for Fresh would stand
    // out.
    manager_->AddOnPackageableChange(hud, *stars_);
    journal.clear();
    manager_->OnPackageableChange(fresh);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
