/*
 * Turns game moments into named events and fans each one out to the analytics services. An Event
 * method builds a parameter list, starting in nearly all cases with PlayerContext, adds counters,
 * screens, hours or challenge data, and passes it to Send, which checks the recording switch and
 * shapes the list for each service. The counters, screen names, play timer and switch live in one
 * file-level state, so they outlast a single facade and static callers can reach them. OnCreate
 * has to run first, because it publishes the instance, sets the switch and starts the timer
 * through EventEnterInGame.
 */
#include "game/services/analytics/VFTAnalytics.h"

#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/util/NumberText.h"
#include "game/core/VFTGameManager.h"
#include "game/rewards/UITimer.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/analytics/FirebaseReferral.h"

namespace {

/// Class-wide state of the run: the counters, the screens, the clock and the switch.
struct AnalyticsState {
    // A handle rather than a raw pointer, so Instance() yields null once the component is gone.
    engine::Handle<VFTAnalytics> instance;
    int livesUsedInActualLevel = 0;
    int starsUsedInActualLevel = 0;
    int glassesUsedInActualLevel = 0;
    // "none" is what the screen parameters carry until SetActualScreenName is first called.
    std::string actualScreenName = "none";
    std::string previousScreenName = "none";
    GamePlayTimer timer;
    bool recordAnalytics = true;
};

AnalyticsState g_state;
const engine::StaticState::Registrar g_reset([] {
    // Assigning a fresh struct resets every field, so a field added to AnalyticsState is covered
    // without a change here. The public test switch lives outside the struct and has to be
    // restored separately.
    g_state = AnalyticsState{};
    VFTAnalytics::recordAnalyticsTest = true;
});

constexpr double SecondsPerHour = 3600.0;

AnalyticsParameter Whole(const char* name, std::int64_t value) { return {name, value}; }
AnalyticsParameter Text(const char* name, std::string value) { return {name, std::move(value)}; }

// The switch has no default, so a compiler that checks enum coverage can point out a newly added
// mode. Until such a mode gets its own case it is reported as the normal stage.
std::string_view Stage(GameMode mode) {
    switch (mode) {
        case GameMode::ChallengeMode:
            return VFTAnalytics::STAGE_CHALLENGE;
        case GameMode::InfiniteMode:
            return VFTAnalytics::STAGE_INFINITE_MODE;
        case GameMode::ChildMode:
            return VFTAnalytics::STAGE_CHILD_MODE;
        case GameMode::NormalMode:
            break;
    }
    return VFTAnalytics::STAGE_NORMAL;
}

/// The event's name as sent: prefixed with the mode outside the normal mode.
std::string ModeName(std::string_view name) {
    const GameMode mode = VFTGameManager::GetGameMode();
    // In the normal mode "level_start" stays as it is; in another mode it becomes that mode's
    // name, an underscore and "level_start". The mode is read at the time of sending, so a report
    // has to go out before the game switches modes.
    if (mode == GameMode::NormalMode) return std::string(name);
    return std::string(GameModeName(mode)) + "_" + std::string(name);
}

// The same number that PlayerContext sends as "levelIndex", here as text for design ids and
// progression events.
std::string LevelText() { return std::to_string(VFTGameManager::ActualLevel()); }

}  // namespace

bool VFTAnalytics::recordAnalyticsTest = true;

VFTAnalytics* VFTAnalytics::Instance() { return g_state.instance.Get(); }
GamePlayTimer& VFTAnalytics::Timer() { return g_state.timer; }
bool VFTAnalytics::RecordAnalytics() { return g_state.recordAnalytics; }
void VFTAnalytics::DisableRecordingAnalytics() { g_state.recordAnalytics = false; }

