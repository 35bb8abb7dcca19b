#include "game/services/analytics/CountAndThrowEvent.h"

#include <limits>

void CountAndThrowEvent::Count() {
    // Past the maximum without repeat the count stops, so it never wraps round to it again.
    if (actualCount_ < std::numeric_limits<int>::max()) ++actualCount_;
    if (actualCount_ != maxCountToAction) return;
    onMaxCountEarned.Invoke();
    if (repeat) actualCount_ = 0;
}
