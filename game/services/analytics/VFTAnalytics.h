#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/content/MiniGamesActionsData.h"
#include "game/inventory/ORBPackageable.h"
#include "game/services/analytics/AnalyticsParameter.h"
#include "game/services/analytics/DesignEventAnalytics.h"
#include "game/services/analytics/GamePlayTimer.h"

class VFTGameManager;

/// What the analytics report of the current challenge of the catalogue.
struct ChallengeAnalytics {
    std::string challengeID;
    /// 1 when it can be played now, -1 when the player's level is below its minimum, else 0.
    int canPlay = 0;
    int showTimes = 0;
    /// Its monetization type's name ("Ads", "Mix", "None", "ForceAds_Ads").
    std::string monetizationType;
    float percentajeChest = 0;
};

/// The one way the game reports what the player does. Each report is an event with a name and
/// parameters; the facade adds the player's context (level, content version), prefixes the name
/// with the game mode outside the normal mode and sends it to the three analytics services.
/// Level start, fail and completion also go out as progression events. It keeps the lives,
/// stars and glasses used in the level, the play time and the names of the screens.
class VFTAnalytics : public engine::Component {
public:
    static constexpr std::string_view EVENT_ENTER_IN_GAME = "game_start";
    static constexpr std::string_view EVENT_STAR_LEVEL = "level_start";
    static constexpr std::string_view EVENT_FAIL_LEVEL = "level_fail";
    static constexpr std::string_view EVENT_FINISH_LEVEL = "level_complete";
    static constexpr std::string_view EVENT_ENTER_IN_BACKGROUND = "background";
    static constexpr std::string_view EVENT_RETURN_FROM_BACKGROUND = "foreground";
    static constexpr std::string_view EVENT_EXIT_GAME = "level_quit";
    static constexpr std::string_view EVENT_SPIN_ROULETTE = "SpinRoulette";
    static constexpr std::string_view EVENT_SEE_AD = "ad_start";
    static constexpr std::string_view EVENT_STORE_OPENED = "store_opened";
    static constexpr std::string_view EVENT_ONE_TIME_OFFER = "one_time_offer";
    static constexpr std::string_view EVENT_SHARE_WELCOME = "ShareWelcomePack";
    static constexpr std::string_view EVENT_START_SHARE_WELCOME = "StartShareWelcomePack";
    static constexpr std::string_view EVENT_SHARE_HELP = "ShareHelp";
    static constexpr std::string_view EVENT_START_SHARE_HELP = "StartShareHelp";
    static constexpr std::string_view EVENT_SHARE_NO_MORE_LIVES = "ShareNoMoreLives";
    static constexpr std::string_view EVENT_RATE_NO_MORE_LIVES = "RateNoMoreLives";
    static constexpr std::string_view EVENT_MINIGAME_START = "minigameStart";
    static constexpr std::string_view EVENT_MINIGAME_WRONG = "minigameWrong";
    static constexpr std::string_view EVENT_MINIGAME_COMPLETE = "minigameComplete";
    static constexpr std::string_view EVENT_MINIGAME_GOOGLE_GAMES_TOP_LEADERBOARD_PUSHED = "GGLeaderboarTopPhotoPushed";
    static constexpr std::string_view EVENT_MINIGAME_GOOGLE_GAMES_LEADERBOARD_SLIDER_PUSHED =
        "GGLeaderboardSliderPushed";
    static constexpr std::string_view EVENT_CHALLENGE_SHOW_INFO = "ChallengeShowInfo";
    static constexpr std::string_view EVENT_CHALLENGE_START = "ChallengeStart";
    static constexpr std::string_view EVENT_CHALLENGE_COMPLETE = "ChallengeComplete";
    static constexpr std::string_view EVENT_CHALLENGE_OPEN_PRIZE = "ChallengeOpenPrize";
    static constexpr std::string_view EVENT_CHALLENGE_LOSE_SHOWED = "ChallengeLoseShowed";
    static constexpr std::string_view EVENT_CHALLENGE_LOSE = "ChallengeLose";
    static constexpr std::string_view EVENT_REFERRAL_FIRST = "referralFirst";
    static constexpr std::string_view EVENT_REFERRAL_OTHER = "referralOther";
    /// The player reported the level just answered from its story card.
    static constexpr std::string_view EVENT_REPORT_LEVEL = "level_report";

    // Progression stages, by game mode.
    static constexpr std::string_view STAGE_NORMAL = "Normal";
    static constexpr std::string_view STAGE_CHALLENGE = "Challenge";
    static constexpr std::string_view STAGE_INFINITE_MODE = "Infinite";
    static constexpr std::string_view STAGE_CHILD_MODE = "Child";

