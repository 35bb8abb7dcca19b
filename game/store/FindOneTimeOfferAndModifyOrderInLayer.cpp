/*
 * Puts the offer's canvas at a given sorting order, then runs a routine that holds its canvas
 * group clickable for a number of frames.
 */
#include "game/store/FindOneTimeOfferAndModifyOrderInLayer.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/store/FindOneTimeOffer.h"
#include "game/store/OneTimeOffer.h"

void FindOneTimeOfferAndModifyOrderInLayer::ModifyOneTimeOfferOrderInLayer(int newOrderInLayer) {
    OneTimeOffer* offer = FindOneTimeOffer::Find(GetWorld());
    if (!offer && onNoFinded.HasListeners()) {
        onNoFinded.Invoke();
        // Cleared so that the retry, finding no listeners, doesn't schedule another one.
        onNoFinded.Clear();
        Invoke("RetryOrderInLayer", RETRY_SECONDS, [this] { ModifyOneTimeOfferOrderInLayer(ORDER_RETRY); });
    }
    if (offer) {
        if (!canvas) canvas = offer->Owner().GetComponentInParent<engine::Canvas>();
        if (canvas) canvas->SetSortingOrder(newOrderInLayer);
    }
    // One keeping at a time: a second start would fight the first over the same group.
    if (!keepClickable_.IsNone()) StopRoutine(keepClickable_);
    // A stopped routine does not reach its own last line, so the flag is lowered here.
    keeping_ = false;
    keepClickable_ = StartRoutine(KeepClickable());
}

engine::Routine FindOneTimeOfferAndModifyOrderInLayer::KeepClickable() {
    OneTimeOffer* offer = FindOneTimeOffer::Find(GetWorld());
    if (!offer) co_return;
    engine::Handle<engine::CanvasGroup> group = offer->Owner().GetComponentInParent<engine::CanvasGroup>();
    if (!group) co_return;
    keeping_ = true;
    for (int counter = FRAMES_CLICKABLE; counter > 0; --counter) {
        if (!group) break;
        // A frame that finds the group switched off restarts the count, so the loop ends only
        // after a full run of frames without another switch-off.
        if (!group->Interactable()) counter = FRAMES_CLICKABLE;
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        co_await engine::WaitForEndOfFrame();
    }
    keeping_ = false;
}
