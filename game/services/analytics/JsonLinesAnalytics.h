#pragma once

#include <string>

#include "engine/core/EventList.h"
#include "game/services/analytics/AnalyticsCollector.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/analytics/JsonLinesFile.h"

/// The game's own analytics backend: each of the three services appends one JSON line per event
/// to its own file under "<data folder>/analytics/" (platform.jsonl, events.jsonl, design.jsonl;
/// the app-events service writes its start and activations to appevents.jsonl),
/// with the local time, the event and its parameters with their types. When the remote setting
/// "analyticsCollector" holds an address, every line is also sent there in batches.
class JsonLinesAnalytics : public AnalyticsServices {
public:
    static constexpr const char* COLLECTOR_SETTING = "analyticsCollector";
    static constexpr std::uintmax_t MaxFileBytes = 4u * 1024u * 1024u;

    explicit JsonLinesAnalytics(engine::World& world);

    void CustomEvent(const std::string& name) override;
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override;
    void DesignEvent(const std::string& id) override;
    void DesignEvent(const std::string& id, float value) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& progression01, const std::string& progression02,
                          std::optional<int> score) override;
    void SetCustomDimension01(const std::string& dimension) override;
    void InitializeDesignEvents() override;

    bool IsInitialized() const override { return appEventsInitialized_; }
    void Initialize(std::function<void()> onInitialized, std::function<void(bool shown)> onHideGame) override;
    void ActivateApp() override;

    void OnFrameEnd() override;

private:
    /// Writes `record` (a JSON object text) to `file` and hands it to the collector.
    void Write(JsonLinesFile& file, const char* service, std::string record);

    engine::World& world_;
    JsonLinesFile platform_;
    JsonLinesFile events_;
    JsonLinesFile design_;
    JsonLinesFile appEvents_;
    bool appEventsInitialized_ = false;
    AnalyticsCollector collector_;
    engine::EventList<>::ScopedListener settingsListener_;
};
