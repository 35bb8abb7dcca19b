#pragma once

#include "engine/ui/CanvasGroup.h"
#include "game/ui/AndroidBackButtonPushed.h"

/// The back key for one screen: it acts only while the screen's UI group is interactable, so a
/// screen covered by a popup (which locks it) leaves the press to the popup.
class AndroidBackButtonPushedWithInteraction : public AndroidBackButtonPushed {
public:
    engine::Handle<engine::CanvasGroup> canvasGroup;

protected:
    /// The group and every group above it let the player act (a missing group never does).
    bool AcceptsBackPress() const override;
};
