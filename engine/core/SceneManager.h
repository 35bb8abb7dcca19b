#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

class World;

/// Builds scenes by name from registered builders and keeps the loaded ones.
/// One scene, "DontDestroyOnLoad", holds the objects that survive every load.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    enum class LoadMode { Single, Additive };
    static constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

    explicit SceneManager(World& world);
    ~SceneManager();
    /// Destroys every scene, the persistent one last (the world's end).
    void DestroyAllScenes();

    void RegisterBuilder(const std::string& name, Builder builder);
    bool HasBuilder(const std::string& name) const { return builders_.contains(name); }

    /// Builds the scene named `name` and awakens it. Single unloads every other scene (not the
    /// persistent one) first. An unknown name logs one error and returns nullptr.
    Scene* LoadScene(const std::string& name, LoadMode mode = LoadMode::Single);
    /// Takes the scene out at once (it stops being loaded) and frees it at the end of the frame.
    void UnloadScene(const std::string& name);
    bool IsLoaded(const std::string& name) const { return GetScene(name) != nullptr; }
    Scene* GetScene(const std::string& name) const;
    /// Where objects created at run time go: the last scene loaded with Single, or "Untitled".
    Scene& ActiveScene() const { return *active_; }
    Scene& PersistentScene() const { return *persistent_; }
    /// The loaded scenes in load order, the persistent scene last.
    std::vector<Scene*> LoadedScenes() const;

    /// Moves a root object (or the root of its hierarchy) into the persistent scene.
    void MarkPersistent(SceneObject& object);

    /// The first object named `name` that is active in the hierarchy, or nullptr.
    SceneObject* FindObject(const std::string& name) const;

    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Scene* scene : LoadedScenes()) {
            for (const auto& root : scene->Roots()) {
                for (T* t : root->template GetComponentsInChildren<T>(includeInactive)) {
                    if (!t->IsDestroyPending()) found.push_back(t);
                }
            }
        }
        return found;
    }

    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        auto found = FindComponents<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }

    /// Frees the scenes unloaded during the frame.
    void FreeUnloaded();

private:
    World& world_;
    std::map<std::string, Builder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Scene>> unloaded_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
};

}  // namespace engine
