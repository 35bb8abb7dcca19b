/*
 * Each start overwrites one file-wide handle and a static-state reset empties it, so HostOr falls
 * back to the requester until another host starts.
 */
#include "game/core/RoutineCaller.h"

#include "engine/core/StaticState.h"

namespace {
engine::Handle<RoutineCaller> g_instance;
const engine::StaticState::Registrar g_reset([] { g_instance = nullptr; });
}  // namespace

RoutineCaller* RoutineCaller::Instance() { return g_instance.Get(); }

engine::Component& RoutineCaller::HostOr(engine::Component& requester) {
    if (RoutineCaller* host = g_instance.Get()) return *host;
    return requester;
}

void RoutineCaller::OnStart() { g_instance = this; }
