/*
 * Builds the store popup and wires it to the game's inventory and store. Build lays out the card,
 * then makes one window and one tab per store list; each window pairs a list view with an adapter
 * that uses the shared row template shaped by BuildRow. After a list is built, its rows are named
 * after their packs, handed to the card's StorePackRows for dimming, and laid out by ScrollList.
 * Tap results reach that same StorePackRows through the adapter's events, and coin changes reach
 * it through a listener.
 */
#include "scenes/StoreScreen.h"

#include <memory>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/OnPackageableChangedListener.h"
#include "game/store/ArrayAdapterPack.h"
#include "game/store/ListViewStoreList.h"
#include "game/store/WrapperPack.h"
#include "scenes/GameInventory.h"
#include "scenes/Palette.h"
#include "scenes/PopupScenes.h"
#include "scenes/ScrollList.h"
#include "scenes/StorePackRows.h"
#include "scenes/UiFactory.h"

namespace scenes {

namespace {

namespace pal = palette;
using engine::Rect;

constexpr float CardWidth = 660.0f;
constexpr float CardHeight = 1180.0f;
constexpr float Padding = 30.0f;
constexpr float InnerWidth = CardWidth - 2 * Padding;
constexpr float RowHeight = 128.0f;
constexpr float RowStep = RowHeight + 14.0f;
constexpr float TabHeight = 84.0f;
constexpr float ListTop = 330.0f;
constexpr int RowsShown = 5;
// Five steps of 142 less the gap after the last row: 5 * 142 - 14 = 696, so five whole rows
// exactly fill the window. Starting at ListTop, the list ends at 330 + 696 = 1026 in the card.
constexpr float ListHeight = RowsShown * RowStep - 14.0f;
constexpr float BuyWidth = 170.0f;
constexpr float BuyHeight = pal::ButtonHeight;

/// One item view of a row: "+5" and what the player has.
PackageableView ItemView(engine::SceneObject& row, Rect at) {
    // The caller gets handles to the container and the two number labels only; the plus sign and
    // the "you have" text are not reachable through the returned view.
    auto& view = row.AddChild("Item0");
    ui::Place(view, at);
    PackageableView parts;
    parts.parentView = &view;
    ui::Label(view, "Plus", {0, 0, 22, at.height}, "+", pal::BodySize, pal::Accent, ui::Align::MiddleLeft, true);
    parts.addQuantity = &ui::Label(view, "Add", {22, 0, 88, at.height}, "", pal::BodySize, pal::Accent,
                                   ui::Align::MiddleLeft, true);
    ui::TranslatedLabel(view, "HaveText", {110, 0, 150, at.height}, "STORE_YOU_HAVE", pal::SmallSize, pal::Muted,
                        ui::Align::MiddleRight);
    parts.actualQuantity =
        &ui::Label(view, "Have", {268, 0, 60, at.height}, "", pal::SmallSize, pal::Text, ui::Align::MiddleLeft, true);
    return parts;
}

// Runs as the template's builder, so it knows no pack: it shapes the row and stores in WrapperPack
// the parts that depend on one. A part that must vary by pack has to be handed to the wrapper
// here.
void BuildRow(engine::SceneObject& row) {
    ui::Place(row, {0, 0, InnerWidth, RowHeight});
    auto& background = row.AddComponent<engine::Image>();
    background.SetColor(pal::PanelRaised);
    auto& wrapper = row.AddComponent<WrapperPack>();
    auto& graphic = row.AddChild("Graphic");
    ui::Place(graphic, {16, (RowHeight - GameInventory::GraphicSize) * 0.5f, GameInventory::GraphicSize,
                        GameInventory::GraphicSize});
    wrapper.mainParentView = &graphic;
    // The width is 600 - 104 - 170 - 20 = 306, so the name ends at 410, just short of the buttons
    // at 414.
    auto& name = ui::TranslatedLabel(row, "Name", {104, 14, InnerWidth - 104 - BuyWidth - 20, 54}, "", pal::BodySize,
                                     pal::Text, ui::Align::MiddleLeft, true);
    name.timesToTranslateOnActivate = 0;  // each build names its pack
    name.Text()->SetWrap(false);
    wrapper.name = name.Text();
    wrapper.packageables.push_back(ItemView(row, {104, 68, 330, 46}));

    // Buy, Select and Selected share this one rectangle, so they lie on top of each other and
    // moving it moves all three. Its x is 600 - 170 - 16 = 414.
    const Rect button{InnerWidth - BuyWidth - 16, (RowHeight - BuyHeight) * 0.5f, BuyWidth, BuyHeight};
    auto buy = ui::TextButton(row, "Buy", button, "", pal::BodySize, pal::Accent, pal::OnAccent);
    ui::Icon(buy.button.Owner(), "Coin", {12, 0, 50, BuyHeight}, "🪙", 30);
    // The price is a PackageableView whose parent is the label itself, not the button.
    // NameAndDimRows later takes addQuantity from the first coins entry as the text to recolour,
    // so this entry must stay first.
    PackageableView price;
    price.parentView = &buy.label.Owner();
    price.addQuantity = &buy.label;
    if (auto* label = buy.label.Owner().GetComponent<engine::RectTransform>()) {
        // Makes room for the coin: the label is 170 - 70 = 100 wide, and its x is 60 plus half of
        // that, 110.
        label->SetAnchoredPosition({60 + (BuyWidth - 70) * 0.5f, BuyHeight * 0.5f});
        label->SetSizeDelta({BuyWidth - 70, BuyHeight});
    }
    wrapper.coins.push_back(price);
    wrapper.buyItem = &buy.button;
    wrapper.selectItem = &ui::TranslatedButton(row, "Select", button, "STORE_SELECT", pal::Panel, pal::Text).button;
    auto selected = ui::TranslatedButton(row, "Selected", button, "STORE_SELECTED", pal::Right, pal::Text);
    wrapper.selectedItem = &selected.button;
}

/// One store list: a scrolling window with its packs' rows, shown under its tab.
engine::SceneObject& AddList(engine::SceneObject& lists, ORBStoreList& list, ORBStoreManager& store,
                             StorePackRows& feedback) {
    // This name, "Content" below and the "Pack" names given after a build make up the path that
    // RowPath returns; change them together.
    auto& window = lists.AddChild("List" + std::to_string(list.id));
    ui::Place(window, {0, 0, InnerWidth, ListHeight});
    window.AddComponent<engine::Image>().SetColor(engine::Color::Clear());  // drags between rows scroll too
    auto& scroll = window.AddComponent<ScrollList>();
    auto& content = window.AddChild("Content");
    ui::Place(content, {0, 0, InnerWidth, ListHeight});
    scroll.content = &content;
    scroll.rowStep = RowStep;

    auto& view = window.AddComponent<ListViewStoreList>();
    auto& adapter = window.AddComponent<ArrayAdapterPack>();
    adapter.rowTemplate = StoreScreen::RowTemplate;
    adapter.storeList = &list;
    adapter.storeManager = &store;
    // Adapter and view point at each other, so both links must be set. The rows' parent is the
    // content object, the same one ScrollList stacks.
    adapter.listView = &view;
    view.arrayAdapter = &adapter;
    view.parentView = &content;
    view.initOnActivate = true;
    StoreScreen::SayWhatATapDid(adapter, feedback);
    // After each build: rows named by their pack, laid out, and dimmed where the coins fall short.
    view.onBuilt.Add([adapterHandle = engine::Handle<ArrayAdapterPack>(&adapter),
                      scrollHandle = engine::Handle<ScrollList>(&scroll),
                      say = engine::Handle<StorePackRows>(&feedback), listId = list.id] {
        if (adapterHandle && say) StoreScreen::NameAndDimRows(*adapterHandle, *say, listId);
        if (scrollHandle) scrollHandle->Layout();
    });
    return window;
}

}  // namespace

std::string StoreScreen::RowPath(int listId, int packId) {
    // For list 1 and pack 7 this gives "Card/Lists/List1/Content/Pack7". The row has that name
    // only once NameAndDimRows has run for the list.
    return std::string(ListsPath) + "/List" + std::to_string(listId) + "/Content/Pack" + std::to_string(packId);
}

std::string StoreScreen::BuyPath(int listId, int packId) { return RowPath(listId, packId) + "/Buy"; }

void StoreScreen::SayWhatATapDid(ArrayAdapterPack& adapter, StorePackRows& feedback) {
    // The three callbacks share a handle rather than the reference, and do nothing once it is
    // empty. Each tap result replaces the notice left by the one before.
    const engine::Handle<StorePackRows> say(&feedback);
    adapter.onHasCoins.Add([say] {
        if (say) say->Say(StorePackRows::BOUGHT);
    });
    adapter.onNotHasCoins.Add([say] {
        if (say) say->Say(StorePackRows::NOT_ENOUGH_COINS);
    });
    adapter.onFull.Add([say] {
        if (say) say->Say(StorePackRows::FULL);
    });
}

void StoreScreen::NameAndDimRows(ArrayAdapterPack& adapter, StorePackRows& feedback, int listId) {
    const auto packs = adapter.GetDataList();
    const auto& rows = adapter.ItemViewRowsInstantiated();
    std::vector<StorePackRows::Row> dimmed;
    // Packs and rows are matched by index, so both must be in the same order; the loop stops at
    // the shorter of the two. A missing pack or row skips that index without shifting the others.
    for (std::size_t i = 0; i < packs.size() && i < rows.size(); ++i) {
        if (!packs[i] || !rows[i]) continue;
        rows[i]->SetName("Pack" + std::to_string(packs[i]->id));
        // A row without a buy button or a price entry is still renamed, but is left out of the
        // dimming.
        if (auto* wrapper = rows[i]->GetComponent<WrapperPack>(); wrapper && wrapper->buyItem && !wrapper->coins.empty())
            dimmed.push_back({packs[i], wrapper->buyItem->Owner().GetComponent<engine::Image>(),
                              wrapper->coins.front().addQuantity});
    }
    // Replaces the rows kept for this list, so handles from its previous build are dropped.
    feedback.SetRows(listId, std::move(dimmed));
}

void StoreScreen::RegisterPopup() { PopupScenes::SetBuilder(ObjectsNames::UI_Store, Build); }

void StoreScreen::Build(engine::Scene& scene, engine::SceneObject& popup) {
    auto* inventory = scene.GetWorld().Scenes().FindComponent<GameInventory>(true);
    auto& templates = scene.GetWorld().Service<engine::Templates>();
    // Templates belong to the world, not to this popup, so a second Build finds the row template
    // already registered.
    if (!templates.Has(RowTemplate)) templates.Register(RowTemplate, BuildRow);

    ui::Layer(popup, "Dim").AddComponent<engine::Image>().SetColor(pal::Dim);
    auto& card = ui::Panel(popup, "Card", {ui::CentredX(CardWidth), (pal::ScreenHeight - CardHeight) * 0.5f, CardWidth,
                                           CardHeight},
                           pal::Panel, pal::CardRadius, true)
                     .Owner();
    ui::TranslatedLabel(card, "Title", {Padding, 24, InnerWidth, 64}, "STORE_TITLE", pal::TitleSize, pal::Text,
                        ui::Align::MiddleCenter, true);
    auto& feedback = card.AddComponent<StorePackRows>();
    feedback.notice = &ui::TranslatedLabel(card, "Notice", {Padding, 150, InnerWidth, 44}, "", pal::SmallSize,
                                           pal::Muted, ui::Align::MiddleCenter, true);
    feedback.notice->timesToTranslateOnActivate = 0;
    auto close = ui::TranslatedButton(card, "Close", {Padding, CardHeight - Padding - pal::ButtonHeight, InnerWidth,
                                                      pal::ButtonHeight},
                                      "CLOSE");
    close.button.OnClick().Add([popup = engine::Handle<engine::SceneObject>(&popup)] {
        if (popup) popup->SetActive(false);
    });
    // Without an inventory the popup still has its title, notice and a working close button, which
    // is why those are made first.
    if (!inventory) return;

    ORBStoreManager& store = inventory->Store();
    // Must be set before a list is built: SetRows refreshes at once, and Refresh paints nothing
    // without a manager.
    feedback.storeManager = &store;
    auto& coins = ui::Label(card, "Coins", {Padding, 92, InnerWidth, 56}, "", pal::HeadingSize, pal::Accent,
                            ui::Align::MiddleCenter, true);
    ui::Icon(card, "CoinsIcon", {Padding + InnerWidth * 0.5f - 110, 92, 56, 56}, "🪙", 34);
    ui::ShowQuantity(coins, inventory->Coins(), &store);
    auto& coinsWatch = card.AddComponent<OnPackageableChangedListener>();
    coinsWatch.storeManager = &store;
    coinsWatch.packageables = {&inventory->Coins()};
    // Spending or gaining coins can change which packs are affordable in any list, so every change
    // repaints all the buy buttons.
    coinsWatch.onChange.Add([say = engine::Handle<StorePackRows>(&feedback)] {
        if (say) say->Refresh();
    });

    auto& lists = card.AddChild("Lists");
    ui::Place(lists, {Padding, ListTop, InnerWidth, ListHeight});
    const auto& storeLists = inventory->StoreLists();
    // The two gaps of 12 suit three lists: (600 - 24) / 3 = 192, with tabs at x 30, 234 and 438,
    // the last ending at 630, the card's inner right edge.
    const float tabWidth = (InnerWidth - 2 * 12.0f) / static_cast<float>(storeLists.size());
    // Parallel vectors: index i is the same store list in both, and show relies on that.
    std::vector<engine::Handle<engine::SceneObject>> windows;
    std::vector<engine::Handle<engine::Image>> tabs;
    for (std::size_t i = 0; i < storeLists.size(); ++i) {
        windows.emplace_back(&AddList(lists, *storeLists[i], store, feedback));
        auto tab = ui::TranslatedButton(card, "Tab" + std::to_string(storeLists[i]->id),
                                        {Padding + static_cast<float>(i) * (tabWidth + 12.0f), 212, tabWidth, TabHeight},
                                        storeLists[i]->name, pal::PanelRaised, pal::Text);
        tab.label.SetFontSize(pal::SmallSize);
        tabs.emplace_back(&tab.background);
    }
    // One list at a time: its tab lit, the first when the store opens.
    const auto show = [windows, tabs](std::size_t shown) {
        for (std::size_t i = 0; i < windows.size(); ++i) {
            if (windows[i]) windows[i]->SetActive(i == shown);
            if (tabs[i]) tabs[i]->SetColor(i == shown ? pal::Accent : pal::PanelRaised);
        }
    };
    // Connected only after the loop above, because show copies both vectors when it is created and
    // must hold every window and tab.
    for (std::size_t i = 0; i < tabs.size(); ++i)
        tabs[i]->Owner().GetComponent<engine::Button>()->OnClick().Add([show, i] { show(i); });
    // Leaves only the first window active; until here none has been switched off.
    show(0);
}

}  // namespace scenes
