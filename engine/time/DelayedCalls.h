#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Time.h"

namespace engine {

class Component;

/// Calls made by name after a delay of game time, optionally repeating; they end with their host.
class DelayedCalls {
public:
    explicit DelayedCalls(const Time& time) : time_(time) {}

    void Invoke(Component& host, const std::string& name, double delay, double repeatRate, std::function<void()> call);
    void Cancel(const Component& host, const std::string& name);
    void CancelAll(const Component& host);
    bool IsInvoking(const Component& host, const std::string& name) const;
    bool IsInvoking(const Component& host) const;

    /// Runs the calls that are due, in the order of their due times.
    void RunDue();
    /// Real seconds from now until the next call is due; infinity when none is (or the game is paused).
    double SecondsToNextCall() const;

private:
    struct Call {
        const Component* hostKey;
        Handle<Component> host;
        std::string name;
        double dueAt;
        double repeatRate;  ///< 0: once
        std::function<void()> call;
        bool cancelled = false;
    };

    const Time& time_;
    std::vector<std::shared_ptr<Call>> calls_;
};

}  // namespace engine
