/*
 * Finds the one-time offer through a handle shared by all callers and drives its slide animation,
 * after handing it this component's event lists.
 */
#include "game/store/FindOneTimeOffer.h"

#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "game/store/OneTimeOffer.h"

namespace {

engine::Handle<OneTimeOffer>& Cached() {
    static engine::Handle<OneTimeOffer> offer;
    return offer;
}
const engine::StaticState::Registrar g_reset([] { Cached() = nullptr; });

}  // namespace

OneTimeOffer* FindOneTimeOffer::Find(engine::World& world) {
    // A miss leaves the handle empty, so the next call searches again.
    if (!Cached()) Cached() = world.Scenes().FindComponent<OneTimeOffer>(true);
    return Cached().Get();
}

void FindOneTimeOffer::ShowOneTimeOffer(bool show) {
    OneTimeOffer* offer = Find(GetWorld());
    if (!offer) return;
    offer->onWaitForOneTimeOffer = onWaitForOneTimeOffer;
    offer->onGotOneTimeOffer = onGotOneTimeOffer;
    if (!animator) animator = offer->animator ? offer->animator.Get() : offer->Owner().GetComponent<engine::Animator>();
    engine::Animator* slide = animator.Get();
    if (!slide) return;
    // Hiding slides it out regardless; showing does so only if the menu is interactable and its
    // share popup is active.
    bool out = !show;
    if (show && canvasGroupMainMenu && shareMainMenu && canvasGroupMainMenu->Interactable())
        out = shareMainMenu->ActiveSelf();
    slide->SetBool(animatorParamOut, out);
}
