#include "engine/time/FrameSchedule.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

void FrameSchedule::KeepFramesUntil(double realTime) {
    if (std::isnan(realTime)) return;
    keepUntil_ = std::max(keepUntil_, realTime);
}

void FrameSchedule::WakeAt(double realTime) {
    if (std::isnan(realTime) || realTime == Never) return;
    if (realTime <= time_.RealTime()) {
        RequestFrame();
        return;
    }
    // A time asked for again (a timer asks for its next change every frame it is drawn) is kept
    // once. Past MaxWakes the latest goes: so many wake-ups come from something asking for ever
    // new times, and the soonest still bring frames that ask again.
    const auto near = wakes_.lower_bound(realTime - SameWakeSeconds);
    if (near != wakes_.end() && *near <= realTime + SameWakeSeconds) return;
    wakes_.insert(realTime);
    if (wakes_.size() > MaxWakes) wakes_.erase(std::prev(wakes_.end()));
}

void FrameSchedule::Wake() {
    pending_.store(true);
    std::lock_guard lock(wakerMutex_);
    if (waker_) waker_();
}

void FrameSchedule::SetWaker(std::function<void()> waker) {
    std::lock_guard lock(wakerMutex_);
    waker_ = std::move(waker);
}

double FrameSchedule::SecondsToNext() const {
    const double now = time_.RealTime();
    if (pending_.load() || now < keepUntil_) return 0.0;
    if (wakes_.empty()) return Never;
    return std::max(0.0, *wakes_.begin() - now);
}

void FrameSchedule::BeginFrame() {
    pending_.store(false);
    const double now = time_.RealTime();
    wakes_.erase(wakes_.begin(), wakes_.upper_bound(now));
}

}  // namespace engine
