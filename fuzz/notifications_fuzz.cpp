// The scheduled notifications file lives in the player's data folder and may be damaged or
// edited: any bytes must be refused or read within the limits, and what is read must survive
// being written and read again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/services/notifications/StoredLocalNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using ORBNotification::StoredLocalNotifications;
    const auto parsed = StoredLocalNotifications::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed) return 0;
    if (parsed->size() > StoredLocalNotifications::MaxScheduled) __builtin_trap();
    const auto again = StoredLocalNotifications::Parse(StoredLocalNotifications::Format(*parsed));
    if (!again || again->size() != parsed->size()) __builtin_trap();
    for (std::size_t i = 0; i < parsed->size(); ++i) {
        if ((*again)[i].id != (*parsed)[i].id || (*again)[i].due != (*parsed)[i].due ||
            (*again)[i].title != (*parsed)[i].title)
            __builtin_trap();
    }
    return 0;
}
