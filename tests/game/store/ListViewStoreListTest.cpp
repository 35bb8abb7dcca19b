/*
 * Checks the store list by adding packs, binding them to rows made from a template and clicking
 * the rows' buttons. The fixture prepares a manager, 100 coins, lives with a maximum of 10, an
 * empty pack list and a view whose adapter is wired to all of them. Tests of the rows add packs
 * first, build with InitListView or UpdateUI, then look children up by path and compare texts,
 * quantities and the journal. The adapter's three events append to that journal, so it records the
 * outcome and order of the clicks.
 */
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/store/ArrayAdapterPack.h"
#include "game/store/BasicPurchasablePackButton.h"
#include "game/store/ListViewStoreList.h"
#include "tests/game/inventory/InventoryTest.h"

namespace {

using inventory_testing::InventoryTest;

/// A store list of packs shown through a row template with one price view, two content views
/// and the three buttons.
class ListViewStoreListTest : public InventoryTest {
protected:
    ListViewStoreListTest() {
        manager_ = &AddManager();
        coins_ = &MakeItem<ORBCoin>(1, "Coins", 100.0f);
        lives_ = &MakeItem(2, "Lives", 0.0f, 10.0f);
        // The cast gives both pointers one type; without it the braced list would mix ORBCoin* and
        // ORBPackageable* and its element type could not be deduced.
        for (ORBPackageable* item : {static_cast<ORBPackageable*>(coins_), lives_}) item->SetStoreManager(manager_);
        auto& templates = World().Service<engine::Templates>();
        // The adapter finds this template by the name in rowTemplate, and the tests reach its
        // parts by child paths such as Price0/Add, so renaming a child here breaks those lookups.
        templates.Register("Row", [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>();
            auto& wrapper = root.AddComponent<WrapperPack>();
            wrapper.name = &root.AddChild("Name").AddComponent<engine::Text>();
            wrapper.mainParentView = &root.AddChild("Graphic");
            for (auto* views : {&wrapper.coins, &wrapper.packageables}) {
                for (int i = 0; i < (views == &wrapper.coins ? 1 : 2); ++i) {
                    auto& view = root.AddChild((views == &wrapper.coins ? "Price" : "Item") + std::to_string(i));
                    PackageableView parts;
                    parts.parentView = &view;
                    parts.addQuantity = &view.AddChild("Add").AddComponent<engine::Text>();
                    parts.actualQuantity = &view.AddChild("Have").AddComponent<engine::Text>();
                    parts.maxQuantity = &view.AddChild("Max").AddComponent<engine::Text>();
                    parts.parentToPushGraphic3D = &view.AddChild("Graphic");
                    views->push_back(parts);
                }
            }
            wrapper.buyItem = &root.AddChild("Buy").AddComponent<engine::Button>();
            wrapper.selectItem = &root.AddChild("Select").AddComponent<engine::Button>();
            wrapper.selectedItem = &root.AddChild("Selected").AddComponent<engine::Button>();
        });
        templates.Register("Heart", [](engine::SceneObject& root) { root.AddComponent<engine::RectTransform>(); });
        lives_->graphic = "Heart";
        list_ = &Make<ORBStoreList>();
        view_ = &AddComponent<ListViewStoreList>("List", [&](ListViewStoreList& view) {
            adapter_ = &view.Owner().AddComponent<ArrayAdapterPack>();
            adapter_->rowTemplate = "Row";
            adapter_->storeList = list_;
            adapter_->storeManager = manager_;
            adapter_->listView = &view;
            adapter_->onHasCoins.Add([this] { journal_.push_back("bought"); });
            adapter_->onNotHasCoins.Add([this] { journal_.push_back("no coins"); });
            adapter_->onFull.Add([this] { journal_.push_back("full"); });
            view.arrayAdapter = adapter_;
            view.parentView = &view.Owner();
        });
    }

    // Puts the pack both in the list the rows are built from and in the manager's catalogue. Packs
    // keep the order of these calls, so the first one added is shown by Row(0). A test that needs
    // a second content entry appends it to the returned pack.
    ORBPurchasablePack& AddPack(const std::string& name, int price, ORBPackageable& item, float quantity) {
        auto& pack = Make<ORBPurchasablePack>();
        pack.name = name;
        pack.purchasableGraphic = "Heart";
        pack.coinsToPurchase = {{coins_, price}};
        pack.packageableObjects = {{&item, quantity}};
        list_->packs.emplace_back(&pack);
        manager_->allPacks.emplace_back(&pack);
        return pack;
    }

