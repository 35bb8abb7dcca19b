#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/World.h"

namespace engine {

class Scene;
class SceneObject;

/// Scene-object builders registered by name, instantiated at run time (the pooled sound
/// sources, rows of a list, icons of a burst). An instance is built while inactive, so its
/// components' fields are in place before their OnCreate, and then switched on.
class Templates final : public WorldService {
public:
    /// Adds components and children to the new object (named as the template).
    using Builder = std::function<void(SceneObject& root)>;

    explicit Templates(World& world);

    /// A later registration under the same name replaces the earlier one.
    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return builders_.contains(name); }

    /// A new object built by the template `name`, under `parent` when given, else a root of
    /// `scene`. An unknown name logs one error and gives nullptr.
    SceneObject* Instantiate(const std::string& name, Scene& scene, SceneObject* parent = nullptr) const;

private:
    std::map<std::string, Builder> builders_;
};

}  // namespace engine
