#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

/// The remote A/B switches. The component registers the defaults and starts a fetch each time it
/// becomes active; the getters are class-wide, activate whatever has been fetched and then read,
/// so a fetched change takes effect at the next read. Several getters also store what they read,
/// and the stored copies are the defaults of the next start: a device keeps its last assignment.
class VFQABTesting : public engine::Component {
public:
    // Remote keys.
    static constexpr const char* SHOW_ADS = "showAds";
    static constexpr const char* SHOW_NO_MORE_LIVES_ADS = "showNoMoreLivesAds";
    static constexpr const char* SHOW_MINIGAMES = "minigames";
    static constexpr const char* SHOW_BANNER_LEVEL = "showBannerLevel";
    static constexpr const char* SHOW_NOTIFICATIONS = "showNotifications";
    static constexpr const char* X2_ROULETTE_FULL_SCREEN = "x2RouletteFullScreen";
    static constexpr const char* INMORTAL_ULTIL_LEVEL = "inmortalUntilLevel";
    static constexpr const char* DAILY_REWARD_OR_ROULETTE = "dailyRewardOrRoulette";
    static constexpr const char* CLEAN_MODE = "CleanMode";
    static constexpr const char* SHOW_FULL_ADS = "fullAds";
    // Preference keys of their own (the stored copies use the remote keys).
    static constexpr const char* CAN_CALL_INTERSTITIAL_INIT = "Interstitial_Init";
    static constexpr const char* CLEAN_MODE_STATUS = "cleanStatus";

    // "minigames".
    static constexpr std::int64_t SHOW_MINIGAMES_NO = 0;
    static constexpr std::int64_t SHOW_MINIGAMES_ALWAYS = 1;
    static constexpr std::int64_t SHOW_MINIGAMES_INFINITE_ONLY = -1;
    // "dailyRewardOrRoulette".
    static constexpr std::int64_t REWARD_NOTHING = 0;
    static constexpr std::int64_t REWARD_DAILY_REWARD = 1;
    static constexpr std::int64_t REWARD_ROULETTE = 2;
    // "CleanMode".
    static constexpr std::int64_t CLEAN_MODE_NO_CLEAN = 0;
    static constexpr std::int64_t CLEAN_MODE_CLEAN = 1;
    static constexpr std::int64_t CLEAN_MODE_CLEAN_AND_CHALLENGE = 2;
    static constexpr std::int64_t CLEAN_MODE_LITTLE_BY_LITTLE = 3;
    static constexpr std::int64_t CLEAN_MODE_NO_MAIN_MENU = 4;

    // Filters of "fullAds".
    static constexpr int NINGUNO = 0;
    static constexpr int INICIAL_1 = 1;
    static constexpr int INICIAL_INF = 2;
    static constexpr int PREMIOS_BANNER = 3;
    static constexpr int PREMIOS_BANNER_PULSABLES = 4;
    static constexpr int BANNER_MAIN = 5;
    static constexpr int BANNER_EXIT = 6;
    static constexpr int ALL = 7;
    static constexpr int ALL_INIT_1 = 8;
    static constexpr int ALL_BUT_INIT = 9;
    static constexpr int PREMIOS_PULSABLES = 10;
    static constexpr int SHOW_BANNER = 11;
    // Ad places (request IDs).
    static constexpr int FULL_ID = 1;
    static constexpr int PREMIOS_BANNER_ID = 2;
    static constexpr int BANNER_MAIN_ID = 3;
    static constexpr int EXIT_BANNER_ID = 4;
    static constexpr int PUSH_PRIZES = 5;
    static constexpr int NO_MORE_LIVES_ID = 6;

    /// Registers the defaults (the stored copies where there are some) and starts a fetch.
    static void Init();

    static bool ShowAds();
    /// True when the no-more-lives popup may offer a video at the current normal level.
    static bool ShowNoMoreLivesAds();
    /// `notShowAdsIn`: single levels and min-max ranges separated by ";"; false when the current
    /// normal level is one of them. Malformed pieces are logged and skipped.
    static bool CheckShowNoMoreLivesAds(const std::string& notShowAdsIn);
    static bool ShowMinigames();
    static bool ShowBannerLevel();
    static bool CheckShowBanner(std::int64_t showBannerLevel);
    static bool ShowFullAd(int requestID);
    static bool CheckFullAds(int requestID, int filter);
    /// True once per installation: the first check consumes the flag.
    static bool CanCallFirstInterstitial();
    static bool ShowNotifications(bool newFreeHeart);
    static std::int64_t X2RouletteEnable();
    static std::int64_t InmortalUntilLevel();
    static std::int64_t RewardMainMenu();
    static std::int64_t CleanMode();

protected:
    void OnEnable() override;
};
