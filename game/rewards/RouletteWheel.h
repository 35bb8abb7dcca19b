#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/RandomWeight.h"
#include "game/rewards/UITimer.h"
#include "game/rewards/VFTModifyParametterRoulette.h"

/// The prize wheel: a spin draws an entry, sets the wheel animator's stopping position, starts
/// the wait until the next spin and turns the wheel until the drawn slice stops under the pointer
/// at the top. Slice k of `slices` is drawn around the angle (k + SliceCentre) of a slice
/// clockwise from the top, so the little play the stopping position gets stays inside it.
class RouletteWheel : public engine::Component {
public:
    static constexpr const char* NO_PRIZES_LOG = "La ruleta no tiene premios: ";
    /// Where in its slice a slice's middle lies, in slices from the slice's own position.
    static constexpr float SliceCentre = 0.125f;

    engine::Handle<RandomWeight> random;
    /// Sets the stopping position from the draw; without it the drawn value itself is used.
    engine::Handle<VFTModifyParametterRoulette> modifyParameter;
    engine::Handle<engine::Animator> animator;
    /// The float parameter of `animator` that holds the stopping position, in slices.
    std::string parameterName = "RoulettePosition";
    /// What turns.
    engine::Handle<engine::RectTransform> wheel;
    /// Shown only while a spin is possible.
    engine::Handle<engine::SceneObject> spinButton;
    /// Shown instead of the button while the wheel rests and the wait runs (its countdown).
    engine::Handle<engine::SceneObject> waitingDisplay;
    /// The wait between spins; it starts when a spin starts.
    engine::Handle<UITimer> timer;
    int slices = 8;
    float spinSeconds = 3.0f;
    int turns = 4;

    /// A spin started (the prize is drawn).
    engine::EventList<> onSpinStarted;
    /// The wheel stopped on the drawn entry; its value. Also when the wheel is hidden mid-spin,
    /// so a prize is never lost.
    engine::EventList<float> onStopped;

    /// Spins when it can: entries to draw, not spinning, and no wait running.
    void Spin();
    bool CanSpin() const;
    bool Spinning() const { return spinning_; }
    /// The wheel's rotation (clockwise degrees) at which position `position` is under the pointer.
    static float RestingRotation(float position, int slices);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Stop();
    void ShowSpinButton();
    static void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown);

    bool spinning_ = false;
    bool warned_ = false;
    float drawnValue_ = 0.0f;
    float fromRotation_ = 0.0f;
    float toRotation_ = 0.0f;
    double spunSeconds_ = 0.0;
};
