#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

/// Does something once per install: before its first frame, if the saved-game int `id` is still
/// 1 (its default) it fires onFirstTime and writes 0.
class FirstTimeAction : public engine::Component {
public:
    std::string id;
    engine::EventList<> onFirstTime;

protected:
    void OnStart() override;
};
