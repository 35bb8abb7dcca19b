#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/StaticState.h"

namespace engine {

namespace {
/// Enabled event systems in the order they became enabled; the first is current.
std::vector<Handle<EventSystem>> g_enabled;
const StaticState::Registrar g_reset([] { g_enabled.clear(); });
}  // namespace

EventSystem* EventSystem::Current() {
    std::erase_if(g_enabled, [](const Handle<EventSystem>& e) { return e.IsNone(); });
    return g_enabled.empty() ? nullptr : g_enabled.front().Get();
}

void EventSystem::OnEnable() { g_enabled.emplace_back(this); }

void EventSystem::OnDisable() {
    std::erase_if(g_enabled, [this](const Handle<EventSystem>& e) { return e.IsNone() || e.Get() == this; });
}

}  // namespace engine
