/*
 * Exercises the components that add to, draw, check and watch items, plus one that counts in a
 * preference key. Their events write into the shared journal, so its content shows which outcome
 * was chosen and in what order, while the item's quantity shows what was really stored. The add
 * tests share one table of cases, because the single and the list component must reach the same
 * quantities and differ only in when their events fire. Components are configured while their
 * object is inactive, so whatever they do on activation already sees the settings.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "engine/core/World.h"
#include "game/inventory/AddPackageableValue.h"
#include "game/inventory/AddPackageableValues.h"
#include "game/inventory/AddRandomPackageable.h"
#include "game/inventory/CheckPackageableQuantity.h"
#include "game/inventory/OnPackageableChangedListener.h"
#include "game/inventory/PrefsModificator.h"
#include "tests/game/inventory/InventoryTest.h"

namespace {

using inventory_testing::InventoryTest;
using Journal = std::vector<std::string>;

class PackageableComponentsTest : public InventoryTest {
protected:
    /// Writes the event's name and the quantity stored when it fired, so the order of event and
    /// store shows in the journal.
    std::function<void()> NoteWithQuantity(const std::string& what, const ORBPackageable& item) {
        // The name is copied but the item is held by reference and read when the event fires,
        // which is what exposes the order of event and store. The item must therefore still exist
        // whenever the event can fire.
        return [this, what, &item] {
            std::ostringstream text;
            text << what << "@" << item.GetQuantity();
            journal.push_back(text.str());
        };
    }
};

// One addition and its expected outcome, for both add components. Spending 1 of 2 ends at 1 either
// way, but the single component reports has@1, after the store, and the list reports has@2, before
// it.
struct AddCase {
    float stored;
    float maxQuantity;
    float valueToAdd;
    float after;
    std::string addValueEvent;   ///< AddValue: some events fire after the store
    std::string addValuesEvent;  ///< AddValues: every event fires before the store
};

// The cap is the component's work: 8 plus 5 gives 13, which SetQuantity alone would refuse with a
// maximum of 10, yet the item ends at 10.
const AddCase kAddCases[] = {
    {0.0f, -1.0f, -1.0f, 0.0f, "not@0", "not@0"},      // nothing to spend
    {0.5f, -1.0f, -1.0f, 0.0f, "not@0.5", "not@0.5"},  // cannot pay: emptied, no success
    {2.0f, -1.0f, -1.0f, 1.0f, "has@1", "has@2"},      // pays
    {8.0f, 10.0f, 2.0f, 10.0f, "has@10", "has@8"},     // reaches the maximum exactly
    {8.0f, 10.0f, 5.0f, 10.0f, "more@8", "more@8"},    // capped at the maximum
    // A maximum of 0 caps nothing here but the item refuses the sum: reported, not a success.
    {8.0f, 0.0f, 5.0f, 8.0f, "more@8", "more@8"},
};

TEST_F(PackageableComponentsTest, AddValueSpendsOnlyWhatTheItemHasAndCapsAtItsMaximum) {
    for (const AddCase& c : kAddCases) {
        SCOPED_TRACE(testing::Message() << c.stored << " + " << c.valueToAdd << " max " << c.maxQuantity);
        auto& stars = MakeItem(2, "Stars", 0.0f, c.maxQuantity);
        // Each round's item has the number 2 and so the same key; without this write, the result
        // of the round before would be read as the starting value.
        World().Prefs().SetFloat("Packageable 2", c.stored);
        auto& add = AddComponent<AddPackageableValue>("add", [&](AddPackageableValue& a) {
            a.packageableToAdd = &stars;
            a.onHasEnoughtQuantity.Add(NoteWithQuantity("has", stars));
            a.onNotEnoughtQuantity.Add(NoteWithQuantity("not", stars));
            a.onHaveMoreThanMax.Add(NoteWithQuantity("more", stars));
        });
        journal.clear();
        add.AddValue(c.valueToAdd);
        EXPECT_EQ(journal, Journal{c.addValueEvent});
        EXPECT_FLOAT_EQ(stars.GetQuantity(), c.after);
        Free(stars);
    }
}

TEST_F(PackageableComponentsTest, AddValuesRunsEachEntryInOrderWithItsEventBeforeTheStore) {
    auto& add = AddComponent<AddPackageableValues>("add");
    Journal expected;
    for (std::size_t i = 0; i < std::size(kAddCases); ++i) {
        const AddCase& c = kAddCases[i];
        const std::string tag = std::to_string(i) + ":";
        // The index doubles as the item's number, so each entry has a stored value of its own and
        // starts from its initial quantity. The same index tags the events, which lets the journal
        // prove the order of the entries.
        auto& item = MakeItem(static_cast<int>(i), "item" + std::to_string(i), c.stored, c.maxQuantity);
        PackageableAdded entry;
        entry.packageableToAdd = &item;
        entry.valueToAdd = c.valueToAdd;
        entry.onHasEnoughtQuantity.Add(NoteWithQuantity(tag + "has", item));
        entry.onNotEnoughtQuantity.Add(NoteWithQuantity(tag + "not", item));
        entry.onHaveMoreThanMax.Add(NoteWithQuantity(tag + "more", item));
        add.packageablesToAdd.push_back(std::move(entry));
        expected.push_back(tag + c.addValuesEvent);
    }
    add.AddValues();
    EXPECT_EQ(journal, expected);
    for (std::size_t i = 0; i < std::size(kAddCases); ++i) {
        EXPECT_FLOAT_EQ(add.packageablesToAdd[i].packageableToAdd->GetQuantity(), kAddCases[i].after) << i;
    }
}

TEST_F(PackageableComponentsTest, AddValueWithoutAnItemChangesNothing) {
    auto& add = AddComponent<AddPackageableValue>("glasses");
    add.onHasEnoughtQuantity.Add(Note("has"));
    // With no item there is nothing to compare or store: no event fires, and the log names the
    // object that lacks its item.
    add.AddValue(1.0f);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(Log().Contains("AddPackageableValue has no item on glasses"));
}

class AddRandomPackageableTest : public PackageableComponentsTest {
protected:
    // Both items start at zero and note their name when selected, so the journal tells which one
    // won and the summed quantity tells how much was added.
    AddRandomPackageable& MakeBox(int minQuantity, int maxQuantity) {
        auto& coins = MakeItem<ORBCoin>(1, "Coins");
        auto& lives = MakeItem(2, "Lives");
        return AddComponent<AddRandomPackageable>("box", [&](AddRandomPackageable& box) {
            box.randomQuantity = {minQuantity, maxQuantity};
            // The cast gives the braced list a single element type; from an ORBCoin pointer and an
            // ORBPackageable pointer none could be deduced.
            for (ORBPackageable* item : {static_cast<ORBPackageable*>(&coins), &lives}) {
                PackageableSelected entry;
                entry.packageable = item;
                entry.onPackageSelected.Add(Note("won " + item->name));
                box.packageables.push_back(std::move(entry));
            }
        });
    }
    // Summing both items lets a test read the amount of a draw as a difference, whichever item
    // received it.
    float Total(const AddRandomPackageable& box) {
        return box.packageables[0].packageable->GetQuantity() + box.packageables[1].packageable->GetQuantity();
    }
};

TEST_F(AddRandomPackageableTest, AddsEveryAmountOfTheRangeBothEndsIncludedToEitherItem) {
    auto& box = MakeBox(1, 3);
    std::set<int> amounts;
    std::set<std::string> winners;
    // If the three amounts are equally likely, a given one is missing from all 200 draws with a
    // chance of (2/3)^200, about 6e-36, so the test does not fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        const float before = Total(box);
        journal.clear();
        box.AddRandomPackageableNow();
        amounts.insert(static_cast<int>(Total(box) - before));
        // One entry means one item was picked. The test has to stop here otherwise, since front()
        // on an empty journal is undefined.
        ASSERT_EQ(journal.size(), 1u);
        winners.insert(journal.front());
    }
    EXPECT_EQ(amounts, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(winners, (std::set<std::string>{"won Coins", "won Lives"}));
}

TEST_F(AddRandomPackageableTest, InformShowsTheDrawAndTheCreditAddsExactlyThatDraw) {
    auto& box = MakeBox(5, 9);
    box.InformRandomPackageable();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_FLOAT_EQ(Total(box), 0.0f);
    // Stops the test when no item was kept, because the following lines reach through this handle.
    ASSERT_TRUE(box.packageableSelected.packageable);
    EXPECT_EQ(journal.front(), "won " + box.packageableSelected.packageable->name);
    EXPECT_GE(box.randomQuantityToAdd, 5);
    EXPECT_LE(box.randomQuantityToAdd, 9);

    // Credits the item and amount kept by the inform call; it neither draws again nor fires the
    // selection event a second time.
    box.AddRandomPackageableNowWithoutInform();
    EXPECT_FLOAT_EQ(box.packageableSelected.packageable->GetQuantity(), static_cast<float>(box.randomQuantityToAdd));
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(AddRandomPackageableTest, DelayedAddWaitsForGameTime) {
    // A range from 1 to 1 fixes the amount, so the total can only tell whether the add has
    // happened yet.
    auto& box = MakeBox(1, 1);
    box.AddRandomPackageableDelayed(1.0f);
    Runtime().AdvanceGameTime(0.9);
    EXPECT_FLOAT_EQ(Total(box), 0.0f);
    // The two steps make 1.1, just past the delay of 1, so the test does not depend on hitting the
    // due time exactly.
    Runtime().AdvanceGameTime(0.2);
    EXPECT_FLOAT_EQ(Total(box), 1.0f);
}

TEST_F(AddRandomPackageableTest, NothingToDrawIsLoggedNotCrashed) {
    auto& box = AddComponent<AddRandomPackageable>("empty box");
    box.AddRandomPackageableNow();
    box.InformRandomPackageable();
    box.AddRandomPackageableNowWithoutInform();
    // Three calls give two reports, because crediting without informing makes no draw of its own.
    EXPECT_EQ(Log().Count("AddRandomPackageable has no items to draw on empty box"), 2);
}

TEST_F(PackageableComponentsTest, CheckFiresLessOrEqualThenGreaterOrEqual) {
    struct Case {
        float quantity;
        Journal expected;
    };
    // With both limits at 5, a quantity of 5 meets both conditions and fires both events in this
    // order, while 4 and 6 meet one each.
    const Case cases[] = {{5.0f, {"le", "ge"}}, {4.0f, {"le"}}, {6.0f, {"ge"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        auto& lives = MakeItem(1, "Lives", c.quantity);
        auto& check = AddComponent<CheckPackageableQuantity>("check", [&](CheckPackageableQuantity& k) {
            k._packageableToCheck = &lives;
            k.lessOrEqualThan = 5.0f;
            k.greaterOrEqualThan = 5.0f;
            k.onLessOrEqualThan.Add(Note("le"));
            k.onGreaterOrEqualThan.Add(Note("ge"));
        });
        EXPECT_TRUE(journal.empty());  // not checked on activation unless asked
        check.Check();
        EXPECT_EQ(journal, c.expected);
        journal.clear();
        Free(lives);
    }
}

TEST_F(PackageableComponentsTest, CheckOnActivateChecksEachTimeItBecomesActive) {
    auto& lives = MakeItem(1, "Lives", 0.0f);
    auto& check = AddComponent<CheckPackageableQuantity>("check", [&](CheckPackageableQuantity& k) {
        k._packageableToCheck = &lives;
        k.checkOnActivate = true;
        k.onLessOrEqualThan.Add(Note("no lives"));
    });
    // The object becomes active only after checkOnActivate is set, so the first event is here
    // without a call to Check.
    EXPECT_EQ(journal, Journal{"no lives"});
    check.Owner().SetActive(false);
    check.Owner().SetActive(true);
    EXPECT_EQ(journal, (Journal{"no lives", "no lives"}));
}

TEST_F(PackageableComponentsTest, ChangedListenerTurnsRegistrationAndChangesIntoEvents) {
    auto& manager = AddManager();
    auto& coins = MakeItem<ORBCoin>(1, "Coins");
    coins.SetStoreManager(&manager);
    AddComponent<OnPackageableChangedListener>("listener", [&](OnPackageableChangedListener& l) {
        l.storeManager = &manager;
        l.packageables.emplace_back(&coins);
        l.onAdded.Add(Note("added"));
        l.onChange.Add(Note("changed"));
    });
    EXPECT_TRUE(journal.empty());  // registers before its first frame
    Step();
    EXPECT_EQ(journal, Journal{"added"});
    // The change travels from the item to the manager set on it, and from there to the registered
    // listener.
    coins.SetQuantity(4.0f);
    EXPECT_EQ(journal, (Journal{"added", "changed"}));
}

TEST_F(PackageableComponentsTest, ListenerWithoutAStoreManagerIsReported) {
    auto& coins = MakeItem<ORBCoin>(1, "Coins");
    AddComponent<OnPackageableChangedListener>("orphan", [&](OnPackageableChangedListener& l) {
        l.packageables.emplace_back(&coins);
        l.onAdded.Add(Note("added"));
    });
    // Gives the listener the frame in which registration would have shown as an "added" event.
    Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(Log().Contains("Change listener orphan has no store manager"));
}

TEST_F(PackageableComponentsTest, PrefsModificatorCountsFromZero) {
    auto& prefs = World().Prefs();
    auto& counter = AddComponent<PrefsModificator>("counter", [](PrefsModificator& p) {
        p.key = "TriesLeft";
        p.subOnActivate = true;
    });
    // The fallback of 99 shows that the key was really written, and that counting began at 0:
    // activation took 1 away and left -1.
    EXPECT_EQ(prefs.GetInt("TriesLeft", 99), -1);
    counter.Owner().SetActive(false);
    counter.Owner().SetActive(true);
    EXPECT_EQ(prefs.GetInt("TriesLeft"), -2);
    // Two activations have left -2, so adding 5 gives 3.
    counter.AddInt(5);
    EXPECT_EQ(prefs.GetInt("TriesLeft"), 3);

    // Without subOnActivate, becoming active leaves the store untouched, not even creating the key
    // with a 0.
    AddComponent<PrefsModificator>("quiet", [](PrefsModificator& p) { p.key = "Other"; });
    EXPECT_FALSE(prefs.HasKey("Other"));
}

}  // namespace