void VFTAnalytics::OnCreate() {
    // The order matters: static callers find the facade through the instance, and the switch must
    // be set before EventEnterInGame, whose Send tests it. A change to recordAnalyticsTest after
    // this point has no effect until another facade is created.
    g_state.instance = this;
    g_state.recordAnalytics = recordAnalyticsTest;
    EventEnterInGame();
    // The content version is known once the bundle manager has started, at the end of the frame.
    StartRoutine([](engine::Handle<VFTAnalytics> self) -> engine::Routine {
        // The facade comes in as a coroutine parameter, which is kept in the coroutine's own
        // frame; a lambda capture would die with the temporary lambda. The game_start event has
        // already been sent by the time the dimension is set.
        co_await engine::WaitForEndOfFrame();
        // The facade may have been destroyed during the wait, and the handle then tests false.
        if (!self) co_return;
        const unsigned version = self->assetBundleVersionStats ? self->assetBundleVersionStats() : 0;
        AnalyticsServices::Of(self->GetWorld()).SetCustomDimension01(std::to_string(version));
    }(this));
}

void VFTAnalytics::OnAppPause(bool paused) {
    if (paused) {
        wasDisabled_ = true;
        EventBackground();
    } else if (wasDisabled_) {
        // Only a resume that follows a pause seen by this facade counts, so a lone "not paused"
        // call, such as one at startup, neither sends "foreground" nor restarts the timer.
        EventReturnToGame();
        wasDisabled_ = false;
    }
}

void VFTAnalytics::OnAppQuit() { EventExitGame(); }

// Sending.

GamePlayTimer::Now VFTAnalytics::TimerNow() const {
    const engine::World& world = GetWorld();
    // Reads the world's clock and its running real time together, so each timer call gets both
    // from the same moment.
    return {world.GetClock().Now().TotalSeconds(), world.GetTime().RealTime()};
}

AnalyticsParameters VFTAnalytics::PlayerContext() const {
    // This pair leads the list, and callers append after it. A content version of -1 means that
    // none has been saved yet.
    return {Whole("levelIndex", VFTGameManager::ActualLevel()),
            Whole("AssetBundleLevelVersion", GetWorld().Prefs().GetInt(ASSET_BUNDLE_LEVELS_KEY, -1))};
}

void VFTAnalytics::Send(std::string_view eventName, const AnalyticsParameters& parameters, bool addLevelIndexGA) {
    // With recording off nothing below runs, but the caller's own effects remain: counters are
    // still reset, saved values written and the timer driven.
    if (!g_state.recordAnalytics) return;
    const std::string name = ModeName(eventName);
    auto& services = AnalyticsServices::Of(GetWorld());
    services.CustomEvent(name, parameters);

    // The events service: what reads as a 32-bit integer goes as one, anything else as text.
    std::vector<EventParameter> events;
    for (const AnalyticsParameter& parameter : parameters) {
        std::string text = parameter.Text();
        // The type follows the text and not the parameter's declared type. "7" goes as the integer
        // 7, "none" as text, and "3000000000" as text too, since it is above the 32-bit maximum of
        // 2147483647. An id made only of digits therefore arrives as a number.
        if (const auto whole = engine::ParseInt32(text)) {
            events.push_back({parameter.name, std::int64_t{*whole}});
        } else {
            events.push_back({parameter.name, std::move(text)});
        }
    }
    services.LogEvent(name, events);

    // Design events: one per parameter, its value when it reads as a number, else in the id.
    const std::string id = addLevelIndexGA ? name + ":" + LevelText() : name;
    for (const AnalyticsParameter& parameter : parameters) {
        const std::string text = parameter.Text();
        if (const auto value = engine::ParseDouble(text)) {
            // The value is narrowed to float, which holds whole numbers exactly only up to
            // 16777216; larger ones may be rounded here, while the other two services get them
            // from the original parameter.
            services.DesignEvent(id + ":" + parameter.name, static_cast<float>(*value));
        } else {
            services.DesignEvent(id + ":" + parameter.name + ":" + text);
        }
    }
}

void VFTAnalytics::SendProgression(ProgressionStatus status, std::optional<int> score) {
    // Sent whether recording is on or not.
    AnalyticsServices::Of(GetWorld())
        .ProgressionEvent(status, std::string(Stage(VFTGameManager::GetGameMode())), LevelText(), score);
}

