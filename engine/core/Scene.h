#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class World;

/// A loaded scene: a named set of root objects. Scenes are made by builders (SceneManager).
class Scene {
public:
    Scene(World& world, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    World& GetWorld() const { return world_; }

    /// Creates a root object. While the scene is being built, life-cycle calls wait until the
    /// builder has finished, so authored fields are in place before OnCreate.
    SceneObject& CreateObject(std::string name, bool active = true);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }

    /// Built and not being unloaded: its objects receive life-cycle calls.
    bool IsLive() const { return live_; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class World;

    /// Ends the build: runs OnCreate and OnEnable on everything active.
    void Awaken();
    /// Runs OnDisable and OnDestroy on everything, then frees it.
    void DestroyAll();

    World& world_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    bool live_ = false;
};

}  // namespace engine
