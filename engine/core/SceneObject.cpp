/*
 * Keeps the scene tree and turns changes in it into component life-cycle calls. An object's
 * activity is its own flag combined with those of its parents, so SetActive and SetParent compare
 * the result before and after a change and call PropagateActivation only when it flipped. That
 * walk reaches CreateAndEnable or DisableComponent, whose per-component flags pair each OnDisable
 * with an earlier OnEnable. Destruction takes two steps: the subtree is marked first, and its
 * hooks run later, just before it is freed.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

World& SceneObject::GetWorld() const { return scene_->GetWorld(); }

// Gate for the activation hooks: while this is false, SetActive, SetParent and Attach still change
// flags and links but call nothing on the components.
bool SceneObject::IsLive() const { return scene_->IsLive() && !IsDestroyPending(); }

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

SceneObject& SceneObject::AddChild(std::string name, bool active) {
    auto child = std::make_unique<SceneObject>(*scene_, std::move(name));
    child->parent_ = this;
    // Starts inactive so that SetActive below sees a real change, made once the child is linked to
    // its parent.
    child->activeSelf_ = false;
    SceneObject& ref = *child;
    children_.push_back(std::move(child));
    ref.SetActive(active);
    return ref;
}

// Hands ownership to the caller and leaves parent_ and scene_ as they were. SetParent links the
// result elsewhere; dropping the result frees the whole subtree.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == this; });
    assert(it != siblings.end() && "scene object missing from its parent");
    auto owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == parent_) return;
    assert((!parent || !parent->IsDescendantOf(*this)) && "an object cannot become its own descendant");
    // Must be read before the move, since the answer depends on the old chain of parents.
    const bool wasActive = ActiveInHierarchy();
    // Has to come before parent_ changes, because Detach looks for the object in the old parent's
    // list.
    auto owned = Detach();
    parent_ = parent;
    if (parent) {
        SetSceneRecursive(*parent->scene_);
        parent->children_.push_back(std::move(owned));
    } else {
        scene_->roots_.push_back(std::move(owned));
    }
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && IsLive()) PropagateActivation(nowActive);
}

// Takes one name per turn: "Panel/Title" first matches "Panel", then leaves "Title" for the next
// level. Among children of the same name the first wins, with no return to try the others. An
// empty path gives this object.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == this; });
    assert(it != siblings.end() && "scene object missing from its parent");
    return static_cast<int>(it - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const int from = SiblingIndex();
    // The list holds at least this object, so the upper bound is never below 0. With four
    // siblings, 9 becomes 3 and -2 becomes 0.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    // Rotating only the span between both positions keeps the others in order. In A B C D, moving
    // B from 1 to 3 gives A C D B; moving D from 3 to 1 gives A D B C.
    if (from < to) {
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    } else if (to < from) {
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
}

void SceneObject::SetAsLastSibling() {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && IsLive()) PropagateActivation(nowActive);
}

// The owner is set and the component stored before any hook runs, so OnCreate can already reach
// its siblings. On an inactive object the hooks wait for PropagateActivation.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    assert(!IsDestroyPending() && "a component cannot be added to a destroyed object");
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (IsLive() && ActiveInHierarchy()) CreateAndEnable(ref);
}

void SceneObject::CreateAndEnable(Component& component) {
    if (!component.created_) {
        // Set before the call, so that a hook which switches the object off and on again cannot
        // cause a second OnCreate.
        component.created_ = true;
        component.OnCreate();
    }
    // OnCreate may have disabled the component or deactivated the object.
    if (component.enabled_ && !component.enableCalled_ && ActiveInHierarchy() && !component.IsDestroyPending()) {
        component.enableCalled_ = true;
        // Its first update (and start) comes with the next frame.
        GetWorld().Frames().RequestFrame();
        component.OnEnable();
    }
}

void SceneObject::DisableComponent(Component& component) {
    if (!component.enableCalled_) return;
    // Cleared first, so a nested deactivation from OnDisable returns early instead of calling the
    // hook twice.
    component.enableCalled_ = false;
    component.StopAllRoutines();
    component.OnDisable();
}

// Runs an object's own components before its children. Handles are used because a hook may free an
// entry that is still to come.
void SceneObject::PropagateActivation(bool active) {
    // Snapshots: hooks may add components or children, which get their own calls on creation.
    std::vector<Handle<Component>> components;
    for (const auto& c : components_) components.emplace_back(c.get());
    std::vector<Handle<SceneObject>> children;
    for (const auto& c : children_) children.emplace_back(c.get());

    for (auto& handle : components) {
        Component* c = handle.Get();
        if (!c) continue;
        if (active) {
            if (!ActiveInHierarchy()) return;  // a hook deactivated us again
            CreateAndEnable(*c);
        } else {
            DisableComponent(*c);
        }
    }
    for (auto& handle : children) {
        SceneObject* child = handle.Get();
        // A hook may have moved the child elsewhere, and a child whose own flag is off was
        // inactive before and stays so.
        if (!child || child->parent_ != this || !child->activeSelf_) continue;
        if (active && !ActiveInHierarchy()) return;
        child->PropagateActivation(active);
    }
}

// Each object holds its own scene pointer, so a move between scenes has to rewrite the whole
// subtree.
void SceneObject::SetSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void SceneObject::MarkSubtreeDestroyPending() {
    MarkDestroyPending();
    for (auto& c : components_) c->MarkDestroyPending();
    for (auto& child : children_) child->MarkSubtreeDestroyPending();
}

// Disables this object's components, then finishes the children, and only then calls OnDestroy
// here, so a parent's components outlast those below them.
void SceneObject::RunDestroyHooks() {
    MarkDestroyPending();
    for (auto& c : components_) DisableComponent(*c);
    for (auto& child : children_) child->RunDestroyHooks();
    for (auto& c : components_) {
        c->MarkDestroyPending();
        if (c->created_) {
            // Cleared before the hook so that OnDestroy runs at most once per created component.
            c->created_ = false;
            c->OnDestroy();
        }
    }
}

}  // namespace engine