    // Saved-game keys.
    static constexpr const char* TIMES_ENTERED_KEY = "TE";
    static constexpr const char* REFERRAL_REPORTED_KEY = "RU1221";
    static constexpr const char* ASSET_BUNDLE_LEVELS_KEY = "AssetBundleLevels";
    /// The roulette's timer, whose wait is reported as "TimeToSpin".
    static constexpr const char* ROULETTE_TIMER_KEY = "rouletteNoMore";

    engine::Handle<ORBPackageable> lives;
    engine::Handle<ORBPackageable> stars;
    engine::Handle<ORBPackageable> glasses;
    /// Its current minigame feeds the minigame parameters.
    engine::Handle<VFTGameManager> gameManager;
    /// The catalogue's current challenge, or none; unset until challenges are authored.
    std::function<std::optional<ChallengeAnalytics>()> challenge;
    /// The content version counted by the bundle manager, reported as custom dimension 01.
    std::function<unsigned()> assetBundleVersionStats;

    /// Copied into the recording switch when a facade is created.
    static bool recordAnalyticsTest;

    /// The facade, or none before it is created (or once it is gone).
    static VFTAnalytics* Instance();

    void EventEnterInGame();
    void EventStarLevel();
    void EventFailLevel();
    void EventFinishLevel();
    void EventBackground();
    void EventReturnToGame();
    void EventExitGame();
    void EventSpinRoulette();
    void EventSeeAd();
    void EventStoreOpened(int badgeNumber, const std::string& previousScreen);
    void EventOneTimeOffer(const std::string& id);
    void EventShareWelcome(int shareNumber);
    void EventStartShareWelcome();
    void EventShareHelp(int shareNumber);
    void EventStartShareHelp();
    void EventShareNoMoreLives();
    void EventRateNoMoreLives(int numberOfStars);
    void EventMinigameStart();
    void EventMinigameWrong();
    void EventMinigameComplete();
    void EventGoogleGamesTopPhotoPushed(bool wasAuthenticated);
    void EventGoogleGamesSliderPushed();
    void EventShowChallengeInfo();
    void EventStartChallenge();
    void EventChallengeComplete();
    void EventChallengeOpenPrize();
    void EventChallengeLoseShowed();
    void EventChallengeLose();
    /// A received link, reported with its own parameters only: "referralFirst" the first time of
    /// the installation, "referralOther" after. A link without parameters sends nothing.
    void EventReferral(const std::string& url);
    /// A level reported from its story card: "objectID" (the level's picture or clue), "filmID"
    /// (its right film) and "reason" (one of the card's reasons), after the player's context.
    void EventReportLevel(const std::string& objectID, const std::string& filmID, std::string_view reason);

    /// A free-form event without parameters, through the facade when there is one.
    static void LogEvent(const std::string& name);
    void LogEventNow(const std::string& name);
    /// A free-form event with parameters after the player's context.
    void LogEvent(const std::string& name, AnalyticsParameters parameters);

    // The power-ups used since the last completed level or minigame.
    static void AddLivesUsedInActualLevel();
    static void AddStarsUSedInActualLevel();
    static void AddGlassesUsedInActualLevel();
    static void ResetPUUsedInActualLevel();
    static int LivesUsedInActualLevel();
    static int StarsUsedInActualLevel();
    static int GlassesUsedInActualLevel();

    static void SetActualScreenName(const std::string& name);
    static const std::string& GetActualScreenName();
    static const std::string& GetPreviousScreenName();

    /// No event goes out for the rest of the run (progression events still do).
    void DisableRecordingAnalytics();
    static bool RecordAnalytics();

    /// The play-time clock, shared by every facade of the run.
    static GamePlayTimer& Timer();

protected:
    void OnCreate() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

private:
    /// Sends a named event: the mode prefix, then the three services' forms.
    void Send(std::string_view name, const AnalyticsParameters& parameters, bool addLevelIndexGA);
    /// The progression event that follows a level's start, fail or completion.
    void SendProgression(ProgressionStatus status, std::optional<int> score);
    AnalyticsParameters PlayerContext() const;
    GamePlayTimer::Now TimerNow() const;

    // Parameter values.
    AnalyticsParameter GamePlayHours() const;
    AnalyticsParameter InstalledHours() const;
    AnalyticsParameter Quantity(const char* name, const engine::Handle<ORBPackageable>& item) const;
    AnalyticsParameter TimeToSpin() const;
    void AddMinigame(AnalyticsParameters& parameters) const;
    void AddUsed(AnalyticsParameters& parameters) const;
    void AddScreens(AnalyticsParameters& parameters) const;

    bool wasDisabled_ = false;
};
