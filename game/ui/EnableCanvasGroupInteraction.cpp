/*
 * Takes and returns locks on UI groups through the shared CanvasGroupLocks service, while `held_`
 * records which locks are this component's own.
 */
#include "game/ui/EnableCanvasGroupInteraction.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/ui/CanvasGroupLocks.h"

void EnableCanvasGroupInteraction::SetInteractable(bool interactable) {
    if (interactable) {
        ReleaseAll();
        return;
    }
    if (!canvasGroups) {
        canvasGroups.emplace();
        // The list is gathered once and kept, so groups loaded after this first call are not part
        // of it.
        for (auto* group : GetWorld().Scenes().FindComponents<engine::CanvasGroup>(true)) {
            canvasGroups->emplace_back(group);
        }
    }
    auto& locks = GetWorld().Service<CanvasGroupLocks>();
    for (const auto& group : *canvasGroups) {
        if (!group) continue;
        // A group already in `held_` must not be locked twice, since ReleaseAll gives back one
        // lock per entry.
        const bool held = std::ranges::any_of(held_, [&](const auto& h) { return h.Get() == group.Get(); });
        if (held) {
            locks.Reassert(*group);
        } else {
            locks.Lock(*group);
            held_.push_back(group);
        }
    }
}

void EnableCanvasGroupInteraction::ReleaseAll() {
    auto* locks = GetWorld().FindService<CanvasGroupLocks>();
    // Emptying `held_` before the release means a second call, such as OnDestroy after OnDisable,
    // has nothing left to give back.
    const auto held = std::move(held_);
    held_.clear();
    if (!locks) return;
    for (const auto& group : held) {
        if (group) locks->Release(*group);
    }
}

void EnableCanvasGroupInteraction::OnEnable() {
    if (modifyOnActivate) SetInteractable(false);
}

void EnableCanvasGroupInteraction::OnDisable() {
    if (modifyOnActivate) SetInteractable(true);
}

void EnableCanvasGroupInteraction::OnDestroy() { ReleaseAll(); }