    /// A theme: owned once bought, one member of selection group 7.
    ORBPackageable& AddTheme(int id, const std::string& name) {
        // Starts at 0 owned with a maximum of 1, so the one unit its pack holds can be bought
        // once.
        auto& theme = MakeItem(id, name, 0.0f, 1.0f);
        theme.selectGroup = 7;
        theme.SetStoreManager(manager_);
        AddPack(name, 10, theme, 1.0f);
        return theme;
    }

    engine::SceneObject& Row(int index) { return *adapter_->ItemViewRowsInstantiated().at(static_cast<std::size_t>(index)); }
    static std::string Text(engine::SceneObject& row, const std::string& path) {
        return row.FindChild(path)->GetComponent<engine::Text>()->GetText();
    }
    static bool Shown(engine::SceneObject& row, const std::string& path) { return row.FindChild(path)->ActiveSelf(); }
    /// Which of buy / select / selected the row shows.
    static std::string Face(engine::SceneObject& row) {
        // Names are joined, so a row that showed two buttons at once would give BuySelect;
        // comparing with a single name therefore also proves that the other two are hidden.
        std::string face;
        for (const char* button : {"Buy", "Select", "Selected"})
            if (Shown(row, button)) face += button;
        return face;
    }
    static void Tap(engine::SceneObject& row, const std::string& button) {
        row.FindChild(button)->GetComponent<engine::Button>()->OnClick().Invoke();
    }

