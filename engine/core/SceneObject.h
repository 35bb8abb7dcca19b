#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class World;

/// A node of a scene: a name, a place in the hierarchy, an active flag and components.
/// Owns its children and its components.
class SceneObject final : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Scene& GetScene() const { return *scene_; }
    World& GetWorld() const;

    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    /// Creates a child object (active unless told otherwise).
    SceneObject& AddChild(std::string name, bool active = true);
    /// Moves this object under `parent` (nullptr: a root of its scene), keeping its activity rules.
    void SetParent(SceneObject* parent);
    /// The child at a slash-separated path of names ("Panel/Title"), or nullptr.
    SceneObject* FindChild(std::string_view path) const;
    /// True if `ancestor` is this object or one of its parents.
    bool IsDescendantOf(const SceneObject& ancestor) const;
    /// Position among its siblings (the parent's children, or the scene's roots); later siblings
    /// are drawn over earlier ones.
    int SiblingIndex() const;
    /// Moves this object to `index` among its siblings (clamped to the valid range).
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    /// Activating calls OnCreate (first time) and OnEnable down the newly active subtree;
    /// deactivating calls OnDisable and stops the routines of that subtree.
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) found.push_back(t);
        }
        return found;
    }

    /// This object's and its descendants' components of type T, depth first; inactive objects
    /// are skipped unless `includeInactive`.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto found = GetComponentsInChildren<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

private:
    friend class Scene;
    friend class SceneManager;
    friend class World;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    /// Runs the life-cycle calls of a subtree whose activity in the hierarchy just changed.
    void PropagateActivation(bool active);
    void CreateAndEnable(Component& component);
    void DisableComponent(Component& component);
    void SetSceneRecursive(Scene& scene);
    bool IsLive() const;
    std::unique_ptr<SceneObject> Detach();
    /// From a destroy request on, nothing in the subtree is found, updated or resumed.
    void MarkSubtreeDestroyPending();
    /// Calls OnDisable (if active) and OnDestroy on the whole subtree, before it is freed.
    void RunDestroyHooks();

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) found.push_back(t);
        for (const auto& child : children_) child->CollectInChildren(found, includeInactive);
    }

    Scene* scene_;
    std::string name_;
    SceneObject* parent_ = nullptr;
    bool activeSelf_ = true;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace engine
