#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/store/PackageableView.h"

/// The parts of one pack row of a store list, authored on the row template. Any part may be
/// absent. It also holds the row buttons' current handlers, so a new build replaces them.
class WrapperPack : public engine::Component {
public:
    engine::Handle<engine::Text> id;
    engine::Handle<engine::Text> name;
    engine::Handle<engine::Text> ltv;
    engine::Handle<engine::Text> timesToPurchase;
    engine::Handle<engine::Text> offer;
    engine::Handle<engine::Text> data;
    /// One per price entry.
    std::vector<PackageableView> coins;
    /// One per content entry.
    std::vector<PackageableView> packageables;
    /// Receives the pack's graphic (once).
    engine::Handle<engine::SceneObject> mainParentView;
    engine::Handle<engine::Image> mainIcon;
    engine::Handle<engine::Button> buyItem;
    engine::Handle<engine::Button> selectItem;
    engine::Handle<engine::Button> selectedItem;

    /// The handlers on the three buttons; assigning one drops the one before.
    engine::EventList<>::ScopedListener buyHandler;
    engine::EventList<>::ScopedListener selectHandler;
    engine::EventList<>::ScopedListener selectedHandler;
};
