#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Identifies one listener of an event list; 0 is never a valid token.
using ListenerToken = std::uint64_t;

/// An ordered list of callbacks, wired by the scenes and invoked together.
///
/// Invoke works on a snapshot: a listener added during an invoke is first called by the next
/// invoke, and a listener removed during an invoke is not called if it has not been reached yet.
template <class... Args>
class EventList {
public:
    using Callback = std::function<void(Args...)>;

private:
    struct Entry {
        ListenerToken token;
        Callback callback;
        bool removed;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        ListenerToken nextToken = 0;
    };

public:
    ListenerToken Add(Callback callback) {
        auto entry = std::make_shared<Entry>(Entry{++state_->nextToken, std::move(callback), false});
        state_->entries.push_back(entry);
        return entry->token;
    }

    void Remove(ListenerToken token) { RemoveFrom(*state_, token); }

    void Clear() {
        for (auto& entry : state_->entries) entry->removed = true;
        state_->entries.clear();
    }

    bool HasListeners() const { return !state_->entries.empty(); }
    std::size_t ListenerCount() const { return state_->entries.size(); }

    void Invoke(Args... args) const {
        // Keep the state alive even if the owner of this list is destroyed by a listener.
        auto state = state_;
        const auto snapshot = state->entries;
        for (const auto& entry : snapshot) {
            if (!entry->removed) entry->callback(args...);
        }
    }

    /// Removes its listener when it goes out of scope; safe if the list is gone first.
    class ScopedListener {
    public:
        ScopedListener() = default;
        ScopedListener(EventList& list, Callback callback)
            : state_(list.state_), token_(list.Add(std::move(callback))) {}
        ScopedListener(ScopedListener&& other) noexcept { *this = std::move(other); }
        ScopedListener& operator=(ScopedListener&& other) noexcept {
            if (this != &other) {
                Reset();
                state_ = std::move(other.state_);
                token_ = other.token_;
                other.token_ = 0;
            }
            return *this;
        }
        ScopedListener(const ScopedListener&) = delete;
        ScopedListener& operator=(const ScopedListener&) = delete;
        ~ScopedListener() { Reset(); }

        void Reset() {
            if (auto state = state_.lock()) RemoveFrom(*state, token_);
            state_.reset();
            token_ = 0;
        }

    private:
        std::weak_ptr<typename EventList::State> state_;
        ListenerToken token_ = 0;
    };

    ScopedListener Listen(Callback callback) { return ScopedListener(*this, std::move(callback)); }

private:
    static void RemoveFrom(State& state, ListenerToken token) {
        std::erase_if(state.entries, [&](const std::shared_ptr<Entry>& entry) {
            if (entry->token != token) return false;
            entry->removed = true;
            return true;
        });
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