void VFTAnalytics::LogEvent(const std::string& name) {
    // Without a living facade the event is dropped, not queued, so static callers need no check of
    // their own.
    if (VFTAnalytics* facade = Instance()) facade->LogEventNow(name);
}

void VFTAnalytics::LogEventNow(const std::string& eventName) {
    if (!g_state.recordAnalytics) return;
    const std::string name = ModeName(eventName);
    auto& services = AnalyticsServices::Of(GetWorld());
    services.CustomEvent(name);
    services.LogEvent(name);
    // Send makes design events from parameters, and there are none here, so this one is built
    // directly. It always carries the level, as in "name:7".
    services.DesignEvent(name + ":" + LevelText());
}

void VFTAnalytics::LogEvent(const std::string& name, AnalyticsParameters parameters) {
    AnalyticsParameters all = PlayerContext();
    // The list was taken by value, so its elements can be moved out. The context stays in front,
    // and a caller's parameter with the same name as a context one is added beside it, not merged.
    all.insert(all.end(), std::make_move_iterator(parameters.begin()), std::make_move_iterator(parameters.end()));
    Send(name, all, true);
}

// Parameter values.

AnalyticsParameter VFTAnalytics::GamePlayHours() const {
    return {
        "GamePlayHours",
        engine::DecimalText(static_cast<double>(g_state.timer.GamePlaySecondsTotalPass(TimerNow())) / SecondsPerHour)};
}

AnalyticsParameter VFTAnalytics::InstalledHours() const {
    return {
        "InstalledHours",
        engine::DecimalText(static_cast<double>(g_state.timer.InstalledSecondsTotalPass(TimerNow())) / SecondsPerHour)};
}

AnalyticsParameter VFTAnalytics::Quantity(const char* name, const engine::Handle<ORBPackageable>& item) const {
    // An unassigned or vanished item is reported as 0, so the parameter is present in every event
    // that asks for it.
    return {name, static_cast<double>(item ? item->GetQuantity() : 0.0f)};
}

AnalyticsParameter VFTAnalytics::TimeToSpin() const {
    // The roulette timer's stored wait (the timers keep it under this key).
    const float wait =
        GetWorld().Prefs().GetFloat(std::string("uiTimerSecondsToWaitTimesInit") + ROULETTE_TIMER_KEY, 0);
    // Converting NaN or infinity to an integer is undefined behaviour in C++, so such a stored
    // value becomes 0. Others lose their fraction: 90.7 is sent as 90. A wait that was never saved
    // also gives 0.
    return Whole("TimeToSpin", static_cast<std::int64_t>(std::isfinite(wait) ? wait : 0.0f));
}

void VFTAnalytics::AddMinigame(AnalyticsParameters& parameters) const {
    const VFTGameManager* manager = gameManager.Get();
    // The conditional yields a temporary optional, and binding it to a const reference keeps it
    // alive to the end of the method. No manager and no current minigame both end up empty, and
    // all three parameters then read "None".
    const auto& minigame = manager ? manager->ActualMiniGame() : std::nullopt;
    parameters.push_back(Text("minigameID", minigame ? minigame->Actionid() : "None"));
    parameters.push_back(Text("minigameType", minigame ? minigame->Minigame() : "None"));
    parameters.push_back(Text("minigameObjectID", minigame ? minigame->Film1() : "None"));
}

void VFTAnalytics::AddUsed(AnalyticsParameters& parameters) const {
    // Reads the running totals without clearing them; the events that close a level or minigame do
    // the reset after sending.
    parameters.push_back(Whole("PULivesUsed", g_state.livesUsedInActualLevel));
    parameters.push_back(Whole("PUStarUsed", g_state.starsUsedInActualLevel));
    parameters.push_back(Whole("PUGlassesUsed", g_state.glassesUsedInActualLevel));
}

void VFTAnalytics::AddScreens(AnalyticsParameters& parameters) const {
    parameters.push_back(Text("ScreenVisit", g_state.actualScreenName));
    parameters.push_back(Text("PreviousScreenVisit", g_state.previousScreenName));
}

