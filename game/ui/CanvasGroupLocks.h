#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

/// Who holds which UI group locked. A group is locked (neither interactable nor catching taps)
/// while at least one lock holds it, and gets back the flags it had before the first lock when
/// the last one ends, so locks may end in any order and never free a group that was switched
/// off for a reason of its own.
class CanvasGroupLocks final : public engine::WorldService {
public:
    explicit CanvasGroupLocks(engine::World& world) { (void)world; }

    void Lock(engine::CanvasGroup& group);
    /// Ends one lock of `group`; a group no lock holds is left alone.
    void Release(engine::CanvasGroup& group);
    /// Puts the locked flags on `group` again (something may have switched them back on).
    void Reassert(engine::CanvasGroup& group);
    /// The group's own state: applied at once when no lock holds it, and kept for when the last
    /// lock ends otherwise.
    void SetUnlockedState(engine::CanvasGroup& group, bool interactable, bool blocksRaycasts);

    int LockCount(const engine::CanvasGroup& group) const;

private:
    struct Entry {
        engine::Handle<engine::CanvasGroup> group;
        int count = 0;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    Entry* Find(const engine::CanvasGroup& group);
    const Entry* Find(const engine::CanvasGroup& group) const;

    std::vector<Entry> entries_;
};
