#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/core/RoutineCaller.h"
#include "game/core/VFTGameManager.h"
#include "game/ui/ActivateSceneAndObjectByTime.h"
#include "game/ui/InitUIFlow.h"
#include "game/ui/ReportCachedUIToInitUIFlow.h"
#include "tests/support/WorldTest.h"

namespace popup_testing {

/// A main scene with the game manager, the registry, an optional RoutineCaller and a requester, and popup scenes
/// built on demand by registered builders that count how often they run.
class PopUpFlowTest : public testing_support::WorldTest {
protected:
    /// Loads "Main"; the RoutineCaller has started once this returns.
    void BuildMain(bool withRoutineCaller = true) {
        LoadScene("Main", [&](engine::Scene& scene) {
            if (withRoutineCaller) scene.CreateObject("Routines").AddComponent<RoutineCaller>();
            gameManager_ = &scene.CreateObject("GameManager").AddComponent<VFTGameManager>();
            registry_ = &scene.CreateObject("UIFlow").AddComponent<InitUIFlow>();
            registry_->gameManager = gameManager_;
            requester_ = &scene.CreateObject("Requester").AddComponent<ActivateSceneAndObjectByTime>();
        });
        Step();
    }

    /// Registers the builder of `scene`: one object per popup, named after it, reported to the
    /// registry. `hideOnLoad` makes the report hide each popup as it registers it.
    void RegisterPopUpScene(ScenesName scene, std::vector<ObjectsNames> popUps, bool hideOnLoad = true) {
        const std::string name = ToString(scene);
        World().Scenes().RegisterBuilder(name, [this, name, popUps, hideOnLoad](engine::Scene& built) {
            ++builds_[name];
            auto& report = built.CreateObject("Report").AddComponent<ReportCachedUIToInitUIFlow>();
            report.forceUnactivatedOnLoad = hideOnLoad;
            for (ObjectsNames popUp : popUps) {
                ActivateSceneObjectInTime entry;
                entry.objectCachedToActivate = &built.CreateObject(ToString(popUp));
                entry.objectToLoadName = popUp;
                report._uisLoadedInThisScene.push_back(entry);
            }
        });
    }

    int Builds(ScenesName scene) { return builds_[ToString(scene)]; }

    static ActivateSceneObjectInTime Entry(ObjectsNames popUp, ScenesName scene, float seconds) {
        ActivateSceneObjectInTime entry;
        entry.objectToLoadName = popUp;
        entry.sceneToLoadIfNotCachedName = scene;
        entry.timeInSeconds = seconds;
        return entry;
    }

    /// The popup named `popUp` as the registry holds it, or nullptr.
    engine::SceneObject* PopUp(ObjectsNames popUp) { return registry_->GetUI(popUp); }
    bool Shown(ObjectsNames popUp) {
        engine::SceneObject* object = PopUp(popUp);
        return object && object->ActiveSelf();
    }

    VFTGameManager* gameManager_ = nullptr;
    InitUIFlow* registry_ = nullptr;
    ActivateSceneAndObjectByTime* requester_ = nullptr;

private:
    std::map<std::string, int> builds_;
};

}  // namespace popup_testing
