#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "game/store/ORBPurchasablePack.h"
#include "game/store/ORBStoreManager.h"

/// A button that buys one pack: a tap on the button on its object calls Purchase.
class BasicPurchasablePackButton : public engine::Component {
public:
    engine::Handle<ORBPurchasablePack> pack;
    engine::Handle<ORBStoreManager> storeManager;
    engine::EventList<> onHasCoins;
    engine::EventList<> onNotHasCoins;

    void Purchase();
    void OnHasCoins() { onHasCoins.Invoke(); }
    void OnNotHasCoins() { onNotHasCoins.Invoke(); }

protected:
    void OnCreate() override;

private:
    engine::EventList<>::ScopedListener click_;
};
