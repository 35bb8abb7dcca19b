#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/ORBUITranslatedText.h"
#include "game/store/ORBPurchasablePack.h"
#include "game/store/ORBStoreManager.h"

namespace scenes {

/// The store's pack rows and what they tell the player: a pack the coins do not cover is dimmed
/// (it can still be tapped, to hear why), and a tap on a pack says whether it was bought, why
/// not (too few coins, an item already at its maximum) in the notice line.
class StorePackRows : public engine::Component {
public:
    static constexpr const char* BOUGHT = "STORE_BOUGHT";
    static constexpr const char* NOT_ENOUGH_COINS = "STORE_NOT_ENOUGH_COINS";
    static constexpr const char* FULL = "STORE_FULL";

    struct Row {
        engine::Handle<ORBPurchasablePack> pack;
        engine::Handle<engine::Image> buyBackground;
        engine::Handle<engine::Text> buyLabel;
    };

    engine::Handle<ORBStoreManager> storeManager;
    /// The line under the coins that says what the last tap did; empty when the store opens.
    engine::Handle<ORBUITranslatedText> notice;
    std::vector<Row> rows;

    /// A tap on the buy button of `pack`.
    void Buy(const ORBPurchasablePack& pack);
    /// Dims the packs the coins do not cover.
    void Refresh();

protected:
    void OnEnable() override;

private:
    void Say(const char* key);
};

}  // namespace scenes
