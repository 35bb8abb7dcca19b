#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

/// Requests an interstitial and shows it as soon as it loads.
class GenericShowIntertitial : public engine::Component {
public:
    engine::EventList<> onFaliedToLoad;
    engine::EventList<> onLoad;
    engine::EventList<> onShow;

    void ShowIntertitial();
};
