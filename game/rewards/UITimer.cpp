#include "game/rewards/UITimer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"

namespace {

// The longest wait a run can have, in seconds: the largest float below 2^31, so converting it to
// an int is always defined.
constexpr float kLongestWait = 2'147'483'520.0f;

float HeldWait(float seconds) {
    if (std::isnan(seconds)) return 0.0f;
    return std::clamp(seconds, -kLongestWait, kLongestWait);
}

}  // namespace

UITimer::UITimer() { ListenToRunOut(); }

void UITimer::ListenToRunOut() {
    dataTimer_.timeOver = [this](const std::string& key) { TimeOver(key); };
}

void UITimer::SetSecondsToWaitActual(float seconds) { GetWorld().Prefs().SetFloat(WaitKey(), HeldWait(seconds)); }

float UITimer::GetSecondsToWaitActual(const std::string& key, int secondsToWait) {
    return engine::World::Current().Prefs().GetFloat(KEY_SECONDS_TO_WAIT + key, static_cast<float>(secondsToWait));
}

void UITimer::InitTimer() {
    const float wait = HeldWait(GetSecondsToWaitActual(timerKey_, secondsToWait));
    const int whole = static_cast<int>(wait);
    const int seconds = secondsMaxToWait >= 0 && secondsMaxToWait < whole ? secondsMaxToWait : whole;
    dataTimer_.StartDataTimer(timerKey_, seconds);
    ListenToRunOut();
    SetSecondsToWaitActual(seconsToMultiplyToWait * (wait + static_cast<float>(secondsToAddToWait)));
}

bool UITimer::InitTimerIfThereIsNoTimeNow() {
    const float left = dataTimer_.UpdateTime(timerKey_);
    if (left <= 0) {
        if (!waitUntilPrizeEarned || dataTimer_.IsTimerPrizeGotten(timerKey_)) {
            noTimer.Invoke();
            InitTimer();
            return true;
        }
        onWaitingToGetThePrize.Invoke();
        return false;
    }
    if (secondsMaxToWait > 0 && left > static_cast<float>(secondsMaxToWait)) {
        // Longer than any run can be: the clock was set back. Restart at the capped length.
        InitTimer();
        return false;
    }
    thereIsATimer.Invoke();
    ListenToRunOut();
    return false;
}

void UITimer::CheckTimer() {
    if (dataTimer_.UpdateAndReport(timerKey_) > 0) thereIsATimer.Invoke();
}

void UITimer::TimeOver(const std::string& key) {
    if (key == timerKey_) timeOver.Invoke();
}

void UITimer::ForceTimeUp() { dataTimer_.ForceTimeUp(timerKey_); }

void UITimer::PrizeGotten() { dataTimer_.SetTimerPrizeGotten(timerKey_, 1); }

bool UITimer::IsTimerPrizeGotten() const { return dataTimer_.IsTimerPrizeGotten(timerKey_); }

double UITimer::SecondsLeft() const { return dataTimer_.UpdateTime(timerKey_); }

double UITimer::SecondsUntilNextChange() const {
    if (dataTimer_.UpdateTime(timerKey_) <= 0) return -1.0;
    // The shown text changes when the wall clock passes its next whole second.
    const std::int64_t ticks = GetWorld().GetClock().Now().Ticks();
    const std::int64_t intoSecond = ticks % engine::DateTime::TicksPerSecond;
    return static_cast<double>(engine::DateTime::TicksPerSecond - intoSecond) /
           static_cast<double>(engine::DateTime::TicksPerSecond);
}

void UITimer::OnEnable() {
    if (initOnActivate) InitTimerIfThereIsNoTimeNow();
}

void UITimer::OnUpdate() {
    const std::string shown = dataTimer_.ToString(true, timerKey_);
    if (engine::Text* label = text.Get()) {
        label->SetText(shown);
        // A still screen still shows the next second.
        if (const double next = SecondsUntilNextChange(); next >= 0) GetWorld().Frames().WakeIn(next);
    }
    if (onSecondUpdate.HasListeners()) {
        const auto now = static_cast<float>(static_cast<int>(dataTimer_.ActualSeconds()));
        // Whether the target lies ahead is read from the time left, which survives the clock
        // seconds falling back to 0.
        if (now != previousTime_ && dataTimer_.UpdateTime(timerKey_) > 0) onSecondUpdate.Invoke();
        previousTime_ = now;
    }
}
