#include "scenes/GameInventory.h"

#include <string>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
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

void GameInventory::AddPack(int id, const char* nameKey, int price, ORBPackageable& item, float quantity) {
    auto pack = std::make_unique<ORBPurchasablePack>();
    pack->purchasableGraphic = item.graphic;  // a pack of one item shows that item
    pack->id = id;
    pack->name = nameKey;
    pack->coinsToPurchase.push_back({coins_, price});
    pack->packageableObjects.push_back({&item, quantity});
    packs_.push_back(std::move(pack));
}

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
        default:
            return "";
    }
}

void GameInventory::Build(ORBStoreManager& manager) {
    store_ = &manager;
    coins_ = &MakeItem<ORBCoin>(CoinsId, "Coins", StartCoins, manager);
    lives_ = &MakeItem<ORBPackageable>(LivesId, "Lives", StartLives, manager);
    stars_ = &MakeItem<ORBPackageable>(StarsId, "Stars", StartPowerUps, manager);
    help_ = &MakeItem<ORBPackageable>(HelpId, "Help", StartPowerUps, manager);
    glasses_ = &MakeItem<ORBPackageable>(GlassesId, "Glasses", StartPowerUps, manager);
    // Each item's graphic in the store lists: its emoji, as large as the row allows.
    auto& templates = Owner().GetWorld().Service<engine::Templates>();
    for (ORBPackageable* item : {static_cast<ORBPackageable*>(coins_), lives_, stars_, help_, glasses_}) {
        item->graphic = "Graphic " + item->name;
        templates.Register(item->graphic, [emoji = std::string(ItemEmoji(*item))](engine::SceneObject& root) {
            ui::Icon(root, "Emoji", {0, 0, GraphicSize, GraphicSize}, emoji, GraphicSize * 6 / 10);
        });
    }
    refill_ = &lives_->Owner().AddComponent<LivesRefill>();
    refill_->lives = lives_;
    refill_->startLives = StartLives;

    AddPack(1, "STORE_PACK_LIVES", 100, *lives_, 5.0f);
    AddPack(2, "STORE_PACK_STARS", 80, *stars_, 3.0f);
    AddPack(3, "STORE_PACK_GLASSES", 60, *glasses_, 3.0f);
    manager.allPacks.clear();
    for (const auto& pack : packs_) manager.allPacks.emplace_back(pack.get());
}

}  // namespace scenes
