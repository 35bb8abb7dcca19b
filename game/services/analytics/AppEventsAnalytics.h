#pragma once

#include <functional>

/// The app-events service: no custom events, only started and told that the app is active.
class AppEventsAnalytics {
public:
    virtual ~AppEventsAnalytics() = default;
    virtual bool IsInitialized() const = 0;
    /// Starts the service; `onInitialized` follows (on a later frame or at once), and
    /// `onHideGame(shown)` whenever the service covers the game or uncovers it again.
    virtual void Initialize(std::function<void()> onInitialized, std::function<void(bool shown)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
};
