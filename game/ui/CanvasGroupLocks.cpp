/*
 * Counts locks per UI group. The first Lock records the group's flags in an entry, further ones
 * raise the count, and the Release that brings it to zero restores the recorded flags and drops
 * the entry. SetUnlockedState writes into that record while the group is locked, so its change
 * waits for the last Release. Each Lock needs a Release of its own.
 */
#include "game/ui/CanvasGroupLocks.h"

#include <algorithm>

namespace {

void ApplyLocked(engine::CanvasGroup& group) {
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
}

}  // namespace

// The returned pointer points into the vector, so it holds only until entries are next added or
// erased.
CanvasGroupLocks::Entry* CanvasGroupLocks::Find(const engine::CanvasGroup& group) {
    // Groups that are gone leave their entry behind; drop those first so a new group at the same
    // address starts unlocked.
    std::erase_if(entries_, [](const Entry& entry) { return !entry.group; });
    const auto it = std::ranges::find_if(entries_, [&](const Entry& entry) { return entry.group.Get() == &group; });
    return it == entries_.end() ? nullptr : &*it;
}

const CanvasGroupLocks::Entry* CanvasGroupLocks::Find(const engine::CanvasGroup& group) const {
    const auto it = std::ranges::find_if(entries_, [&](const Entry& entry) { return entry.group.Get() == &group; });
    return it == entries_.end() ? nullptr : &*it;
}

void CanvasGroupLocks::Lock(engine::CanvasGroup& group) {
    Entry* entry = Find(group);
    // The flags are read before ApplyLocked overwrites them; a second lock must not read them
    // again, or the locked state would be what gets restored.
    if (!entry) entry = &entries_.emplace_back(Entry{&group, 0, group.Interactable(), group.BlocksRaycasts()});
    ++entry->count;
    ApplyLocked(group);
}

void CanvasGroupLocks::Release(engine::CanvasGroup& group) {
    Entry* entry = Find(group);
    if (!entry) return;
    // With two locks, the first Release leaves a count of 1 and returns; the second reaches 0 and
    // restores.
    if (--entry->count > 0) return;
    group.SetInteractable(entry->interactable);
    group.SetBlocksRaycasts(entry->blocksRaycasts);
    std::erase_if(entries_, [&](const Entry& e) { return e.group.Get() == &group; });
}

void CanvasGroupLocks::Reassert(engine::CanvasGroup& group) {
    if (Find(group)) ApplyLocked(group);
}

void CanvasGroupLocks::SetUnlockedState(engine::CanvasGroup& group, bool interactable, bool blocksRaycasts) {
    if (Entry* entry = Find(group)) {
        entry->interactable = interactable;
        entry->blocksRaycasts = blocksRaycasts;
        return;
    }
    group.SetInteractable(interactable);
    group.SetBlocksRaycasts(blocksRaycasts);
}

int CanvasGroupLocks::LockCount(const engine::CanvasGroup& group) const {
    const Entry* entry = Find(group);
    return entry && entry->group ? entry->count : 0;
}
