#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/ui/ActivateSceneObjectInTime.h"

/// Sits in each popup scene and enters that scene's popups in the registry when the scene
/// starts, so that they are shown again later without loading the scene a second time.
class ReportCachedUIToInitUIFlow : public engine::Component {
public:
    /// Our canvases always draw over the whole screen, where a camera-bound canvas would; kept so
    /// the popup scenes say what they expect of their canvases.
    bool attachToCamera = true;
    /// Hide each popup as it is registered, so a scene loaded only to fill the registry shows
    /// nothing.
    bool forceUnactivatedOnLoad = false;
    /// Only `objectCachedToActivate` and `objectToLoadName` are read.
    std::vector<ActivateSceneObjectInTime> _uisLoadedInThisScene;

protected:
    void OnStart() override;
};