void VFTAnalytics::EventEnterInGame() {
    // Has to precede GamePlayHours and InstalledHours below, which read the timer that this call
    // sets up.
    g_state.timer.InitTime(GetWorld().Prefs(), TimerNow());
    auto& prefs = GetWorld().Prefs();
    // The first entry is reported as 1. The new count is saved before the event goes out, and it
    // advances even when recording is off.
    const int timesEntered = prefs.GetInt(TIMES_ENTERED_KEY, 0) + 1;
    prefs.SetInt(TIMES_ENTERED_KEY, timesEntered);
    auto parameters = PlayerContext();
    parameters.push_back(Whole("TIMES_ENTERED", timesEntered));
    parameters.push_back(GamePlayHours());
    parameters.push_back(InstalledHours());
    parameters.push_back(Quantity("PULivesQuantity", lives));
    Send(EVENT_ENTER_IN_GAME, parameters, true);
}

void VFTAnalytics::EventStarLevel() {
    Send(EVENT_STAR_LEVEL, PlayerContext(), true);
    SendProgression(ProgressionStatus::Start, std::nullopt);
}

void VFTAnalytics::EventFailLevel() {
    auto parameters = PlayerContext();
    AddUsed(parameters);
    parameters.push_back(Quantity("PUStarsQuantity", stars));
    parameters.push_back(Quantity("PUGlassesQuantity", glasses));
    parameters.push_back(TimeToSpin());
    Send(EVENT_FAIL_LEVEL, parameters, true);
    // A lost level that is played on keeps counting what it costs.
    SendProgression(ProgressionStatus::Fail, g_state.livesUsedInActualLevel);
}

void VFTAnalytics::EventFinishLevel() {
    auto parameters = PlayerContext();
    AddUsed(parameters);
    parameters.push_back(Quantity("PULivesQuantity", lives));
    Send(EVENT_FINISH_LEVEL, parameters, true);
    SendProgression(ProgressionStatus::Complete, g_state.livesUsedInActualLevel);
    // The reset comes last because both the event and the progression score read these counters.
    ResetPUUsedInActualLevel();
}

void VFTAnalytics::EventBackground() {
    auto parameters = PlayerContext();
    AddScreens(parameters);
    parameters.push_back(Quantity("PULivesQuantity", lives));
    parameters.push_back(TimeToSpin());
    AddUsed(parameters);
    Send(EVENT_ENTER_IN_BACKGROUND, parameters, true);
    // The play time is saved before the pause, so it is already stored if the game is ended while
    // in the background and no quit call arrives.
    g_state.timer.SaveGamePlaySeconds(GetWorld().Prefs(), TimerNow());
    // Time in the background is not play, whether the game comes back or quits from there.
    g_state.timer.Pause(TimerNow());
}

void VFTAnalytics::EventReturnToGame() {
    auto parameters = PlayerContext();
    parameters.push_back(Quantity("PULivesQuantity", lives));
    Send(EVENT_RETURN_FROM_BACKGROUND, parameters, true);
    // This event carries no hours, so the timer can be started again after the send, unlike in
    // EventEnterInGame. It ends the pause that EventBackground began.
    g_state.timer.InitTime(GetWorld().Prefs(), TimerNow());
}

void VFTAnalytics::EventExitGame() {
    auto parameters = PlayerContext();
    AddScreens(parameters);
    parameters.push_back(Quantity("PULivesQuantity", lives));
    parameters.push_back(TimeToSpin());
    AddUsed(parameters);
    Send(EVENT_EXIT_GAME, parameters, true);
    // Stores the play time of the session, so that the next start can go on from it through
    // InitTime.
    g_state.timer.SaveGamePlaySeconds(GetWorld().Prefs(), TimerNow());
}

void VFTAnalytics::EventSpinRoulette() {
    auto parameters = PlayerContext();
    AddScreens(parameters);
    parameters.push_back(Quantity("PULivesQuantity", lives));
    parameters.push_back(TimeToSpin());
    Send(EVENT_SPIN_ROULETTE, parameters, true);
}

