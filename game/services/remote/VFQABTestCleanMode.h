#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/ActivateObjectsByTime.h"

/// Hides main-menu entries by the "CleanMode" switch, once before its first frame.
class VFQABTestCleanMode : public engine::Component {
public:
    engine::SceneObject* Challenge() const { return challenge_.Get(); }
    void SetChallenge(engine::SceneObject* object) { challenge_ = object; }
    engine::SceneObject* Easy() const { return easy_.Get(); }
    void SetEasy(engine::SceneObject* object) { easy_ = object; }
    engine::SceneObject* Hard() const { return hard_.Get(); }
    void SetHard(engine::SceneObject* object) { hard_ = object; }
    /// Switches on what replaces the menu in the no-main-menu mode.
    ActivateObjectsByTime* IfNoMainMenu() const { return ifNoMainMenu_.Get(); }
    void SetIfNoMainMenu(ActivateObjectsByTime* activation) { ifNoMainMenu_ = activation; }

protected:
    void OnStart() override;

private:
    engine::Handle<engine::SceneObject> challenge_;
    engine::Handle<engine::SceneObject> easy_;
    engine::Handle<engine::SceneObject> hard_;
    engine::Handle<ActivateObjectsByTime> ifNoMainMenu_;
};
