#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/ActivateSceneObjectInTime.h"

/// Shows or hides popups after their delays. A popup that is not registered yet is looked up
/// after its scene has been loaded additively, so each popup scene is built once and then reused.
class ActivateSceneAndObjectByTime : public engine::Component {
public:
    using Entries = std::optional<std::vector<ActivateSceneObjectInTime>>;

    /// Load the popup's scene also when hiding, so the popup is registered for later.
    bool forceCache = false;
    /// No list (nullopt) stops a call before either list is looked at.
    Entries objectsToActivate = std::vector<ActivateSceneObjectInTime>{};
    Entries objectsToDeactivate = std::vector<ActivateSceneObjectInTime>{};

    /// Shows (true) or hides the entries of `objectsToActivate` and does the opposite to those of
    /// `objectsToDeactivate`, each after its own delay. Every started delay completes, even if a
    /// later call asks the opposite. The routines run on the RoutineCaller when there is one, so
    /// they outlive this object being switched off; without it they run here, and an inactive
    /// object starts none.
    void ActivateObjects(bool activate);

    /// Loads the scene `destinationScene` additively unless a scene of that name is loaded.
    static void ActivateScene(const std::string& destinationScene);

private:
    void StartEntries(const Entries& entries, bool activate);
};
