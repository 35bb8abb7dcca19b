#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Keeps the selected UI object (the one keyboard and gamepad input would act on). Of the enabled
/// event systems, the one enabled first is Current(); when it goes, the next one takes over.
class EventSystem : public Component {
public:
    /// The current event system, or nullptr.
    static EventSystem* Current();

    SceneObject* SelectedObject() const { return selected_.Get(); }
    void SetSelectedObject(SceneObject* object) { selected_ = object; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<SceneObject> selected_;
};

}  // namespace engine
