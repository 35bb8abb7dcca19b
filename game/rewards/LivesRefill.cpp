/*
 * Gives lives back by comparing the clock with one stored moment, that of the next life. Refill is
 * the writer: it starts a wait, pays out what is due, moves the moment on or deletes it when lives
 * are full. The countdown methods read the same moment and change nothing, so they can be called
 * at any time between refills.
 */
#include "game/rewards/LivesRefill.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/World.h"
#include "game/rewards/DataTimer.h"
#include "game/services/remote/RemoteSettingsService.h"

int LivesRefill::WaitSeconds() const {
    const int wait = RemoteSettingsService::Of(GetWorld()).GetInt(WAIT_SETTING, DEFAULT_WAIT_SECONDS);
    // The lower bound also keeps the wait above zero, which the division in Refill relies on.
    return std::clamp(wait, SHORTEST_WAIT_SECONDS, LONGEST_WAIT_SECONDS);
}

std::int64_t LivesRefill::NowUnixSeconds() const { return GetWorld().GetClock().NowInstant().UnixSeconds(); }

std::optional<std::int64_t> LivesRefill::StoredNext() const {
    const std::string text = GetWorld().Prefs().GetString(NEXT_LIFE_KEY);
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return seconds;
}

void LivesRefill::StoreNext(std::int64_t unixSeconds) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, unixSeconds);
    GetWorld().Prefs().SetString(NEXT_LIFE_KEY, std::string(digits, result.ptr));
}

void LivesRefill::Refill() {
    ORBPackageable* item = lives.Get();
    if (!item) return;
    engine::PreferenceStore& prefs = GetWorld().Prefs();
    const float have = item->GetQuantity();
    if (!(have < startLives)) {
        // Without this a later loss would find an old moment and be paid back early.
        if (prefs.HasKey(NEXT_LIFE_KEY)) prefs.DeleteKey(NEXT_LIFE_KEY);
        return;
    }
    const std::int64_t now = NowUnixSeconds();
    const std::int64_t wait = WaitSeconds();
    // With no stored moment a full wait starts now.
    std::int64_t next = StoredNext().value_or(now + wait);
    // A clock set back (or a shorter remote wait) never leaves more than one wait to go.
    if (next - now > wait) next = now + wait;
    if (now >= next) {
        // With next = 1000, wait = 1200 and now = 3500, due is 1 + 2500 / 1200 = 3 and next
        // becomes 4600, so the 100 seconds already waited still count.
        const std::int64_t due = 1 + (now - next) / wait;
        // Rounded up for fractional quantities: 2.5 of 5 is missing 3, and the min below stops the
        // sum at 5.
        const auto missing = static_cast<std::int64_t>(std::ceil(startLives - have));
        const std::int64_t given = std::min(due, missing);
        item->SetQuantity(std::min(startLives, have + static_cast<float>(given)));
        next += due * wait;
        onLivesRegained.Invoke(static_cast<int>(given));
        // Read again after the listeners have run, so lives they spent or added are taken into
        // account.
        if (!(item->GetQuantity() < startLives)) {
            prefs.DeleteKey(NEXT_LIFE_KEY);
            return;
        }
    }
    StoreNext(next);
}

std::optional<double> LivesRefill::SecondsToNextLife() const {
    const ORBPackageable* item = lives.Get();
    if (!item || !(item->GetQuantity() < startLives)) return std::nullopt;
    const std::int64_t now = NowUnixSeconds();
    const std::int64_t next = StoredNext().value_or(now + WaitSeconds());
    // Held between 0 and one wait, so a moment already past or a clock set back before the next
    // Refill still gives a sensible countdown.
    return static_cast<double>(std::clamp<std::int64_t>(next - now, 0, WaitSeconds()));
}

std::string LivesRefill::CountdownText() const {
    const auto seconds = SecondsToNextLife();
    return seconds ? DataTimer::FormatSecondsLeft(static_cast<float>(*seconds), true) : std::string();
}

double LivesRefill::SecondsUntilNextChange() const {
    if (!SecondsToNextLife()) return -1.0;
    const std::int64_t ticks = GetWorld().GetClock().NowInstant().Ticks();
    // The text changes on whole seconds: a quarter into one, 0.75 seconds remain.
    const std::int64_t intoSecond = ticks % engine::Instant::TicksPerSecond;
    return static_cast<double>(engine::Instant::TicksPerSecond - intoSecond) /
           static_cast<double>(engine::Instant::TicksPerSecond);
}
