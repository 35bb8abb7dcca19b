/*
 * Drives one running game: it owns the clock, services, scenes and saved preferences, and advances
 * them together in Step. Each pass over components works on a snapshot of handles and checks every
 * entry again just before calling it, since any hook may disable or destroy others. Destroy only
 * marks and queues; FreeDestroyed runs the final hooks near the end of the frame. The destructor
 * quits first, then takes down scenes before services.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <random>

namespace engine {

namespace {
World* g_current = nullptr;

// Skips a whole subtree at the first inactive object. Disabled components are still gathered, so
// callers must test enableCalled_ themselves.
void Collect(const SceneObject& object, std::vector<Handle<Component>>& out) {
    if (!object.ActiveSelf() || object.IsDestroyPending()) return;
    for (const auto& c : object.Components()) {
        if (!c->IsDestroyPending()) out.emplace_back(c.get());
    }
    for (const auto& child : object.Children()) Collect(*child, out);
}
}  // namespace

World::World(WorldOptions options)
    : dataDir_(std::move(options.dataDir)),
      assetsDir_(std::move(options.assetsDir)),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<SystemClock>()),
      prefs_(options.prefs ? std::move(options.prefs) : std::make_unique<PreferenceStore>()),
      random_(options.seed != 0 ? options.seed : std::random_device{}()) {
    assert(g_current == nullptr && "only one world may exist at a time");
    // Set before the scene manager is made, so code that its construction runs can already use
    // Current().
    g_current = this;
    scenes_ = std::make_unique<SceneManager>(*this);
    prefs_->SetWrittenCallback([this] { frames_.Wake(); });
}

World::~World() {
    Quit();
    // Components may still use services, and look for other objects, while they are destroyed.
    scenes_->DestroyAllScenes();
    scenes_.reset();
    // Newest first, each out of the index before it ends: a service may still use an older one
    // while it ends (the analytics sender cancels its web request), and none finds one that ended.
    while (!services_.empty()) {
        std::unique_ptr<WorldService> last = std::move(services_.back());
        services_.pop_back();
        // Only the pointer is known here, not the type it was registered under, so the entry is
        // found by its value.
        std::erase_if(serviceIndex_, [&](const auto& entry) { return entry.second == last.get(); });
        last.reset();
    }
    // The callback uses frames_, which is declared after prefs_ and therefore ends before it.
    prefs_->SetWrittenCallback({});
    g_current = nullptr;
}

World& World::Current() {
    assert(g_current && "no world is running");
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

std::vector<Handle<Component>> World::LiveComponents() const {
    std::vector<Handle<Component>> live;
    for (Scene* scene : scenes_->LoadedScenes()) {
        if (!scene->IsLive()) continue;
        for (const auto& root : scene->Roots()) Collect(*root, live);
    }
    return live;
}

template <class Call>
void World::ForEachActiveComponent(Call call) {
    for (auto& handle : LiveComponents()) {
        Component* c = handle.Get();
        if (c && c->enableCalled_ && !c->IsDestroyPending()) call(*c);
    }
}

void World::Step(double realSeconds) {
    time_.BeginFrame(realSeconds);
    frames_.BeginFrame();
    // Indexed because a hook may create a service and grow the vector, which would break
    // iterators; the newcomer gets its call in this same pass.
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnFrameBegin();

    // One snapshot serves both loops, so every OnStart comes before the first OnUpdate. A
    // component added meanwhile is not in it and starts next frame.
    const auto components = LiveComponents();
    for (const auto& handle : components) {
        Component* c = handle.Get();
        if (c && c->enableCalled_ && !c->started_ && !c->IsDestroyPending()) {
            c->started_ = true;
            c->OnStart();
        }
    }
    for (const auto& handle : components) {
        Component* c = handle.Get();
        // The started_ test matters for a component enabled by a later one's OnStart: the first
        // loop had already passed it, so its update waits a frame too.
        if (c && c->enableCalled_ && c->started_ && !c->IsDestroyPending()) c->OnUpdate();
    }
    routines_.ResumeFrame();
    delayed_.RunDue();
    routines_.ResumeEndOfFrame();

    FreeDestroyed();
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnFrameEnd();
    // Comes after the destroy hooks and OnFrameEnd, so preferences written there belong to this
    // frame.
    prefs_->EndFrame();
    time_.EndFrame();
}

double World::SecondsToNextFrame() const {
    // The soonest need wins: 0.5, infinity and 2 give 0.5.
    return std::min({frames_.SecondsToNext(), routines_.SecondsToNextResume(), delayed_.SecondsToNextCall()});
}

void World::SetAppPaused(bool paused) {
    ForEachActiveComponent([&](Component& c) { c.OnAppPause(paused); });
    for (auto& s : services_) s->OnAppPause(paused);
    // Saved last, so that values written by the pause hooks are included.
    if (paused) prefs_->Save();
}

void World::SetAppFocused(bool focused) {
    ForEachActiveComponent([&](Component& c) { c.OnAppFocus(focused); });
}

void World::Quit() {
    if (quitDone_) return;
    // Set before the hooks, so a nested call, or the later one from the destructor, does nothing.
    quitDone_ = true;
    ForEachActiveComponent([](Component& c) { c.OnAppQuit(); });
    for (auto& s : services_) s->OnQuit();
    prefs_->Save();
}

void World::Destroy(SceneObject& object) {
    object.MarkSubtreeDestroyPending();
    destroyObjects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    component.MarkDestroyPending();
    destroyComponents_.emplace_back(&component);
}

void World::FreeDestroyed() {
    // Hooks may destroy more: loop until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Taken out of the member first, because hooks may queue more while this batch is being
        // walked; those wait for the next pass.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& handle : components) {
            Component* c = handle.Get();
            if (!c) continue;
            SceneObject& owner = c->Owner();
            owner.DisableComponent(*c);
            if (c->created_) {
                c->created_ = false;
                c->OnDestroy();
            }
            // Looked up only after the hooks, which may have added components and moved the
            // vector's storage.
            std::erase_if(owner.components_, [&](const auto& owned) { return owned.get() == c; });
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& handle : objects) {
            SceneObject* o = handle.Get();
            if (!o) continue;  // freed with a destroyed parent
            // Runs while the object is still linked, so its hooks can reach its parent.
            o->RunDestroyHooks();
            o->Detach();  // frees the subtree
        }
    }
    scenes_->FreeUnloaded();
}

}  // namespace engine
