#pragma once

#include "engine/time/TimeZone.h"

namespace engine {

/// The machine's own zone (TZ and the system's zone files), asked afresh at each call so that a
/// change of zone while the game runs is seen at once.
class SystemTimeZone final : public TimeZone {
public:
    std::int64_t OffsetSecondsAt(Instant when) const override;
};

}  // namespace engine
