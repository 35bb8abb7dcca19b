#include "game/rewards/RouletteWheel.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

float RouletteWheel::RestingRotation(float position, int slices) {
    const float degrees = 360.0f / static_cast<float>(slices > 0 ? slices : 1);
    // A point `a` degrees clockwise from the wheel's top shows at a + rotation on screen.
    const float rotation = std::fmod(-position * degrees, 360.0f);
    return rotation < 0 ? rotation + 360.0f : rotation;
}

bool RouletteWheel::CanSpin() const {
    if (spinning_ || !random || !random->HasNumbers()) return false;
    return !timer || timer->SecondsLeft() <= 0;
}

void RouletteWheel::SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* target = object.Get(); target && target->ActiveSelf() != shown) target->SetActive(shown);
}

void RouletteWheel::ShowSpinButton() {
    SetShown(spinButton, CanSpin());
    SetShown(waitingDisplay, !spinning_ && timer && timer->SecondsLeft() > 0);
}

void RouletteWheel::Spin() {
    if (!CanSpin()) return;
    drawnValue_ = random->Random();
    float position = drawnValue_;
    engine::Animator* wheelAnimator = animator.Get();
    if (VFTModifyParametterRoulette* modify = modifyParameter.Get()) {
        modify->SetAnimation();
        if (wheelAnimator) position = wheelAnimator->GetFloat(parameterName);
    } else if (wheelAnimator) {
        wheelAnimator->SetFloat(parameterName, position);
    }
    if (UITimer* wait = timer.Get()) wait->InitTimer();
    fromRotation_ = wheel ? wheel->LocalRotation() : 0.0f;
    // Whole turns forward from where the wheel rests, then on to the drawn position.
    const float rest = RestingRotation(position, slices);
    const float start = std::fmod(fromRotation_, 360.0f);
    float forward = rest - (start < 0 ? start + 360.0f : start);
    if (forward < 0) forward += 360.0f;
    toRotation_ = fromRotation_ + static_cast<float>(turns) * 360.0f + forward;
    spunSeconds_ = 0.0;
    spinning_ = true;
    ShowSpinButton();
    onSpinStarted.Invoke();
}

void RouletteWheel::Stop() {
    spinning_ = false;
    // Kept small so the angle stays exact over many spins.
    const float rest = std::fmod(toRotation_, 360.0f);
    if (engine::RectTransform* turning = wheel.Get()) turning->SetLocalRotation(rest);
    onStopped.Invoke(drawnValue_);
}

void RouletteWheel::OnEnable() {
    if ((!random || !random->HasNumbers()) && !warned_) {
        warned_ = true;
        engine::Log::Error(NO_PRIZES_LOG + Name());
    }
    ShowSpinButton();
}

void RouletteWheel::OnDisable() {
    if (spinning_) Stop();
}

void RouletteWheel::OnUpdate() {
    if (!spinning_) {
        // A wait that runs out while the wheel is on screen brings the button back.
        ShowSpinButton();
        return;
    }
    GetWorld().Frames().RequestFrame();
    spunSeconds_ += GetWorld().GetTime().RealDeltaTime();
    const double t = spinSeconds > 0 ? spunSeconds_ / spinSeconds : 1.0;
    if (t >= 1.0) {
        Stop();
        ShowSpinButton();
        return;
    }
    // Fast at first, slowing to a stop.
    const auto eased = static_cast<float>(1.0 - std::pow(1.0 - t, 3.0));
    if (engine::RectTransform* turning = wheel.Get())
        turning->SetLocalRotation(fromRotation_ + (toRotation_ - fromRotation_) * eased);
}
