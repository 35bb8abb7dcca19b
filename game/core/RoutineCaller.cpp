#include "game/core/RoutineCaller.h"

#include "engine/core/StaticState.h"

namespace {
engine::Handle<RoutineCaller> g_instance;
const engine::StaticState::Registrar g_reset([] { g_instance = nullptr; });
}  // namespace

RoutineCaller* RoutineCaller::Instance() { return g_instance.Get(); }

void RoutineCaller::OnStart() { g_instance = this; }
