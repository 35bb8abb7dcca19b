#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "game/core/VFTGameManager.h"
#include "game/inventory/ORBPackageable.h"

/// In the early levels of the normal mode, shows the tutorial that a star buys a life's worth of
/// help (tutorial popup 4) to a player who has stars: always up to level 15, and up to level 30
/// after more than one life was lost in the level.
class VantorDealsTutorials : public engine::Component {
public:
    static constexpr int MAX_LEVEL_TO_SHOW_DEAL = 30;
    static constexpr int MAX_LEVEL_TO_SHOW_DEAL_ALWAYS = 15;
    static constexpr std::string_view SHOW_DEAL_ACTION = "Show_Tuto_Live_per_star__4";

    engine::Handle<VFTGameManager> gameManager;
    /// The stars the player has.
    engine::Handle<ORBPackageable> stars;

    void ShowDeal();
    /// Whether the tutorial is due now.
    bool DealDue() const;
};
