/*
 * Owns the loaded scenes and takes them from builder to live scene to destruction. Loading puts a
 * new scene in the list, runs its builder and then awakens it; unloading only moves a scene to a
 * second list, which FreeUnloaded empties later. That delay lets a hook unload the scene it is
 * running in. The persistent scene stays at the end of the list, and lookups go through the list
 * in order.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// Both first scenes are empty, so they are set live directly instead of through Awaken.
SceneManager::SceneManager(World& world) : world_(world) {
    scenes_.push_back(std::make_unique<Scene>(world_, "Untitled"));
    active_ = scenes_.back().get();
    active_->live_ = true;
    auto persistent = std::make_unique<Scene>(world_, PersistentSceneName);
    persistent->live_ = true;
    persistent_ = persistent.get();
    scenes_.push_back(std::move(persistent));
}

SceneManager::~SceneManager() { DestroyAllScenes(); }

void SceneManager::DestroyAllScenes() {
    // Newest first, the persistent scene last, so singletons outlive the scenes that use them.
    FreeUnloaded();
    std::stable_partition(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() != persistent_; });
    while (!scenes_.empty()) {
        auto scene = std::move(scenes_.back());
        scenes_.pop_back();
        scene->DestroyAll();
    }
}

// A second builder under the same name replaces the first.
void SceneManager::RegisterBuilder(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

Scene* SceneManager::LoadScene(const std::string& name, LoadMode mode) {
    const auto builder = builders_.find(name);
    // Checked before anything is unloaded, so an unknown name leaves the loaded scenes as they
    // were.
    if (builder == builders_.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has no builder", "scenes");
        return nullptr;
    }
    if (mode == LoadMode::Single) {
        // LoadedScenes returns a copy of the list, so UnloadScene can erase from the real one
        // during the loop.
        for (Scene* scene : LoadedScenes()) {
            if (scene != persistent_) UnloadScene(scene->Name());
        }
    }
    auto scene = std::make_unique<Scene>(world_, name);
    Scene* ref = scene.get();
    // Insert before the persistent scene so that load order reads naturally.
    scenes_.insert(std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == persistent_; }),
                   std::move(scene));
    // Set before the builder and Awaken run, so objects they create through ActiveScene land in
    // the new scene.
    if (mode == LoadMode::Single || active_ == nullptr) active_ = ref;
    builder->second(*ref);
    ref->Awaken();
    return ref;
}

void SceneManager::UnloadScene(const std::string& name) {
    const auto it = std::find_if(scenes_.begin(), scenes_.end(),
                                 [&](const auto& s) { return s->Name() == name && s.get() != persistent_; });
    if (it == scenes_.end()) return;
    auto scene = std::move(*it);
    scenes_.erase(it);
    if (active_ == scene.get()) {
        // ActiveScene dereferences active_, so a replacement is picked at once. Unloading active A
        // from A, B, persistent makes B active; from A, persistent it adds a fresh "Untitled".
        active_ = scenes_.front().get() == persistent_ ? nullptr : scenes_.front().get();
        if (active_ == nullptr) {
            scenes_.insert(scenes_.begin(), std::make_unique<Scene>(world_, "Untitled"));
            active_ = scenes_.front().get();
            active_->live_ = true;
        }
    }
    scene->live_ = false;  // no more frame calls; its hooks run when it is freed
    unloaded_.push_back(std::move(scene));
}

// With two scenes of the same name, the one loaded first is returned.
Scene* SceneManager::GetScene(const std::string& name) const {
    for (const auto& scene : scenes_) {
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> loaded;
    for (const auto& scene : scenes_) loaded.push_back(scene.get());
    return loaded;
}

void SceneManager::MarkPersistent(SceneObject& object) {
    SceneObject* root = &object;
    while (root->Parent()) root = root->Parent();
    if (&root->GetScene() == persistent_) return;
    Scene& from = root->GetScene();
    const auto it =
        std::find_if(from.roots_.begin(), from.roots_.end(), [&](const auto& r) { return r.get() == root; });
    if (it == from.roots_.end()) return;
    // Only ownership moves; the object keeps its address, so pointers and handles to it stay
    // valid.
    auto owned = std::move(*it);
    from.roots_.erase(it);
    owned->SetSceneRecursive(*persistent_);
    persistent_->roots_.push_back(std::move(owned));
}

// Searches depth first, each parent before its children. An inactive or destroy-pending object
// ends the search of its whole branch, so a match has only active ancestors.
SceneObject* SceneManager::FindObject(const std::string& name) const {
    std::function<SceneObject*(SceneObject&)> search = [&](SceneObject& o) -> SceneObject* {
        if (!o.ActiveSelf() || o.IsDestroyPending()) return nullptr;
        if (o.Name() == name) return &o;
        for (const auto& child : o.Children()) {
            if (SceneObject* found = search(*child)) return found;
        }
        return nullptr;
    };
    for (Scene* scene : LoadedScenes()) {
        for (const auto& root : scene->Roots()) {
            if (SceneObject* found = search(*root)) return found;
        }
    }
    return nullptr;
}

void SceneManager::FreeUnloaded() {
    while (!unloaded_.empty()) {
        auto scene = std::move(unloaded_.back());
        // Taken off the list before its hooks run, so a hook may unload another scene; the loop
        // then frees that one too.
        unloaded_.pop_back();
        scene->DestroyAll();
    }
}

}  // namespace engine
