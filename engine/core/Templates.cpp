/*
 * Maps names to builder callbacks and turns a name into a finished scene object.
 */
#include "engine/core/Templates.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Templates::Templates(World& world) { (void)world; }

void Templates::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

SceneObject* Templates::Instantiate(const std::string& name, Scene& scene, SceneObject* parent) const {
    const auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("No template named " + name, "templates");
        return nullptr;
    }
    // While the object is inactive, the builder's AddComponent calls only store components;
    // SetActive then runs their hooks. Under an inactive parent, the hooks wait until that parent
    // is switched on.
    SceneObject& object = parent ? parent->AddChild(name, false) : scene.CreateObject(name, false);
    it->second(object);
    object.SetActive(true);
    return &object;
}

}  // namespace engine
