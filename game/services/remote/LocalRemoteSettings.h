#pragma once

#include <map>
#include <optional>

#include "game/services/remote/RemoteDocumentSource.h"
#include "game/services/remote/RemoteSettingsService.h"

/// The remote settings of the game's own remote document ("settings" section). Like the
/// platform's service, it asks for values by itself when it starts; until values arrive it
/// answers those of the document kept from the last good fetch.
class LocalRemoteSettings final : public RemoteSettingsService {
public:
    explicit LocalRemoteSettings(engine::World& world);

    bool HasKey(const std::string& key) const override { return values_.contains(key); }
    bool GetBool(const std::string& key, bool defaultValue = false) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void FetchNow() override { source_.Fetch(); }
    engine::EventList<>& Updated() override { return updated_; }

private:
    void OnDocument(const std::optional<RemoteDocument>& document);
    /// The stored value of `key` when it is of kind T; otherwise nothing, logged when the key holds
    /// another kind (`wanted` names the kind asked for).
    template <class T>
    const T* Read(const std::string& key, std::string_view wanted) const;

    RemoteDocumentSource& source_;
    std::map<std::string, RemoteSettingValue> values_;
    engine::EventList<> updated_;
    engine::EventList<const std::optional<RemoteDocument>&>::ScopedListener listener_;
};
