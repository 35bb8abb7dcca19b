#pragma once

#include <map>

#include "engine/core/Component.h"
#include "game/ui/ObjectsNames.h"

/// The popup registry: popups of the additive scenes are entered here by name as their scenes
/// start, so each scene is loaded once and its popups are then only switched on and off.
class InitUIFlow : public engine::Component {
public:
    /// The last registry created, or none (also once it is destroyed).
    static InitUIFlow* Instance();

    /// Registers `uiLoaded` under `name`. A name holds one popup: a later report for the same
    /// name takes its place (the earlier popup may be gone with its scene).
    void AddUIs(ObjectsNames name, engine::SceneObject& uiLoaded);
    /// The popup registered under `name`, or none (never registered, or destroyed since).
    engine::SceneObject* GetUI(ObjectsNames name) const;

protected:
    void OnCreate() override;

private:
    std::map<ObjectsNames, engine::Handle<engine::SceneObject>> uis_;
};
