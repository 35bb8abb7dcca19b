/*
 * Keeps the analytics' current screen name in step with what is showing. Enabling writes the
 * owner's name; disabling hands over to the first other canvas that is enabled and active, or
 * leaves the name as it is if none qualifies.
 */
#include "game/services/analytics/VFTAnalyticsSetScreen.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/services/analytics/VFTAnalytics.h"

namespace {
/// Every canvas of the scenes, shown or not, gathered on first need.
std::vector<engine::Handle<engine::Canvas>> g_canvases;
bool g_canvasesGathered = false;
const engine::StaticState::Registrar g_reset([] {
    g_canvases.clear();
    g_canvasesGathered = false;
});
}  // namespace

void VFTAnalyticsSetScreen::OnEnable() { VFTAnalytics::SetActualScreenName(Owner().Name()); }

void VFTAnalyticsSetScreen::OnDisable() {
    // A screen that opened meanwhile has already put its own name there, which must not be
    // overwritten.
    if (Owner().Name() != VFTAnalytics::GetActualScreenName()) return;
    if (!g_canvasesGathered) {
        g_canvasesGathered = true;
        for (engine::Canvas* canvas : GetWorld().Scenes().FindComponents<engine::Canvas>(true))
            g_canvases.emplace_back(canvas);
    }
    for (const auto& canvas : g_canvases) {
        if (canvas && canvas->Enabled() && canvas->Owner().ActiveInHierarchy() && &canvas->Owner() != &Owner()) {
            VFTAnalytics::SetActualScreenName(canvas->Owner().Name());
            return;
        }
    }
}