void VFTAnalytics::EventSeeAd() {
    auto parameters = PlayerContext();
    parameters.push_back(Quantity("PULivesQuantity", lives));
    AddScreens(parameters);
    parameters.push_back(TimeToSpin());
    Send(EVENT_SEE_AD, parameters, true);
}

void VFTAnalytics::EventStoreOpened(int badgeNumber, const std::string& previousScreen) {
    auto parameters = PlayerContext();
    parameters.push_back(Whole("StoreBadgeNumber", badgeNumber));
    // The screen comes from the caller and not from the tracked names, so it can differ from what
    // AddScreens would send under the same parameter name.
    parameters.push_back(Text("PreviousScreenVisit", previousScreen));
    Send(EVENT_STORE_OPENED, parameters, true);
}

void VFTAnalytics::EventOneTimeOffer(const std::string& id) {
    auto parameters = PlayerContext();
    parameters.push_back(Text("ID", id));  // empty before any offer was shown
    Send(EVENT_ONE_TIME_OFFER, parameters, true);
}

void VFTAnalytics::EventReportLevel(const std::string& objectID, const std::string& filmID, std::string_view reason) {
    auto parameters = PlayerContext();
    parameters.push_back(Text("objectID", objectID));
    parameters.push_back(Text("filmID", filmID));
    parameters.push_back(Text("reason", std::string(reason)));
    Send(EVENT_REPORT_LEVEL, parameters, true);
}

void VFTAnalytics::EventShareWelcome(int shareNumber) {
    auto parameters = PlayerContext();
    parameters.push_back(GamePlayHours());
    parameters.push_back(InstalledHours());
    parameters.push_back(Whole("ShareNumber", shareNumber));
    parameters.push_back(Quantity("PULivesQuantity", lives));
    Send(EVENT_SHARE_WELCOME, parameters, true);
}

void VFTAnalytics::EventStartShareWelcome() {
    auto parameters = PlayerContext();
    parameters.push_back(GamePlayHours());
    parameters.push_back(InstalledHours());
    parameters.push_back(Quantity("PULivesQuantity", lives));
    Send(EVENT_START_SHARE_WELCOME, parameters, true);
}

void VFTAnalytics::EventShareHelp(int shareNumber) {
    auto parameters = PlayerContext();
    parameters.push_back(GamePlayHours());
    parameters.push_back(InstalledHours());
    parameters.push_back(Whole("ShareNumber", shareNumber));
    parameters.push_back(Quantity("PULivesQuantity", lives));
    Send(EVENT_SHARE_HELP, parameters, true);
}

void VFTAnalytics::EventStartShareHelp() {
    auto parameters = PlayerContext();
    parameters.push_back(GamePlayHours());
    parameters.push_back(InstalledHours());
    parameters.push_back(Quantity("PULivesQuantity", lives));
    // The false keeps the level out of the design ids, giving "StartShareHelp:levelIndex" rather
    // than "StartShareHelp:7:levelIndex". The level itself still goes out as the levelIndex
    // parameter.
    Send(EVENT_START_SHARE_HELP, parameters, false);
}

void VFTAnalytics::EventShareNoMoreLives() {
    auto parameters = PlayerContext();
    parameters.push_back(GamePlayHours());
    parameters.push_back(InstalledHours());
    Send(EVENT_SHARE_NO_MORE_LIVES, parameters, false);
}

void VFTAnalytics::EventRateNoMoreLives(int numberOfStars) {
    auto parameters = PlayerContext();
    parameters.push_back(GamePlayHours());
    parameters.push_back(InstalledHours());
    parameters.push_back(Whole("RateStars", numberOfStars));
    Send(EVENT_RATE_NO_MORE_LIVES, parameters, false);
}

void VFTAnalytics::EventMinigameStart() {
    auto parameters = PlayerContext();
    AddMinigame(parameters);
    Send(EVENT_MINIGAME_START, parameters, false);
}

