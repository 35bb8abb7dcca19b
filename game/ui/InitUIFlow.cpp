#include "game/ui/InitUIFlow.h"

#include "engine/core/StaticState.h"

namespace {
engine::Handle<InitUIFlow> g_instance;
const engine::StaticState::Registrar g_reset([] { g_instance = nullptr; });
}  // namespace

InitUIFlow* InitUIFlow::Instance() { return g_instance.Get(); }

void InitUIFlow::OnCreate() { g_instance = this; }

void InitUIFlow::AddUIs(ObjectsNames name, engine::SceneObject& uiLoaded) { uis_[name] = &uiLoaded; }

engine::SceneObject* InitUIFlow::GetUI(ObjectsNames name) const {
    const auto it = uis_.find(name);
    return it == uis_.end() ? nullptr : it->second.Get();
}
