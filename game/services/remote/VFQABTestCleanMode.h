#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Object.h"

/// Hides main-menu entries by the "CleanMode" switch, once before its first frame.
class VFQABTestCleanMode : public engine::Component {
public:
    engine::SceneObject* Challenge() const { return challenge_.Get(); }
    void SetChallenge(engine::SceneObject* object) { challenge_ = object; }
    engine::SceneObject* Easy() const { return easy_.Get(); }
    void SetEasy(engine::SceneObject* object) { easy_ = object; }
    engine::SceneObject* Hard() const { return hard_.Get(); }
    void SetHard(engine::SceneObject* object) { hard_ = object; }
    /// Invoked with true in the no-main-menu mode; the scene wires it to the activation of the
    /// objects that replace the menu.
    engine::EventList<bool>& IfNoMainMenu() { return ifNoMainMenu_; }

protected:
    void OnStart() override;

private:
    engine::Handle<engine::SceneObject> challenge_;
    engine::Handle<engine::SceneObject> easy_;
    engine::Handle<engine::SceneObject> hard_;
    engine::EventList<bool> ifNoMainMenu_;
};
