#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/EventList.h"
#include "engine/core/World.h"
#include "game/services/remote/RemoteDocument.h"

/// The A/B switch service the game codes against: defaults, a fetch, the activation of what was
/// fetched, and reads by key. Fetched values stay inactive until Activate(), so a switch never
/// changes under a reader in the middle of something.
class RemoteConfigService : public engine::WorldService {
public:
    /// The installed backend; the local one (fed by RemoteDocumentSource) when none was set.
    static RemoteConfigService& Of(engine::World& world);

    /// Replaces the defaults: what a key answers while no fetched value is active. A fetched value
    /// must be of its default's kind (whole number or text) to be taken.
    virtual void SetDefaults(std::map<std::string, RemoteConfigValue> defaults) = 0;
    /// Starts a fetch; nothing waits for it.
    virtual void Fetch() = 0;
    /// Makes the last fetched values the active ones; false when nothing new had arrived.
    virtual bool Activate() = 0;
    /// The active value, else the default, read as a whole number; 0 for a key with neither, or
    /// for text that is not a whole number.
    virtual std::int64_t GetInt64(const std::string& key) const = 0;
    /// The active value, else the default, as text; empty for a key with neither.
    virtual std::string GetString(const std::string& key) const = 0;
    /// Invoked when a fetch ends: true when values arrived.
    virtual engine::EventList<bool>& FetchCompleted() = 0;
};
