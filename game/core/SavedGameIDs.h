#pragma once

#include <string_view>

/// The IDs that content may give the things it adds (challenges, one-time offers): their
/// counters and timers are stored in the saved game under keys made from the ID.
class SavedGameIDs {
public:
    /// Whether `id` is free to name one: not empty, no control characters, not an item's key
    /// ("Packageable ...") and none of the saved game's own keys.
    static bool IsFree(std::string_view id);
};
