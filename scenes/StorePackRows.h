#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/ORBUITranslatedText.h"
#include "game/store/ORBPurchasablePack.h"
#include "game/store/ORBStoreManager.h"

namespace scenes {

/// What the store's pack rows tell the player: a pack the coins do not cover is dimmed (it can
/// still be tapped, to hear why), and the notice line says whether the last tap bought a pack or
/// why not (too few coins, an item already at its maximum).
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
    /// The line that says what the last tap did; empty when the store opens.
    engine::Handle<ORBUITranslatedText> notice;

    /// The rows of store list `listId` (replacing those it had) and dims them at once.
    void SetRows(int listId, std::vector<Row> rows);
    /// Shows the text of `key` in the notice line.
    void Say(const char* key);
    /// Dims the packs the coins do not cover.
    void Refresh();

protected:
    void OnEnable() override;

private:
    std::map<int, std::vector<Row>> rows_;
};

}  // namespace scenes
