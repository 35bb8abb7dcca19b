/*
 * Pins down how an item keeps its quantity and selection in the preference store, which limits it
 * applies and whom it tells. Values are read back both through the item and through the raw key
 * built from its number, so a changed key format fails here. Items with the same number share one
 * stored value, and an item with nothing stored falls back to its authored values. Announcements
 * need two links: the item must know the store manager, and a listener must be registered with
 * that manager for the item.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/game/inventory/InventoryTest.h"

namespace {

using inventory_testing::InventoryTest;

class ORBPackageableTest : public InventoryTest {
protected:
    engine::PreferenceStore& Prefs() { return World().Prefs(); }
};

TEST_F(ORBPackageableTest, QuantityLivesInTheSavedGameUnderTheItemsNumber) {
    auto& lives = MakeItem(3, "Lives", 5.0f);
    EXPECT_EQ(lives.PackageableSaveGameID(), "Packageable 3");
    EXPECT_FLOAT_EQ(lives.GetQuantity(), 5.0f);
    // Reading falls back to the initial quantity without writing it, so no key exists until the
    // first store.
    EXPECT_FALSE(Prefs().HasKey("Packageable 3"));

    // Storing the value already shown still counts as a store: the key appears, and the previous
    // quantity becomes the initial 5.
    EXPECT_TRUE(lives.SetQuantity(5.0f));
    EXPECT_FLOAT_EQ(Prefs().GetFloat("Packageable 3"), 5.0f);
    EXPECT_FLOAT_EQ(lives.PreviousQuantity(), 5.0f);

    // Another definition with the same number reads the same stored value.
    auto& sameKey = MakeItem(3, "Lives again", 0.0f);
    lives.SetQuantity(2.5f);
    EXPECT_FLOAT_EQ(sameKey.GetQuantity(), 2.5f);
}

TEST_F(ORBPackageableTest, SetQuantityStoresOnlyUpToTheMaximumAndNeverClamps) {
    struct Case {
        float maxQuantity;
        float stored;
        float offered;
        bool accepted;
        float after;
    };
    const Case cases[] = {
        {10.0f, 9.0f, 10.0f, true, 10.0f},    // the maximum itself is allowed
        {10.0f, 10.0f, 10.5f, false, 10.0f},  // above it is refused, not cut down
        {-1.0f, 4.0f, 1e6f, true, 1e6f},      // no maximum
        {-1.0f, 4.0f, -3.0f, true, -3.0f},    // negatives are stored as they are
        {0.0f, 0.0f, 1.0f, false, 0.0f},      // a maximum of 0 is a limit
        {0.0f, 2.0f, 0.0f, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.maxQuantity << " offered " << c.offered);
        auto& item = MakeItem(1, "Stars", 0.0f, c.maxQuantity);
        // Written past the item, so the starting value may lie above the maximum, as 2 does with a
        // maximum of 0 in the last row.
        Prefs().SetFloat("Packageable 1", c.stored);
        EXPECT_EQ(item.SetQuantity(c.offered), c.accepted);
        EXPECT_FLOAT_EQ(item.GetQuantity(), c.after);
        // Holds for refused offers too: 10.5 against a maximum of 10 leaves 10 as both the current
        // and the previous quantity.
        EXPECT_FLOAT_EQ(item.PreviousQuantity(), c.stored);
        Free(item);
    }
}

TEST_F(ORBPackageableTest, PreviousQuantityIsWhatWasStoredBeforeTheLastAttempt) {
    auto& item = MakeItem(2, "Help", 7.0f, 10.0f);
    item.SetQuantity(10.0f);
    EXPECT_FLOAT_EQ(item.PreviousQuantity(), 7.0f);  // nothing stored yet: the initial quantity
    // This attempt is refused, yet it moves the previous quantity from 7 to the 10 that was stored
    // when it was made.
    item.SetQuantity(10.5f);
    EXPECT_FLOAT_EQ(item.PreviousQuantity(), 10.0f);
    item.SetPreviousQuantity(1.0f);
    EXPECT_FLOAT_EQ(item.PreviousQuantity(), 1.0f);
}

TEST_F(ORBPackageableTest, PurchasableBelowTheMaximumSelectableAboveZero) {
    struct Case {
        float maxQuantity;
        float quantity;
        bool purchasable;
        bool selectable;
    };
    const Case cases[] = {
        {10.0f, 9.0f, true, true}, {10.0f, 10.0f, false, true}, {10.0f, 11.0f, false, true},
        {-1.0f, 1e9f, true, true}, {-1.0f, 0.0f, true, false},  {-1.0f, -1.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.maxQuantity << " quantity " << c.quantity);
        // No quantity is stored for this item, so both answers rest on the initial one, which may
        // exceed the maximum, as 11 does with 10.
        auto& item = MakeItem(4, "Glasses", c.quantity, c.maxQuantity);
        EXPECT_EQ(item.IsPurchasable(), c.purchasable);
        EXPECT_EQ(item.IsSelectable(), c.selectable);
        Free(item);
    }
}

TEST_F(ORBPackageableTest, SelectionFlagDefaultsToTheAuthoredStateUntilStored) {
    auto& item = MakeItem(3, "Skin");
    item.defaultSelection = 1;
    EXPECT_TRUE(item.Selected());
    item.Select(false);
    EXPECT_FALSE(item.Selected());
    // The fallback of -5 is neither flag value, so a stored 0 can be told from a missing key.
    EXPECT_EQ(Prefs().GetInt("Packageable 3Select", -5), 0);
    item.Select(true);
    EXPECT_EQ(Prefs().GetInt("Packageable 3Select", -5), 1);

    // Only 1 means selected.
    Prefs().SetInt("Packageable 3Select", 2);
    EXPECT_FALSE(item.Selected());
}

TEST_F(ORBPackageableTest, ToStringNamesNumberAndName) {
    EXPECT_EQ(MakeItem(7, "Lives").ToString(), "[ORBPackageable] 7 - Lives");
    EXPECT_EQ(MakeItem<ORBCoin>(12, "Coins").ToString(), "[ORBPackageable] 12 - Coins");
}

TEST_F(ORBPackageableTest, EveryAttemptIsAnnouncedToTheStoreManagerRefusedOnesToo) {
    auto& manager = AddManager();
    auto& lives = MakeItem(1, "Lives", 0.0f, 5.0f);
    lives.SetStoreManager(&manager);
    AddListener("counter", manager, {&lives});
    // Registering has already written an "added" entry, which must not mix with the two attempts
    // counted below.
    journal.clear();

    lives.SetQuantity(3.0f);
    lives.SetQuantity(6.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"counter change Lives", "counter change Lives"}));
    EXPECT_FLOAT_EQ(lives.GetQuantity(), 3.0f);
}

TEST_F(ORBPackageableTest, WithoutAStoreManagerTheQuantityChangesSilently) {
    auto& manager = AddManager();
    auto& lives = MakeItem(1, "Lives");
    // The listener is registered for this item, but the item was never given the manager, so the
    // silence comes from the item's side of the link.
    AddListener("counter", manager, {&lives});
    journal.clear();

    EXPECT_TRUE(lives.SetQuantity(3.0f));
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(lives.GetQuantity(), 3.0f);
}

}  // namespace
