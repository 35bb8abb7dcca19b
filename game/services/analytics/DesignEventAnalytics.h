#pragma once

#include <optional>
#include <string>

/// How far a level went, for the progression events.
enum class ProgressionStatus { Start, Fail, Complete };

/// The design-events service: design events by id (with a value or none), progression events of
/// the levels and one custom dimension.
class DesignEventAnalytics {
public:
    virtual ~DesignEventAnalytics() = default;
    /// Starts the service (its keys are its own settings).
    virtual void InitializeDesignEvents() = 0;
    virtual void DesignEvent(const std::string& id) = 0;
    virtual void DesignEvent(const std::string& id, float value) = 0;
    /// `score` is given for Fail and Complete.
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                  const std::string& progression02, std::optional<int> score) = 0;
    virtual void SetCustomDimension01(const std::string& dimension) = 0;
};