    ORBStoreManager* manager_ = nullptr;
    ORBCoin* coins_ = nullptr;
    ORBPackageable* lives_ = nullptr;
    ORBStoreList* list_ = nullptr;
    ListViewStoreList* view_ = nullptr;
    ArrayAdapterPack* adapter_ = nullptr;
    std::vector<std::string> journal_;
};

// 100 coins cover the price of 60 once and leave 40; the second tap finds 40 < 60, so coins and
// lives stay as they were and the other event is raised.
TEST_F(ListViewStoreListTest, ARowShowsItsPackAndABuyWithoutEnoughCoinsChangesNothing) {
    AddPack("Five lives", 60, *lives_, 5.0f);
    view_->InitListView();
    engine::SceneObject& row = Row(0);
    EXPECT_EQ(Text(row, "Name"), "Five lives");
    EXPECT_EQ(Text(row, "Price0/Add"), "60");
    EXPECT_EQ(Text(row, "Item0/Add"), "5");
    EXPECT_EQ(Text(row, "Item0/Max"), "10");
    EXPECT_EQ(Text(row, "Item0/Have"), "0");

    Tap(row, "Buy");
    EXPECT_EQ(coins_->GetQuantity(), 40.0f);
    EXPECT_EQ(Text(row, "Item0/Have"), "5") << "the list is rebuilt after a buy";
    Tap(row, "Buy");
    EXPECT_EQ(coins_->GetQuantity(), 40.0f);
    EXPECT_EQ(lives_->GetQuantity(), 5.0f);
    EXPECT_EQ(journal_, (std::vector<std::string>{"bought", "no coins"}));
}

TEST_F(ListViewStoreListTest, EntriesOfAmountZeroAreHiddenAndGraphicsAreMadeOnce) {
    auto& pack = AddPack("Free", 0, *lives_, 0.0f);
    // The price of 0 and the 0 lives hide Price0 and Item0, while 3 coins keep Item1 in view: each
    // view follows its own entry, and a later one does not move up into the hidden place.
    pack.packageableObjects.push_back({coins_, 3.0f});
    // Repeated builds reuse the row; a build that made things anew would leave three rows and
    // three graphics here.
    for (int build = 0; build < 3; ++build) view_->UpdateUI();
    engine::SceneObject& row = Row(0);
    EXPECT_FALSE(Shown(row, "Price0"));
    EXPECT_FALSE(Shown(row, "Item0"));
    EXPECT_TRUE(Shown(row, "Item1"));
    EXPECT_EQ(row.FindChild("Graphic")->Children().size(), 1u);
    EXPECT_EQ(adapter_->ItemViewRowsInstantiated().size(), 1u);
    EXPECT_EQ(adapter_->InstantiatedGraphics().size(), 1u) << "the coin item has no graphic; the pack one, once";
}

TEST_F(ListViewStoreListTest, ABoughtThemeIsSelectedAndTheOtherFallsBackToSelectOnRebuild) {
    ORBPackageable& red = AddTheme(10, "Red");
    ORBPackageable& blue = AddTheme(11, "Blue");
    view_->InitListView();
    EXPECT_EQ(Face(Row(0)), "Buy");
    Tap(Row(0), "Buy");
    EXPECT_EQ(Face(Row(0)), "Select");
    Tap(Row(0), "Select");
    EXPECT_EQ(Face(Row(0)), "Selected");
    // Nothing is tapped on row 0 from here on, so its change from Selected to Select has to come
    // from the rebuild after the choice in row 1.
    Tap(Row(1), "Buy");
    Tap(Row(1), "Select");
    EXPECT_TRUE(blue.Selected());
    EXPECT_FALSE(red.Selected());
    EXPECT_EQ(Face(Row(0)), "Select");
    EXPECT_EQ(Face(Row(1)), "Selected");
    Tap(Row(1), "Selected");  // inert
    EXPECT_TRUE(blue.Selected());
    EXPECT_EQ(coins_->GetQuantity(), 80.0f);
}

TEST_F(ListViewStoreListTest, ARowFirstBuiltAtTheMaximumBuysOnceTheItemIsSpent) {
    // 10 owned of 10: five more would pass the maximum, so the tap reports full and takes no
    // coins.
    lives_->SetQuantity(10.0f);
    AddPack("Five lives", 10, *lives_, 5.0f);
    view_->InitListView();
    Tap(Row(0), "Buy");
    EXPECT_EQ(journal_, std::vector<std::string>{"full"});
    // 2 + 5 = 7 fits below 10, so the same row now has to buy; being full when first bound must
    // not disable it for good.
    lives_->SetQuantity(2.0f);
    view_->UpdateUI();
    Tap(Row(0), "Buy");
    EXPECT_EQ(lives_->GetQuantity(), 7.0f);
    EXPECT_EQ(coins_->GetQuantity(), 90.0f) << "one tap buys once, however often the row was bound";
}

TEST_F(ListViewStoreListTest, ARowReusedForAnotherPackActsOnTheNewPackAndRowsPastAShorterListHide) {
    AddPack("First", 10, *lives_, 1.0f);
    AddPack("Second", 10, *lives_, 1.0f);
    view_->InitListView();
    // The braced list copies the second entry before the assignment replaces the contents. Row 0
    // now has to serve Second, while row 1 stays in the adapter's collection and is only hidden,
    // which is why Row(1) can still be read.
    list_->packs = {list_->packs[1]};
    adapter_->forceFirstTime = 1;  // the reused row takes the new pack's name too
    view_->UpdateUI();
    EXPECT_EQ(Text(Row(0), "Name"), "Second");
    EXPECT_FALSE(Row(1).ActiveSelf());
    // Changed after the build and with no new UpdateUI: the tap must read the pack at that moment.
    // The result of 4 also tells it from First, which would add 1.
    list_->packs.front()->packageableObjects.front().quantity = 4.0f;
    Tap(Row(0), "Buy");
    EXPECT_EQ(lives_->GetQuantity(), 4.0f);
}

TEST_F(ListViewStoreListTest, ThePackButtonBuysItsPackAndSaysWhetherTheCoinsSufficed) {
    // 70 of the 100 coins leave 30, too few for a second purchase.
    auto& pack = AddPack("Lives", 70, *lives_, 1.0f);
    auto& button = AddComponent<engine::Button>("PackButton", [&](engine::Button& b) {
        auto& buy = b.Owner().AddComponent<BasicPurchasablePackButton>();
        buy.pack = &pack;
        buy.storeManager = manager_;
        buy.onHasCoins.Add([this] { journal_.push_back("bought"); });
        buy.onNotHasCoins.Add([this] { journal_.push_back("no coins"); });
    });
    button.OnClick().Invoke();
    button.OnClick().Invoke();
    EXPECT_EQ(journal_, (std::vector<std::string>{"bought", "no coins"}));
    EXPECT_EQ(lives_->GetQuantity(), 1.0f);
}

}  // namespace
