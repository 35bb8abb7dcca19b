/*
 * Keeps each countdown as a stored end time and gets the time left by subtracting the clock at
 * every read, so nothing has to tick. StartDataTimer and ForceTimeUp write the end time through
 * WriteTarget, and UpdateTime reads it back. UpdateAndReport adds a stored flag that lets the end
 * of a run be told once; the end is noticed when that method or ToString is called, not at the
 * moment it happens.
 */
#include "game/rewards/DataTimer.h"

#include <charconv>

#include "engine/core/World.h"

namespace {

// The pattern "00": at least two digits, the sign in front (-5 is "-05").
std::string TwoDigits(int value) {
    char digits[16];
    // Widened before the sign is flipped, because the negated lowest int does not fit an int.
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    const auto result = std::to_chars(digits, digits + sizeof digits, magnitude);
    std::string text(digits, result.ptr);
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

}  // namespace

engine::PreferenceStore& DataTimer::Prefs() const { return (world_ ? *world_ : engine::World::Current()).Prefs(); }

std::int64_t DataTimer::NowWholeSeconds() const {
    const engine::World& world = world_ ? *world_ : engine::World::Current();
    return world.GetClock().Now().TotalSeconds();
}

float DataTimer::ActualSeconds() const { return static_cast<float>(NowWholeSeconds() % CLOCK_SECONDS_WRAP); }

// The fallback is the current time, so a key never written leaves about 0 seconds in UpdateTime.
float DataTimer::TargetTimeSeconds(const std::string& key) const { return Prefs().GetFloat(key, ActualSeconds()); }

std::optional<std::int64_t> DataTimer::WholeTarget(const std::string& key) const {
    // A target beside a deleted K belongs to a countdown that was cleared: K decides.
    if (!Prefs().HasKey(key)) return std::nullopt;
    const std::string text = Prefs().GetString(key + TIMER_TARGET);
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text has to be a number: "12x" stops at the x and counts as no target, and
    // UpdateTime then falls back to K.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return seconds;
}

void DataTimer::WriteTarget(const std::string& key, std::int64_t wholeSeconds, float clockSeconds) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, wholeSeconds);
    Prefs().SetFloat(key, clockSeconds);
    Prefs().SetString(key + TIMER_TARGET, std::string(digits, result.ptr));
}

void DataTimer::StartDataTimer(const std::string& key, int seconds) {
    const std::int64_t now = NowWholeSeconds();
    // The float sum is not reduced again: at 9,999,990 a wait of 60 stores 10,000,050.
    WriteTarget(key, now + seconds, static_cast<float>(now % CLOCK_SECONDS_WRAP) + static_cast<float>(seconds));
    // Set at the start, so a run that ends before its first check is still reported.
    Prefs().SetInt(key + TIMER_KEY_WAS_POSITIVE, 1);
    Prefs().SetInt(key + TIMER_PRIZE, 0);
}

float DataTimer::UpdateTime(const std::string& key) const {
    // Subtracted as integers first, since seconds counted from year 1 are too large for a float to
    // hold exactly.
    if (const auto target = WholeTarget(key)) return static_cast<float>(*target - NowWholeSeconds());
    return TargetTimeSeconds(key) - ActualSeconds();
}

float DataTimer::UpdateAndReport(const std::string& key) {
    const float left = UpdateTime(key);
    const std::string wasPositive = key + TIMER_KEY_WAS_POSITIVE;
    if (left > 0) {
        Prefs().SetInt(wasPositive, 1);
    } else if (Prefs().GetInt(wasPositive) == 1) {
        // Cleared before the callback runs, so a callback that checks again reports nothing.
        Prefs().SetInt(wasPositive, 0);
        if (timeOver) timeOver(key);
    }
    return left;
}

std::string DataTimer::FormatSecondsLeft(float secondsLeft, bool greaterThanZero) {
    float r = secondsLeft;
    if (greaterThanZero && r < 0) r = 0;
    // Beyond a few thousand years the hours no longer fit an int: such a wait shows as the
    // longest one that does (only a broken clock or store gets here).
    constexpr float kMostSeconds = 3600.0f * 500'000'000.0f;
    // NaN is the one value unequal to itself, and it has to go before the casts to int below.
    if (!(r == r)) r = 0;
    if (r > kMostSeconds) r = kMostSeconds;
    if (r < -kMostSeconds) r = -kMostSeconds;
    // 3725 seconds give h = 1, m = 125 / 60 = 2 and s = 5, shown as "01:02:05".
    const int h = static_cast<int>(r / 3600.0f);
    const int m = static_cast<int>(r - static_cast<float>(h) * 3600.0f) / 60;
    const int s = static_cast<int>(r - static_cast<float>(h) * 3600.0f - static_cast<float>(m) * 60.0f);
    if (h <= 0) return TwoDigits(m) + ":" + TwoDigits(s);
    return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

std::string DataTimer::ToString(bool greaterThanZero, const std::string& key) {
    return FormatSecondsLeft(UpdateAndReport(key), greaterThanZero);
}

// A target equal to now leaves 0 seconds, which UpdateAndReport treats as over; the prize flag
// stays as it was.
void DataTimer::ForceTimeUp(const std::string& key) {
    const std::int64_t now = NowWholeSeconds();
    WriteTarget(key, now, static_cast<float>(now % CLOCK_SECONDS_WRAP));
}

void DataTimer::SetTimerPrizeGotten(const std::string& key, int value) { Prefs().SetInt(key + TIMER_PRIZE, value); }

// The default of 1 makes a key with no run count as taken; StartDataTimer writes the 0 that opens
// a prize.
bool DataTimer::IsTimerPrizeGotten(const std::string& key) const { return Prefs().GetInt(key + TIMER_PRIZE, 1) != 0; }
