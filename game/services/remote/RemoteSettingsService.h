#pragma once

#include <string>

#include "engine/core/EventList.h"
#include "engine/core/World.h"

/// The key-value remote settings the game codes against. New values take effect as soon as they
/// arrive, and Updated() tells whoever drives fields from them.
class RemoteSettingsService : public engine::WorldService {
public:
    /// The installed backend; the local one (fed by RemoteDocumentSource) when none was set.
    static RemoteSettingsService& Of(engine::World& world);

    virtual bool HasKey(const std::string& key) const = 0;
    /// Each read answers the default when the key is absent or holds another kind of value.
    virtual bool GetBool(const std::string& key, bool defaultValue = false) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    /// Asks for new values now; Updated() follows when they arrive.
    virtual void FetchNow() = 0;
    /// Invoked on the main thread each time new values have arrived.
    virtual engine::EventList<>& Updated() = 0;
};
