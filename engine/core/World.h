#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Clock.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/FrameSchedule.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Time.h"
#include "engine/util/Random.h"

namespace engine {

class World;

/// A per-world service (web requests, audio, resources...) with hooks into the frame.
class WorldService {
public:
    virtual ~WorldService() = default;
    /// At the start of every frame, before any update (deliver completions here).
    virtual void OnFrameBegin() {}
    /// At the end of every frame, after every update and routine.
    virtual void OnFrameEnd() {}
    virtual void OnAppPause(bool paused) { (void)paused; }
    virtual void OnQuit() {}
};

struct WorldOptions {
    std::filesystem::path dataDir;           ///< the player's own files (saved game, screenshots, caches)
    std::filesystem::path assetsDir;         ///< shipped, read-only content
    std::unique_ptr<PreferenceStore> prefs;  ///< in-memory when not given
    std::unique_ptr<Clock> clock;            ///< the system clock when not given
    std::uint32_t seed = 0;                  ///< 0: seeded from the system
};

/// Everything one running game has: scenes, time, the saved game, services. There is at most one
/// world at a time; class-wide game code reaches it through Current().
class World {
public:
    explicit World(WorldOptions options);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    static World& Current();
    static bool HasCurrent();

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    const Clock& GetClock() const { return *clock_; }
    SceneManager& Scenes() { return *scenes_; }
    PreferenceStore& Prefs() { return *prefs_; }
    Random& GetRandom() { return random_; }
    RoutineRunner& Routines() { return routines_; }
    DelayedCalls& Delayed() { return delayed_; }
    /// Where anything that moves or counts down on its own asks for frames (see FrameSchedule).
    FrameSchedule& Frames() { return frames_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    const std::filesystem::path& AssetsDir() const { return assetsDir_; }

    /// The service of type T, made with T(World&) on first use.
    template <class T>
    T& Service() {
        if (T* existing = FindService<T>()) return *existing;
        return SetService(std::make_unique<T>(*this));
    }
    /// Installs a service (a scripted backend in tests, a real device in the app).
    template <class T>
    T& SetService(std::unique_ptr<T> service) {
        T& ref = *service;
        const std::type_index key(typeid(T));
        std::erase_if(services_, [&](const auto& s) { return s.get() == serviceIndex_[key]; });
        serviceIndex_[key] = service.get();
        services_.push_back(std::move(service));
        return ref;
    }
    template <class T>
    T* FindService() const {
        const auto it = serviceIndex_.find(std::type_index(typeid(T)));
        return it == serviceIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// Runs one frame that lasted `realSeconds`: services begin, OnStart, OnUpdate, routines and
    /// delayed calls, end-of-frame routines, destruction, services end (the save commits).
    void Step(double realSeconds);
    /// Real seconds from the end of the last frame until the game needs another: 0 at once (a
    /// routine waits for a frame, a component has just been enabled, something asked), the
    /// soonest timed wait, delayed call or wake-up otherwise, infinity when the screen stays still
    /// until input arrives.
    double SecondsToNextFrame() const;

    void SetAppPaused(bool paused);
    void SetAppFocused(bool focused);
    /// Tells components and services that the app quits and makes the saved game durable.
    void Quit();
    /// Asked by the game (a quit button); the front end ends its loop.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    /// Destroys at the end of the frame; handles read as none from then on.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

private:
    std::vector<Handle<Component>> LiveComponents() const;
    void FreeDestroyed();
    template <class Call>
    void ForEachActiveComponent(Call call);

    std::filesystem::path dataDir_;
    std::filesystem::path assetsDir_;
    Time time_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<PreferenceStore> prefs_;
    Random random_;
    RoutineRunner routines_{time_};
    DelayedCalls delayed_{time_};
    FrameSchedule frames_{time_};
    std::vector<std::unique_ptr<WorldService>> services_;
    std::unordered_map<std::type_index, WorldService*> serviceIndex_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<Handle<SceneObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    bool quitRequested_ = false;
    bool quitDone_ = false;
};

}  // namespace engine
