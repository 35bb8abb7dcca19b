/*
 * Builds one shared list out of however many of these components start. Once the instance is gone,
 * the next one to start takes its place with its own entries.
 */
#include "game/ui/FindAndActivateCachedObjectToFind.h"

#include "engine/core/StaticState.h"

namespace {
engine::Handle<FindAndActivateCachedObjectToFind> g_instance;
const engine::StaticState::Registrar g_reset([] { g_instance = nullptr; });
}  // namespace

FindAndActivateCachedObjectToFind* FindAndActivateCachedObjectToFind::Instance() { return g_instance.Get(); }

void FindAndActivateCachedObjectToFind::OnStart() {
    FindAndActivateCachedObjectToFind* instance = g_instance.Get();
    if (!instance) {
        g_instance = this;
        instance = this;
    } else {
        // The entries are copied, so later additions to this component's own list do not reach
        // lookups.
        instance->gameObjectsToFind.insert(instance->gameObjectsToFind.end(), gameObjectsToFind.begin(),
                                           gameObjectsToFind.end());
    }
    instance->gameObjectsToFind.emplace_back(&Owner());
}
