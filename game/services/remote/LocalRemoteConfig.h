/*
 * Declares the backend that feeds the A/B switches from RemoteDocumentSource, with arrived values
 * kept apart from active ones.
 */
#pragma once

#include <optional>

#include "game/services/remote/RemoteConfigService.h"
#include "game/services/remote/RemoteDocumentSource.h"

/// The A/B switches of the game's own remote document ("config" section).
class LocalRemoteConfig final : public RemoteConfigService {
public:
    explicit LocalRemoteConfig(engine::World& world);

    void SetDefaults(std::map<std::string, RemoteConfigValue> defaults) override;
    void Fetch() override;
    bool Activate() override;
    std::int64_t GetInt64(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;
    engine::EventList<bool>& FetchCompleted() override { return fetchCompleted_; }

private:
    void OnDocument(const std::optional<RemoteDocument>& document);
    // Null when neither layer has the key, which the getters turn into 0 or empty text.
    const RemoteConfigValue* Find(const std::string& key) const;

    RemoteDocumentSource& source_;
    std::map<std::string, RemoteConfigValue> defaults_;
    std::map<std::string, RemoteConfigValue> active_;
    std::optional<RemoteDocument> fetched_;  ///< arrived, not yet active
    engine::EventList<bool> fetchCompleted_;
    // Declared last, so it is initialized after source_, which it needs, and destroyed before the
    // members OnDocument() writes.
    engine::EventList<const std::optional<RemoteDocument>&>::ScopedListener listener_;
};
