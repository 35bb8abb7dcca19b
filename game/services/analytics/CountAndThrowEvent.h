#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

/// Counts calls and invokes `onMaxCountEarned` on the `maxCountToAction`-th; with `repeat`, again
/// every `maxCountToAction` calls after that. The count lives as long as the component.
class CountAndThrowEvent : public engine::Component {
public:
    int maxCountToAction = 10;
    bool repeat = false;
    engine::EventList<> onMaxCountEarned;

    void Count();
    int ActualCount() const { return actualCount_; }

private:
    int actualCount_ = 0;
};
