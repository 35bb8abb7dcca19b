#include "game/ui/ReportCachedUIToInitUIFlow.h"

#include "engine/core/Log.h"
#include "game/ui/InitUIFlow.h"

void ReportCachedUIToInitUIFlow::OnStart() {
    for (const ActivateSceneObjectInTime& entry : _uisLoadedInThisScene) {
        engine::SceneObject* popUp = entry.objectCachedToActivate.Get();
        if (!popUp) {
            engine::Log::Error("There is a uiLoadedInThisScene without objectCachedToActivate");
            continue;
        }
        // Without a registry there is nowhere to report to; the popup stays as authored.
        InitUIFlow* registry = InitUIFlow::Instance();
        if (!registry) continue;
        if (forceUnactivatedOnLoad) popUp->SetActive(false);
        registry->AddUIs(entry.objectToLoadName, *popUp);
    }
}
