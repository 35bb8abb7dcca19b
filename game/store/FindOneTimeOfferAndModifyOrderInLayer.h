#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/time/Routine.h"
#include "engine/ui/Canvas.h"

class OneTimeOffer;

/// Brings the one-time offer in front of another screen and keeps it clickable: once found, the
/// offer's group is made interactable every frame until it has been found so for 100 frames in
/// a row.
class FindOneTimeOfferAndModifyOrderInLayer : public engine::Component {
public:
    /// Frames in a row the offer must be found clickable before the keeping stops.
    static constexpr int FRAMES_CLICKABLE = 100;
    /// The drawing order asked again when the offer was not there at first.
    static constexpr int ORDER_RETRY = 15000;
    static constexpr float RETRY_SECONDS = 0.5f;

    /// Invoked (once) when the offer is not found.
    engine::EventList<> onNoFinded;
    /// The offer's canvas, found on first use.
    engine::Handle<engine::Canvas> canvas;

    void ModifyOneTimeOfferOrderInLayer(int newOrderInLayer);
    /// Whether the keep-clickable routine is running.
    bool KeepingClickable() const { return keeping_; }

private:
    engine::Routine KeepClickable();

    engine::RoutineHandle keepClickable_;
    bool keeping_ = false;
};
