#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}

Scene::~Scene() { DestroyAll(); }

SceneObject& Scene::CreateObject(std::string name, bool active) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    object->activeSelf_ = false;
    SceneObject& ref = *object;
    roots_.push_back(std::move(object));
    ref.SetActive(active);
    return ref;
}

void Scene::Awaken() {
    live_ = true;
    // Index loop over a snapshot size: OnCreate may add objects, which awaken on creation.
    const std::size_t count = roots_.size();
    std::vector<SceneObject*> roots;
    for (std::size_t i = 0; i < count; ++i) roots.push_back(roots_[i].get());
    for (SceneObject* root : roots) {
        if (root->ActiveSelf()) root->PropagateActivation(true);
    }
}

void Scene::DestroyAll() {
    while (!roots_.empty()) {
        SceneObject& root = *roots_.back();
        root.RunDestroyHooks();
        // Hooks may have created or moved roots: free exactly the one we ran them on.
        std::erase_if(roots_, [&](const auto& r) { return r.get() == &root; });
    }
    live_ = false;
}

}  // namespace engine
