/*
 * Keeps the current popup registry and passes its authored popups to the game manager on each
 * activation. Creation sets the instance, so a registry created later takes over from an earlier
 * one.
 */
#include "game/ui/InitUIFlow.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "game/core/VFTGameManager.h"
#include "game/services/remote/RemoteSettingsService.h"

namespace {
engine::Handle<InitUIFlow> g_instance;
const engine::StaticState::Registrar g_reset([] { g_instance = nullptr; });
}  // namespace

InitUIFlow* InitUIFlow::Instance() { return g_instance.Get(); }

void InitUIFlow::OnCreate() { g_instance = this; }

void InitUIFlow::OnEnable() { InitGameManagerPopUpsFlowNow(); }

void InitUIFlow::InitGameManagerPopUpsFlowNow() {
    VFTGameManager* manager = gameManager.Get();
    if (!manager) {
        engine::Log::Error(Name() + " InitUIFlow without gameManager");
        return;
    }
    // Assigning through the base type copies just the popup handles and leaves the rest of the
    // manager alone. `otherPopUps` is replaced as a whole, so entries present only in the manager
    // are lost.
    static_cast<GameManagerPopUps&>(*manager) = *this;
    // A new listener replaces the old one, so switching the registry off and on follows once.
    remoteListener_ = RemoteSettingsService::Of(GetWorld()).Updated().Listen([this] { onRemoteUpdate.Invoke(); });
    onRemoteUpdate.Invoke();
}

void InitUIFlow::AddUIs(ObjectsNames name, engine::SceneObject& uiLoaded) { uis_[name] = &uiLoaded; }

engine::SceneObject* InitUIFlow::GetUI(ObjectsNames name) const {
    const auto it = uis_.find(name);
    return it == uis_.end() ? nullptr : it->second.Get();
}
