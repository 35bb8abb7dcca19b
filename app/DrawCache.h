#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace app {

/// What the front end makes for drawing (stretched pictures, laid-out labels, emoji, fonts), kept
/// while frames use it. An entry not used for `keepFrames` frames is let go, and past the budget
/// (in bytes, or whatever cost the owner counts) the entries used longest ago go first, never one
/// the frame being drawn has used: what a frame uses stays valid until the frame ends.
template <class Key, class Value, class Compare = std::less<Key>>
class DrawCache {
public:
    DrawCache(std::size_t budget, std::uint64_t keepFrames) : budget_(budget), keepFrames_(keepFrames) {}
    DrawCache(const DrawCache&) = delete;
    DrawCache& operator=(const DrawCache&) = delete;

    /// The entry of `key`, now used by this frame; null when there is none.
    Value* Find(const Key& key) {
        const auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        it->second.lastUsed = frame_;
        return &it->second.value;
    }
    /// Keeps `value` (costing `cost`) for `key`, used by this frame, replacing any entry of that key;
    /// then lets the oldest go while over the budget.
    Value& Add(const Key& key, Value value, std::size_t cost) {
        if (const auto it = entries_.find(key); it != entries_.end()) {
            used_ -= it->second.cost;
            entries_.erase(it);
        }
        Value& added = entries_.emplace(key, Entry{std::move(value), cost, frame_}).first->second.value;
        used_ += cost;
        while (used_ > budget_ && DropOldest()) {
        }
        return added;
    }
    /// The frame is drawn: entries not used for `keepFrames` frames go.
    void EndFrame() {
        ++frame_;
        std::erase_if(entries_, [&](const auto& item) {
            if (frame_ - item.second.lastUsed <= keepFrames_) return false;
            used_ -= item.second.cost;
            return true;
        });
    }
    std::size_t Size() const { return entries_.size(); }
    /// The cost of what is kept.
    std::size_t Used() const { return used_; }
    std::size_t Budget() const { return budget_; }

private:
    struct Entry {
        Value value;
        std::size_t cost = 0;
        std::uint64_t lastUsed = 0;
    };

    /// Lets go the entry used longest ago, unless this frame used it; false when none can go.
    bool DropOldest() {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.lastUsed < frame_ &&
                (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        }
        if (oldest == entries_.end()) return false;
        used_ -= oldest->second.cost;
        entries_.erase(oldest);
        return true;
    }

    std::map<Key, Entry, Compare> entries_;
    std::size_t budget_;
    std::uint64_t keepFrames_;
    std::uint64_t frame_ = 0;
    std::size_t used_ = 0;
};

}  // namespace app
