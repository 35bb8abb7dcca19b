/*
 * Creates the game's items, their graphics, the packs that sell them and the store's lists, then
 * hands packs and lists to the store manager. Build works in a fixed order because later steps
 * read what earlier ones made: a pack takes its item's graphic and is priced in coins, and a list
 * looks its packs up by number. Items live on child objects, while packs and lists are owned here
 * and reach the manager as plain pointers, so this component has to outlive their use.
 */
#include "scenes/GameInventory.h"

#include <string>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "scenes/AnswerTheme.h"
#include "scenes/UiFactory.h"

namespace scenes {

template <class Item>
Item& GameInventory::MakeItem(int id, const char* name, float initQuantity, ORBStoreManager& manager) {
    auto& item = Owner().AddChild(std::string("Item ") + name).AddComponent<Item>();
    item.id = id;
    item.name = name;
    item.initQuantity = initQuantity;
    item.SetStoreManager(&manager);
    return item;
}

// Needs `coins_` set and the item's `graphic` already named, since both are read during the call.
// The pack is held through a unique_ptr, so its address stays the same when `packs_` grows.
ORBPurchasablePack& GameInventory::AddPack(int id, const char* nameKey, int price, ORBPackageable& item,
                                           float quantity) {
    auto pack = std::make_unique<ORBPurchasablePack>();
    pack->purchasableGraphic = item.graphic;  // a pack of one item shows that item
    pack->id = id;
    pack->name = nameKey;
    pack->coinsToPurchase.push_back({coins_, price});
    pack->packageableObjects.push_back({&item, quantity});
    packs_.push_back(std::move(pack));
    return *packs_.back();
}

// The numbers must belong to packs already added: an unknown one makes FindPack return nullptr,
// and that would go into the list.
void GameInventory::AddStoreList(int id, const char* nameKey, std::vector<int> packIds) {
    auto list = std::make_unique<ORBStoreList>();
    list->id = id;
    list->name = nameKey;
    for (const int pack : packIds) list->packs.emplace_back(FindPack(pack));
    storeLists_.push_back(std::move(list));
}

// Searches `packs_` alone, so OfferPackId gives nullptr; the offer's pack is reached through
// OfferPack().
ORBPurchasablePack* GameInventory::FindPack(int id) const {
    for (const auto& pack : packs_)
        if (pack->id == id) return pack.get();
    return nullptr;
}

// Goes by the item's number. A new item without a case here gets an empty icon in the store.
const char* GameInventory::ItemEmoji(const ORBPackageable& item) {
    switch (item.id) {
        case CoinsId:
            return "🪙";
        case LivesId:
            return "❤️";
        case StarsId:
            return "⭐";
        case HelpId:
            return "💡";
        case GlassesId:
            return "👓";
        case ThemeClassicId:
        case ThemeOceanId:
        case ThemeVioletId:
        case ThemeSunsetId:
            return "🎨";
        default:
            return "";
    }
}

// Meant to run once per inventory: `themes_`, `packs_` and `storeLists_` are appended to, not
// cleared first.
void GameInventory::Build(ORBStoreManager& manager) {
    store_ = &manager;
    coins_ = &MakeItem<ORBCoin>(CoinsId, "Coins", StartCoins, manager);
    lives_ = &MakeItem<ORBPackageable>(LivesId, "Lives", StartLives, manager);
    stars_ = &MakeItem<ORBPackageable>(StarsId, "Stars", StartPowerUps, manager);
    help_ = &MakeItem<ORBPackageable>(HelpId, "Help", StartPowerUps, manager);
    glasses_ = &MakeItem<ORBPackageable>(GlassesId, "Glasses", StartPowerUps, manager);
    // The answer themes: bought once (a maximum of one), then chosen among the owned ones.
    const std::pair<int, const char*> themes[] = {{ThemeClassicId, "THEME_CLASSIC"},
                                                  {ThemeOceanId, "THEME_OCEAN"},
                                                  {ThemeVioletId, "THEME_VIOLET"},
                                                  {ThemeSunsetId, "THEME_SUNSET"}};
    for (const auto& [id, key] : themes) {
        const bool classic = id == ThemeClassicId;
        auto& theme = MakeItem<ORBPackageable>(id, key, classic ? 1.0f : 0.0f, manager);
        theme.maxQuantity = 1.0f;
        theme.selectGroup = ThemeGroup;
        theme.defaultSelection = classic ? 1 : 0;
        themes_.push_back(&theme);
    }

    // Each item's graphic in the store lists: its emoji, as large as the row allows.
    auto& templates = Owner().GetWorld().Service<engine::Templates>();
    std::vector<ORBPackageable*> items{coins_, lives_, stars_, help_, glasses_};
    items.insert(items.end(), themes_.begin(), themes_.end());
    for (ORBPackageable* item : items) {
        item->graphic = "Graphic " + item->name;
        if (item->selectGroup == ThemeGroup) {
            // A theme shows a sample of the answer button it gives.
            templates.Register(item->graphic, [colour = AnswerTheme::Colour(item->id)](engine::SceneObject& root) {
                // With a side of 72 the swatch is 64 by 40, leaving 4 free at the left and right
                // and 16 above and below.
                ui::Panel(root, "Swatch", {4, 16, GraphicSize - 8, GraphicSize - 32}, colour, 12);
            });
            continue;
        }
        templates.Register(item->graphic, [emoji = std::string(ItemEmoji(*item))](engine::SceneObject& root) {
            // Integer arithmetic from left to right: 72 * 6 / 10 gives 43. Writing 6 / 10 first
            // would give 0.
            ui::Icon(root, "Emoji", {0, 0, GraphicSize, GraphicSize}, emoji, GraphicSize * 6 / 10);
        });
    }
    refill_ = &lives_->Owner().AddComponent<LivesRefill>();
    refill_->lives = lives_;
    refill_->startLives = StartLives;

    // The big packs are cheaper per piece: a life costs 20 coins here and 18 in pack 5.
    AddPack(LivesPackId, "STORE_PACK_LIVES", 100, *lives_, 5.0f);
    AddPack(2, "STORE_PACK_STARS", 80, *stars_, 3.0f);
    AddPack(3, "STORE_PACK_GLASSES", 60, *glasses_, 3.0f);
    AddPack(4, "STORE_PACK_HELP", 70, *help_, 3.0f);
    AddPack(5, "STORE_PACK_LIVES_BIG", 180, *lives_, 10.0f);
    AddPack(6, "STORE_PACK_STARS_BIG", 180, *stars_, 8.0f);
    AddPack(7, "STORE_PACK_GLASSES_BIG", 140, *glasses_, 8.0f);
    AddPack(8, "STORE_PACK_HELP_BIG", 160, *help_, 8.0f);
    // One price per theme, in the order of `themes_`; a theme added there needs a price here. Pack
    // numbers run on from 9 and differ from item numbers: the sunset theme is item 9, but at index
    // 3 it is sold as pack 12 for 200 coins.
    const int themePrices[] = {0, 120, 150, 200};
    for (std::size_t i = 0; i < themes_.size(); ++i)
        AddPack(9 + static_cast<int>(i), themes_[i]->name.c_str(), themePrices[i], *themes_[i], 1.0f);
    manager.allPacks.clear();
    for (const auto& pack : packs_) manager.allPacks.emplace_back(pack.get());
    AddStoreList(1, "LIVES", {LivesPackId, 5});
    AddStoreList(2, "STORE_POWER_UPS", {2, 6, 4, 8, 3, 7});
    AddStoreList(3, "STORE_THEMES", {9, 10, 11, 12});
    // The offer's amounts are the live offer's; until one is chosen it adds nothing.
    offerPack_ = std::make_unique<ORBPurchasablePack>();
    // The offer's pack stays out of `packs_`, and its list out of `storeLists_`, so neither
    // appears in what the manager is given here.
    offerPack_->id = OfferPackId;
    offerPack_->name = "OFFER_PACK";
    offerPack_->coinsToPurchase.push_back({coins_, OfferPrice});
    for (ORBPackageable* item : {lives_, stars_, help_, glasses_}) offerPack_->packageableObjects.push_back({item, 0.0f});
    offerList_ = std::make_unique<ORBStoreList>();
    offerList_->name = "OFFER_TITLE";
    offerList_->packs.emplace_back(offerPack_.get());
    manager.storeLists.clear();
    for (const auto& list : storeLists_) manager.storeLists.emplace_back(list.get());
}

}  // namespace scenes
