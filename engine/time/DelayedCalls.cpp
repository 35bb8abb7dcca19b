/*
 * Holds named calls that wait on game time for a host component, and runs them when due. Invoke
 * adds an entry and the cancel methods just mark entries. RunDue runs what is due and then erases
 * the marked entries and those whose host is gone, so until then the queries have to skip them.
 */
#include "engine/time/DelayedCalls.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"

namespace engine {

void DelayedCalls::Invoke(Component& host, const std::string& name, double delay, double repeatRate,
                          std::function<void()> call) {
    // hostKey is an address for comparing, while the handle tells whether the host still lives. A
    // negative delay or rate becomes 0, and a rate of 0 means the call runs once.
    calls_.push_back(
        std::make_shared<Call>(Call{&host, Handle<Component>(&host), name, time_.GameTime() + std::max(0.0, delay),
                                    std::max(0.0, repeatRate), std::move(call)}));
}

void DelayedCalls::Cancel(const Component& host, const std::string& name) {
    for (auto& c : calls_) {
        if (c->hostKey == &host && c->name == name) c->cancelled = true;
    }
}

void DelayedCalls::CancelAll(const Component& host) {
    for (auto& c : calls_) {
        if (c->hostKey == &host) c->cancelled = true;
    }
}

bool DelayedCalls::IsInvoking(const Component& host, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
        return c->hostKey == &host && c->name == name && !c->cancelled && c->host;
    });
}

bool DelayedCalls::IsInvoking(const Component& host) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const auto& c) { return c->hostKey == &host && !c->cancelled && c->host; });
}

void DelayedCalls::RunDue() {
    // A copy of the list, because a call may add to calls_ while this runs. Calls added meanwhile
    // wait for the next RunDue, even with no delay.
    std::vector<std::shared_ptr<Call>> due;
    for (const auto& c : calls_) {
        if (!c->cancelled && c->host && c->dueAt <= time_.GameTime()) due.push_back(c);
    }
    // Stable, so calls due at the same moment run in the order they were added.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->dueAt < b->dueAt; });
    for (const auto& c : due) {
        if (c->cancelled || !c->host) continue;  // cancelled or destroyed by an earlier call
        // The entry is updated before its call runs, so the call can cancel its own repeats.
        // Counting from dueAt avoids drift: due at 1.0 with rate 0.5 and run at 2.2, it is next
        // due at 1.5, and runs once per pass until it catches up.
        if (c->repeatRate > 0) {
            c->dueAt += c->repeatRate;
        } else {
            c->cancelled = true;
        }
        c->call();
    }
    std::erase_if(calls_, [](const auto& c) { return c->cancelled || !c->host; });
}

double DelayedCalls::SecondsToNextCall() const {
    double dueAt = std::numeric_limits<double>::infinity();
    for (const auto& c : calls_) {
        if (!c->cancelled && c->host) dueAt = std::min(dueAt, c->dueAt);
    }
    if (dueAt == std::numeric_limits<double>::infinity() || time_.TimeScale() <= 0.0)
        return std::numeric_limits<double>::infinity();
    // Turns game seconds into real ones: 3 ahead at scale 2 is 1.5. An overdue call gives 0.
    return std::max(0.0, (dueAt - time_.GameTime()) / time_.TimeScale());
}

}  // namespace engine
