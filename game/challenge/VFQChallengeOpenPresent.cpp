/*
 * Shows reward icons one after another under a parent object and removes them when the component
 * is disabled. ShowTemplates stops any running sequence and starts Show, which calls ShowOne for
 * each icon and counts `quantity` down as it goes, so a restart shows only what is left.
 */
#include "game/challenge/VFQChallengeOpenPresent.h"

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace Challenge {

void VFQChallengeOpenPresent::ShowTemplates() {
    if (!IsActiveAndEnabled()) return;
    StopAllRoutines();
    StartRoutine(Show(engine::Handle<VFQChallengeOpenPresent>(this)));
}

// Holds a handle, not `this`, because the component may be gone when a wait ends; self is tested
// again before further use.
engine::Routine VFQChallengeOpenPresent::Show(engine::Handle<VFQChallengeOpenPresent> self) {
    co_await engine::WaitForSeconds(self->secondsOffset);
    bool found = true;
    while (found && self) {
        found = false;
        // Each pass shows one icon per kind that has any left: quantities 2, 0, 1 appear as kinds
        // 0, 2, 0. A pass that finds none ends the loop.
        for (int kind = 0; kind < KINDS && self; ++kind) {
            int& left = self->quantity[static_cast<std::size_t>(kind)];
            if (left < 1) continue;
            found = true;
            --left;
            self->ShowOne(kind);
            co_await engine::WaitForSeconds(self->secondsBetweenPresent);
        }
    }
    if (self) co_await engine::WaitForSeconds(self->secondsBetweenPresent);
}

void VFQChallengeOpenPresent::ShowOne(int kind) {
    const std::string& name = templatesToShare[static_cast<std::size_t>(kind)];
    // A skipped icon has already used up its count and still takes its pause in Show.
    if (name.empty() || !parentToInstantiate || shown_ >= MAX_ICONS) return;
    auto& templates = GetWorld().Service<engine::Templates>();
    if (!templates.Has(name)) return;
    engine::SceneObject* icon = templates.Instantiate(name, parentToInstantiate->GetScene(), parentToInstantiate.Get());
    if (!icon) return;
    ++shown_;
    if (auto* rect = icon->GetComponent<engine::RectTransform>()) {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
        rect->SetLocalScale({1, 1});
    }
    icon->SetActive(true);
}

void VFQChallengeOpenPresent::DestroyIcons() {
    shown_ = 0;
    if (!parentToInstantiate) return;
    // Destroys every child of the parent, including any not created here.
    for (const auto& child : parentToInstantiate->Children()) GetWorld().Destroy(*child);
}

void VFQChallengeOpenPresent::OnEnable() {
    if (makeItShowOnActivate) ShowTemplates();
}

void VFQChallengeOpenPresent::OnDisable() { DestroyIcons(); }

}  // namespace Challenge