void VFTAnalytics::EventMinigameWrong() {
    auto parameters = PlayerContext();
    AddMinigame(parameters);
    Send(EVENT_MINIGAME_WRONG, parameters, false);
}

void VFTAnalytics::EventMinigameComplete() {
    auto parameters = PlayerContext();
    AddUsed(parameters);
    parameters.push_back(Quantity("PULivesQuantity", lives));
    AddMinigame(parameters);
    Send(EVENT_MINIGAME_COMPLETE, parameters, false);
    // Minigames and levels share one set of counters, so completing a minigame also clears what
    // was counted for the level so far. The parameters above were built from the old values.
    ResetPUUsedInActualLevel();
}

void VFTAnalytics::EventGoogleGamesTopPhotoPushed(bool wasAuthenticated) {
    auto parameters = PlayerContext();
    // Sent as 1 or 0 so that it reads as a number: an integer for the events service and a value,
    // not a piece of the id, for design events.
    parameters.push_back(Whole("wasAuthenticated", wasAuthenticated ? 1 : 0));
    Send(EVENT_MINIGAME_GOOGLE_GAMES_TOP_LEADERBOARD_PUSHED, parameters, false);
}

void VFTAnalytics::EventGoogleGamesSliderPushed() {
    // The context alone is enough to yield design events, which Send makes one per parameter.
    Send(EVENT_MINIGAME_GOOGLE_GAMES_LEADERBOARD_SLIDER_PUSHED, PlayerContext(), false);
}

namespace {

/// The challenge parameters, in this order: "challengeID", "CanPlay", "showTimes",
/// "MonetizationType", "OpenPrizeMonetizationType", as each event asks for them.
enum ChallengePart : unsigned {
    // Each part is its own bit, so parts combine with |. ChallengeID | ShowTimes is 1 + 4 = 5,
    // which leaves out CanPlay (2). A new part needs the next free power of two.
    ChallengeID = 1,
    CanPlay = 2,
    ShowTimes = 4,
    Monetization = 8,
    OpenPrize = 16,
};

// The order of the ifs fixes the order of the parameters, however the caller writes the mask.
// Without a challenge the parameters are still sent, with empty text or -10, a number outside the
// 1, 0 and -1 that canPlay uses.
void AddChallenge(AnalyticsParameters& parameters, const std::optional<ChallengeAnalytics>& challenge, unsigned parts) {
    if (parts & ChallengeID) parameters.push_back(Text("challengeID", challenge ? challenge->challengeID : ""));
    if (parts & CanPlay) parameters.push_back(Whole("CanPlay", challenge ? challenge->canPlay : -10));
    if (parts & ShowTimes) parameters.push_back(Whole("showTimes", challenge ? challenge->showTimes : -10));
    if (parts & Monetization)
        parameters.push_back(Text("MonetizationType", challenge ? challenge->monetizationType : ""));
    if (parts & OpenPrize) {
        // No challenge gives -10, a percentajeChest above 0 gives 0, and anything else gives 1. A
        // value of 30 is therefore sent as 0, and a value of 0 as 1.
        const double open = !challenge ? -10.0 : challenge->percentajeChest > 0 ? 0.0 : 1.0;
        parameters.push_back({"OpenPrizeMonetizationType", open});
    }
}

}  // namespace

void VFTAnalytics::EventShowChallengeInfo() {
    auto parameters = PlayerContext();
    // Calling an empty std::function throws, so an unset provider is treated as "no challenge".
    // The provider is asked anew for each event, so the values are those of the moment of the
    // report.
    AddChallenge(parameters, challenge ? challenge() : std::nullopt, ChallengeID | CanPlay | ShowTimes | Monetization);
    Send(EVENT_CHALLENGE_SHOW_INFO, parameters, true);
}

void VFTAnalytics::EventStartChallenge() {
    auto parameters = PlayerContext();
    AddChallenge(parameters, challenge ? challenge() : std::nullopt, ChallengeID | ShowTimes | Monetization);
    Send(EVENT_CHALLENGE_START, parameters, true);
}

