#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "game/ui/GameManagerPopUps.h"
#include "game/ui/ObjectsNames.h"

class VFTGameManager;

/// The popup registry: popups of the additive scenes are entered here by name as their scenes
/// start, so each scene is loaded once and its popups are then only switched on and off. It also
/// hands the game manager the popups that level actions open.
class InitUIFlow : public engine::Component, public GameManagerPopUps {
public:
    engine::Handle<VFTGameManager> gameManager;
    /// The game manager's handling of new remote settings, wired by the scene: run once when the
    /// popups are handed over and again on every notification, for as long as this registry lives.
    engine::EventList<> onRemoteUpdate;

    /// The last registry created, or none (also once it is destroyed).
    static InitUIFlow* Instance();

    /// Registers `uiLoaded` under `name`. A name holds one popup: a later report for the same
    /// name takes its place (the earlier popup may be gone with its scene).
    void AddUIs(ObjectsNames name, engine::SceneObject& uiLoaded);
    /// The popup registered under `name`, or none (never registered, or destroyed since).
    engine::SceneObject* GetUI(ObjectsNames name) const;

    /// Copies the popups into the game manager's fields of the same names, follows the remote
    /// settings' "updated" notification (once, however often this runs) and runs `onRemoteUpdate`
    /// now.
    void InitGameManagerPopUpsFlowNow();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::EventList<>::ScopedListener remoteListener_;
    std::map<ObjectsNames, engine::Handle<engine::SceneObject>> uis_;
};
