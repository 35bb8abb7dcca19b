#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "game/core/TypeName.h"

namespace ORB::Patterns {

/// Base of a component that must exist once in the running game and survive scene loads.
/// T is the concrete component. A T that overrides OnCreate must call this class's OnCreate
/// first, and one that overrides OnDestroy must call this class's OnDestroy.
template <class T>
class SingletonBehaviour : public engine::Component {
public:
    /// The unique T, adopted or made on first use; none once a T was destroyed (quitting).
    static T* Instance() {
        State& state = GetState();
        if (state.applicationIsQuitting) {
            engine::Log::Warning("Class " + TypeName<T>() +
                                 " instance already destroyed on application quit. Wont create again - returning null");
            return nullptr;
        }
        if (!state.instance) {
            auto& world = engine::World::Current();
            auto found = world.Scenes().FindComponents<T>();
            if (found.size() == 1) {
                state.instance = found.front();
                found.front()->Owner().SetName(TypeName<T>());
                return state.instance.Get();
            }
            if (found.size() > 1) {
                engine::Log::Error("Class " + TypeName<T>() +
                                   " exists multiple times in violation of singleton pattern. Destroying all copies");
                for (T* copy : found) world.Destroy(copy->Owner());
            }
            auto& object = world.Scenes().ActiveScene().CreateObject(TypeName<T>());
            // Register before OnCreate runs so the new component does not reject itself.
            state.adopting = true;
            T& created = object.template AddComponent<T>();
            state.adopting = false;
            state.instance = &created;
            world.Scenes().MarkPersistent(object);
        }
        return state.instance.Get();
    }

    /// Destroys the instance's scene object, if any, and forgets the instance.
    static void Clear() {
        State& state = GetState();
        if (T* instance = state.instance.Get()) engine::World::Current().Destroy(instance->Owner());
        state.instance = nullptr;
    }

protected:
    void OnCreate() override {
        State& state = GetState();
        if (state.adopting) return;
        T* self = static_cast<T*>(this);
        if (!state.instance) {
            state.instance = self;
            GetWorld().Scenes().MarkPersistent(Owner());
        } else if (state.instance.Get() != self) {
            engine::Log::Error("Class " + TypeName<T>() +
                               " exists multiple times in violation of singleton pattern. Destroying this copy");
            GetWorld().Destroy(Owner());
        }
    }

    void OnDestroy() override { GetState().applicationIsQuitting = true; }

private:
    struct State {
        engine::Handle<T> instance;
        bool applicationIsQuitting = false;
        bool adopting = false;
    };

    static State& GetState() {
        static State state;
        static const engine::StaticState::Registrar reset([] { state = State{}; });
        return state;
    }
};

}  // namespace ORB::Patterns