void VFTAnalytics::EventChallengeComplete() {
    auto parameters = PlayerContext();
    // CanPlay and the monetization type are left out here, and the chest state takes their place,
    // as in EventChallengeOpenPrize.
    AddChallenge(parameters, challenge ? challenge() : std::nullopt, ChallengeID | ShowTimes | OpenPrize);
    Send(EVENT_CHALLENGE_COMPLETE, parameters, true);
}

void VFTAnalytics::EventChallengeOpenPrize() {
    auto parameters = PlayerContext();
    AddChallenge(parameters, challenge ? challenge() : std::nullopt, ChallengeID | ShowTimes | OpenPrize);
    Send(EVENT_CHALLENGE_OPEN_PRIZE, parameters, true);
}

void VFTAnalytics::EventChallengeLoseShowed() {
    auto parameters = PlayerContext();
    AddChallenge(parameters, challenge ? challenge() : std::nullopt, ChallengeID | ShowTimes);
    Send(EVENT_CHALLENGE_LOSE_SHOWED, parameters, true);
}

void VFTAnalytics::EventChallengeLose() {
    auto parameters = PlayerContext();
    AddChallenge(parameters, challenge ? challenge() : std::nullopt, ChallengeID | ShowTimes);
    Send(EVENT_CHALLENGE_LOSE, parameters, true);
}

void VFTAnalytics::EventReferral(const std::string& url) {
    const auto pairs = FirebaseReferral::GetParamettersFromURL(url);
    // Returning before the flag is touched means that a link without parameters does not use up
    // the one "referralFirst" of the installation.
    if (pairs.empty()) return;
    AnalyticsParameters parameters;
    for (const auto& [key, value] : pairs) parameters.push_back({key, value});
    auto& prefs = GetWorld().Prefs();
    const bool first = prefs.GetInt(REFERRAL_REPORTED_KEY, 0) == 0;
    if (first) prefs.SetInt(REFERRAL_REPORTED_KEY, 1);
    // The flag is kept in the saved preferences, so a later run still reports "referralOther". No
    // player context is added, and the design ids leave out the level.
    Send(first ? EVENT_REFERRAL_FIRST : EVENT_REFERRAL_OTHER, parameters, false);
}

// Counters and screens.

void VFTAnalytics::AddLivesUsedInActualLevel() { ++g_state.livesUsedInActualLevel; }
void VFTAnalytics::AddStarsUSedInActualLevel() { ++g_state.starsUsedInActualLevel; }
void VFTAnalytics::AddGlassesUsedInActualLevel() { ++g_state.glassesUsedInActualLevel; }
// Called when a level or a minigame is completed, but not on a fail, so the counts run on over
// repeated tries.
void VFTAnalytics::ResetPUUsedInActualLevel() {
    g_state.livesUsedInActualLevel = 0;
    g_state.starsUsedInActualLevel = 0;
    g_state.glassesUsedInActualLevel = 0;
}
int VFTAnalytics::LivesUsedInActualLevel() { return g_state.livesUsedInActualLevel; }
int VFTAnalytics::StarsUsedInActualLevel() { return g_state.starsUsedInActualLevel; }
int VFTAnalytics::GlassesUsedInActualLevel() { return g_state.glassesUsedInActualLevel; }

void VFTAnalytics::SetActualScreenName(const std::string& name) {
    // The old name has to be moved out before the new one overwrites it. From "none", setting
    // "Map" and then "Game" leaves "Game" as the actual screen and "Map" as the previous one;
    // setting "Game" again makes both "Game".
    g_state.previousScreenName = std::move(g_state.actualScreenName);
    g_state.actualScreenName = name;
}
// Returns a reference into the shared state, so its text changes with the next
// SetActualScreenName; copy it if the old name is needed later.
const std::string& VFTAnalytics::GetActualScreenName() { return g_state.actualScreenName; }
const std::string& VFTAnalytics::GetPreviousScreenName() { return g_state.previousScreenName; }
