/*
 * Answers the game's feature questions (ads, minigames, banners, notifications, menu variants)
 * from remote switches. Init registers a default for most switches and starts a fetch; each getter
 * then activates whatever has arrived before it reads. Some getters also write the value they read
 * to the preferences, and Init takes its defaults from there, so a later start begins with the
 * last value seen. The Check functions hold the decisions and take the switch value as an
 * argument, but may still consult the player's level or the preferences.
 */
#include "game/services/remote/VFQABTesting.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/util/Printable.h"
#include "game/core/VFTGameManager.h"
#include "engine/util/Trim.h"
#include "game/services/remote/RemoteConfigService.h"

namespace {


constexpr char kSepparator = ';';
constexpr char kSepparator2 = '-';

engine::PreferenceStore& Prefs() { return engine::World::Current().Prefs(); }

/// The service with whatever has been fetched made active, as every getter reads it.
RemoteConfigService& ActiveConfig() {
    auto& config = RemoteConfigService::Of(engine::World::Current());
    config.Activate();
    return config;
}

/// Remote numbers are 64-bit and stored as 32-bit: out-of-range values are held at the limits
/// rather than wrapped, so a huge remote value can never turn into a small valid one.
int Narrow(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// Reads a switch and keeps its value under the same key for the next start.
std::int64_t ReadAndStore(const char* key) {
    // The caller gets the full 64-bit value while the preferences get the clamped one, so the two
    // differ only outside the int range.
    const std::int64_t value = ActiveConfig().GetInt64(key);
    Prefs().SetInt(key, Narrow(value));
    return value;
}

/// The player's progress: the class-wide normal-mode level, whatever the mode and whichever game
/// manager is in play.
std::int64_t NormalLevel() { return VFTGameManager::ActualLevel(true); }

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The loop runs one step past the end so that the last part is closed without a trailing
    // separator. Empty parts are kept: "3;;7" gives "3", "" and "7", and an empty text gives one
    // empty part. The parts are views into the text, which must outlive them.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

/// A whole number, optionally signed and surrounded by spaces; nothing otherwise.
std::optional<std::int64_t> ParseLevel(std::string_view text) {
    text = engine::Trim(text, " \t\r\n");
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is removed first.
    if (text.starts_with('+')) text.remove_prefix(1);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the parse to reach the end rejects text such as "12x", and a number too large for
    // int comes back as an error code rather than a wrapped value.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace


void VFQABTesting::OnEnable() { Init(); }

void VFQABTesting::Init() {
    const auto& prefs = Prefs();
    auto& config = RemoteConfigService::Of(engine::World::Current());
    // Defaults built from preferences repeat what an earlier run stored; the number beside each
    // key applies only until something has been stored. The plain constants belong to switches
    // whose getters do not store what they read.
    config.SetDefaults({
        {SHOW_ADS, std::int64_t{prefs.GetInt(SHOW_ADS, 1)}},
        {SHOW_NO_MORE_LIVES_ADS, prefs.GetString(SHOW_NO_MORE_LIVES_ADS, "1")},
        {SHOW_MINIGAMES, std::int64_t{prefs.GetInt(SHOW_MINIGAMES, 1)}},
        {SHOW_BANNER_LEVEL, std::int64_t{30}},
        {SHOW_NOTIFICATIONS, std::int64_t{1}},
        {X2_ROULETTE_FULL_SCREEN, std::int64_t{1}},
        {INMORTAL_ULTIL_LEVEL, std::int64_t{1}},
        {DAILY_REWARD_OR_ROULETTE, std::int64_t{prefs.GetInt(DAILY_REWARD_OR_ROULETTE, 2)}},
        {CLEAN_MODE, std::int64_t{prefs.GetInt(CLEAN_MODE, 0)}},
    });
    config.Fetch();
}

bool VFQABTesting::ShowAds() { return ReadAndStore(SHOW_ADS) == 1; }

bool VFQABTesting::ShowNoMoreLivesAds() {
    const std::string text = ActiveConfig().GetString(SHOW_NO_MORE_LIVES_ADS);
    Prefs().SetString(SHOW_NO_MORE_LIVES_ADS, text);
    return CheckShowNoMoreLivesAds(text);
}

// The text lists the levels at which the offer is withheld, as single numbers or inclusive ranges.
// With "3;10-20", levels 3, 10 and 20 return false and level 21 returns true. A piece that cannot
// be read is logged and skipped, so the remaining pieces still count.
bool VFQABTesting::CheckShowNoMoreLivesAds(const std::string& notShowAdsIn) {
    const std::int64_t level = NormalLevel();
    for (const std::string_view piece : Split(notShowAdsIn, kSepparator)) {
        if (piece.empty()) {
            engine::Log::Error("CheckShowNoMoreLivesAds is empty2");
            continue;
        }
        if (piece.find(kSepparator2) != std::string_view::npos) {
            const auto minMaxLevelsToShow = Split(piece, kSepparator2);
            if (minMaxLevelsToShow.size() != 2) {
                engine::Log::Error("minMaxLevelsToShow.Length != 2");
                continue;
            }
            const auto min = ParseLevel(minMaxLevelsToShow[0]);
            const auto max = ParseLevel(minMaxLevelsToShow[1]);
            if (!min || !max) {
                engine::Log::Error("1. CheckShowNoMoreLivesAds NOT PARSE " + engine::Printable(minMaxLevelsToShow[0]) +
                                   " - " + engine::Printable(minMaxLevelsToShow[1]));
            } else if (*min <= level && level <= *max) {
                return false;
            }
            continue;
        }
        if (const auto single = ParseLevel(piece)) {
            if (*single == level) return false;
        } else {
            engine::Log::Error("2. CheckShowNoMoreLivesAds NOT PARSE " + engine::Printable(piece));
        }
    }
    return true;
}

bool VFQABTesting::ShowMinigames() {
    const std::int64_t value = ReadAndStore(SHOW_MINIGAMES);
    if (value == SHOW_MINIGAMES_ALWAYS) return true;
    // The game mode matters only for this value; an unrecognised value falls to the end and shows
    // no minigames.
    if (value == SHOW_MINIGAMES_INFINITE_ONLY) {
        const GameMode mode = VFTGameManager::GetGameMode();
        return mode == GameMode::InfiniteMode || mode == GameMode::ChildMode;
    }
    return false;
}

bool VFQABTesting::ShowBannerLevel() { return CheckShowBanner(ActiveConfig().GetInt64(SHOW_BANNER_LEVEL)); }

bool VFQABTesting::CheckShowBanner(std::int64_t showBannerLevel) {
    // Zero switches the banner off and needs its own test, because any level from 0 up would pass
    // the comparison below. A value of 30 shows the banner from level 30 onwards.
    if (showBannerLevel == 0) return false;
    return NormalLevel() >= showBannerLevel;
}

bool VFQABTesting::ShowFullAd(int requestID) {
    const int filter = Narrow(ActiveConfig().GetInt64(SHOW_FULL_ADS));
    const bool show = CheckFullAds(requestID, filter);
    engine::Log::Info("ShowFullAd " + std::to_string(requestID) + " resultInt " + std::to_string(filter));
    return show;
}

// NINGUNO refuses every request. FULL_ID is then decided on its own, and the other requests pass
// either through a filter that covers them all or through the filters listed for them in the
// switch.
bool VFQABTesting::CheckFullAds(int requestID, int filter) {
    if (filter == NINGUNO) return false;
    if (requestID == FULL_ID) {
        bool show = filter == INICIAL_INF || filter == ALL;
        engine::Log::Info("1. CheckFullAds requestID " + std::to_string(requestID) + " filter " +
                          std::to_string(filter) + " showAds " + BoolText(show));
        // These two filters replace the answer logged above with a one-time permission, and asking
        // for it uses it up. For the other filters the permission is left untouched.
        if (filter == INICIAL_1 || filter == ALL_INIT_1) show = CanCallFirstInterstitial();
        return show;
    }
    // ALL_BUT_INIT grants every request that reaches this point; FULL_ID has already returned
    // false for it above.
    if (filter == ALL || filter == ALL_INIT_1 || filter == ALL_BUT_INIT) return true;
    switch (requestID) {
        case PREMIOS_BANNER_ID:
            return filter == PREMIOS_BANNER || filter == PREMIOS_BANNER_PULSABLES;
        case BANNER_MAIN_ID:
            return filter == BANNER_MAIN;
        case EXIT_BANNER_ID:
            return filter == BANNER_EXIT;
        case PUSH_PRIZES:
            return filter == PREMIOS_BANNER_PULSABLES || filter == PREMIOS_PULSABLES;
        case NO_MORE_LIVES_ID:
            return filter == SHOW_BANNER;
        default:
            return false;
    }
}

// Asking spends the permission: a missing preference counts as 1, so the first call returns true
// and stores 0, and later calls return false while that 0 remains. Call it only when the answer
// will be used.
bool VFQABTesting::CanCallFirstInterstitial() {
    auto& prefs = Prefs();
    const int canCallInt = prefs.GetInt(CAN_CALL_INTERSTITIAL_INIT, 1);
    engine::Log::Info("2. CanCallFirstInterstitial canCallInt " + std::to_string(canCallInt));
    prefs.SetInt(CAN_CALL_INTERSTITIAL_INIT, 0);
    return canCallInt == 1;
}

bool VFQABTesting::ShowNotifications(bool newFreeHeart) {
    const std::int64_t value = ActiveConfig().GetInt64(SHOW_NOTIFICATIONS);
    // A value of 1 allows all notifications and -1 only those for a new free heart; any other
    // value allows none.
    return value == 1 || (value == -1 && newFreeHeart);
}

std::int64_t VFQABTesting::X2RouletteEnable() { return ActiveConfig().GetInt64(X2_ROULETTE_FULL_SCREEN); }

std::int64_t VFQABTesting::InmortalUntilLevel() { return ActiveConfig().GetInt64(INMORTAL_ULTIL_LEVEL); }

// Reading also stores the value, which Init offers as the default at a later start.
std::int64_t VFQABTesting::RewardMainMenu() { return ReadAndStore(DAILY_REWARD_OR_ROULETTE); }

std::int64_t VFQABTesting::CleanMode() { return ReadAndStore(CLEAN_MODE); }
