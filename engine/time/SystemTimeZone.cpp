/*
 * Asks the C library for the local offset, falling back to 0 when it has no answer.
 */
#include "engine/time/SystemTimeZone.h"

#include <ctime>
#include <limits>

namespace engine {

std::int64_t SystemTimeZone::OffsetSecondsAt(Instant when) const {
    const std::int64_t unix = when.UnixSeconds();
    // A narrower time_t couldn't hold such a moment.
    if (unix < std::numeric_limits<std::time_t>::min() || unix > std::numeric_limits<std::time_t>::max()) return 0;
    const auto seconds = static_cast<std::time_t>(unix);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

}  // namespace engine
