#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

/// Locks UI groups while its object is active (a popup over a screen, a wait): each group it
/// locks holds one lock of it in CanvasGroupLocks, so two of these over one screen may end in any
/// order, and unlocking gives back only what this one locked.
class EnableCanvasGroupInteraction : public engine::Component {
public:
    using Groups = std::optional<std::vector<engine::Handle<engine::CanvasGroup>>>;

    bool modifyOnActivate = true;
    /// Absent: every UI group loaded, active or not, taken on first use.
    Groups canvasGroups;

    /// false locks every group (once per group, however often it is called; a repeated call puts
    /// the locked flags on again); true ends the locks this component holds.
    void SetInteractable(bool interactable);
    /// The groups this component holds locked.
    const std::vector<engine::Handle<engine::CanvasGroup>>& HeldGroups() const { return held_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReleaseAll();

    std::vector<engine::Handle<engine::CanvasGroup>> held_;
};
