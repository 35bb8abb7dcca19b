/*
 * Subscribes to the button's clicks at start; with no button on the object nothing is reported.
 * The callback checks a handle, because the button can outlive this component.
 */
#include "game/services/analytics/ASAnalyticsReportButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

void ASAnalyticsReportButton::OnStart() {
    if (auto* button = Owner().GetComponent<engine::Button>()) {
        button->OnClick().Add([self = engine::Handle<ASAnalyticsReportButton>(this)] {
            if (self) self->LogEvent();
        });
    }
}
