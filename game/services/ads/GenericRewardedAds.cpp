/*
 * Drives a rewarded video through load, show, reward and close. The first enable requests a load;
 * the service's events then move the loading and showing flags, step through the unit list on
 * failure and raise this component's own event lists. ShowAd() plays a loaded video, marks a
 * running load to pop up on arrival, or starts a new load once enough time has passed. Handlers
 * are attached on enable and have to outlast a disable while a video is being watched, so
 * detaching is shared between OnDisable(), EndWatching() and OnDestroy().
 */
#include "game/services/ads/GenericRewardedAds.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "game/services/ads/AdsConfiguration.h"
#include "game/services/ads/AdsService.h"
#include "game/services/analytics/VFTAnalytics.h"

namespace {

bool mobileAdsInitialized = false;
const engine::StaticState::Registrar resetInitialized([] { mobileAdsInitialized = false; });

}  // namespace

void GenericRewardedAds::InitMobileAds() {
    // Without a current world the flag stays false, so a later call tries again.
    if (mobileAdsInitialized || !engine::World::HasCurrent()) return;
    engine::World& world = engine::World::Current();
    AdsService::Of(world).Initialize(AdsConfiguration::AppId(world));
    mobileAdsInitialized = true;
}

std::int64_t GenericRewardedAds::NowMillis() const {
    return static_cast<std::int64_t>(std::floor(GetWorld().GetTime().RealTime() * SECONDS_IN_MILLIS));
}

void GenericRewardedAds::SetIsLoading(bool value) {
    // The time is stamped when the old value was true, so it marks the end of a load; going from
    // false to true leaves it alone.
    if (_isLoading) lastMillisWasTrue = NowMillis();
    _isLoading = value;
}

void GenericRewardedAds::SetVideoIsShowed(bool value) {
    if (_videoIsShowed) lastMillisWasTrue = NowMillis();
    _videoIsShowed = value;
}

void GenericRewardedAds::OnStart() {
    SetVideoIsShowed(false);
    InitMobileAds();
    if (!rewardBasedVideo) rewardBasedVideo = &AdsService::Of(GetWorld()).RewardedVideo();
}

void GenericRewardedAds::OnEnable() {
    // The pointer is fetched here or in OnStart(), whichever runs first, as Attach() does nothing
    // without it.
    if (!rewardBasedVideo) {
        InitMobileAds();
        rewardBasedVideo = &AdsService::Of(GetWorld()).RewardedVideo();
    }
    Attach();
    if (firstEnable) {
        // Quiet mode comes before the request, so that the preloaded video waits for ShowAd().
        ForceShow(false);
        RequestRewardedVideo();
        firstEnable = false;
    }
}

void GenericRewardedAds::OnDisable() {
    // A video on screen keeps its handlers until it closes: its reward must not be lost.
    if (!_videoIsShowed && !watching_) Detach();
}

void GenericRewardedAds::OnDestroy() { Detach(); }

void GenericRewardedAds::Attach() {
    if (attached_ || !rewardBasedVideo) return;
    // Set before AttachLoaded(), which returns early while this is false.
    attached_ = true;
    AdRewardedVideo& video = *rewardBasedVideo;
    tokens_ = {
        video.onFailedToLoad.Add([this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); }),
        video.onOpening.Add([this] { HandleRewardBasedVideoOpened(); }),
        video.onStarted.Add([this] { HandleRewardBasedVideoStarted(); }),
        video.onRewarded.Add([this] { HandleRewardBasedVideoRewarded(); }),
        video.onClosed.Add([this] { HandleRewardBasedVideoClosed(); }),
        video.onLeftApplication.Add([this] { HandleRewardBasedVideoLeftApplication(); }),
    };
    AttachLoaded();
}

void GenericRewardedAds::AttachLoaded() {
    if (!attached_) return;
    AdRewardedVideo& video = *rewardBasedVideo;
    // One loaded handler is registered at a time; without this removal a change of mode would
    // leave both, and a video could pop up uninvited.
    if (loadedToken_) video.onLoaded.Remove(loadedToken_);
    loadedToken_ = forceShow_ ? video.onLoaded.Add([this] { HandleRewardBasedVideoLoadedForceShow(); })
                              : video.onLoaded.Add([this] { HandleRewardBasedVideoLoaded(); });
}

void GenericRewardedAds::Detach() {
    if (!attached_ || !rewardBasedVideo) return;
    attached_ = false;
    AdRewardedVideo& video = *rewardBasedVideo;
    // Tokens are unique to their list, so removing each from every list is safe and simple.
    for (const engine::ListenerToken token : tokens_) {
        video.onFailedToLoad.Remove(token);
        video.onOpening.Remove(token);
        video.onStarted.Remove(token);
        video.onRewarded.Remove(token);
        video.onClosed.Remove(token);
        video.onLeftApplication.Remove(token);
    }
    tokens_.clear();
    if (loadedToken_) video.onLoaded.Remove(loadedToken_);
    loadedToken_ = 0;
}

void GenericRewardedAds::ForceShow(bool forceShow) {
    // While detached this only records the mode, and the next Attach() picks the matching handler.
    forceShow_ = forceShow;
    AttachLoaded();
}

void GenericRewardedAds::RequestRewardedVideo(bool forceShow) {
    ForceShow(forceShow);
    RequestRewardedVideo();
}

void GenericRewardedAds::RequestRewardedVideo() {
    SetIsLoading(true);
    std::string unitId;
    if (testing) {
        unitId = _testAdUnitID;
    } else if (_adIndex >= static_cast<int>(_androidAdUnitIds.size())) {
        // The list is used up: the index goes back to the start and this call loads nothing.
        SetAdIndex(0);
    } else {
        unitId = _androidAdUnitIds[static_cast<std::size_t>(_adIndex)];
        // Advanced before the result is known, so a failure goes on with the next unit. With two
        // units, the requests load 0 and then 1 and leave the index at 2, where
        // CanShowMoreAdsByIndex() ends the pass.
        SetAdIndex(_adIndex + 1);
    }
    if (!unitId.empty() && rewardBasedVideo) rewardBasedVideo->Load(unitId);
    else SetIsLoading(false);
}

void GenericRewardedAds::HandleRewardBasedVideoLoaded() {
    SetIsLoading(false);
    SetAdIndex(0);
    onLoad.Invoke();
}

void GenericRewardedAds::HandleRewardBasedVideoLoadedForceShow() {
    // Showing comes first, so listeners get onShowCalled before onLoad.
    ShowAd();
    HandleRewardBasedVideoLoaded();
}

void GenericRewardedAds::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    // The test unit is tried once per pass: retrying it at once would never end.
    if (!testing && CanShowMoreAdsByIndex()) {
        RequestRewardedVideo();
        return;
    }
    SetIsLoading(false);
    SetAdIndex(0);
    lastError = message;
    onFaliedToLoad.Invoke();
}

bool GenericRewardedAds::CanShowMoreAdsByIndex() const {
    return !_androidAdUnitIds.empty() && _adIndex < static_cast<int>(_androidAdUnitIds.size());
}

bool GenericRewardedAds::SecondsBetweenIsLoadingVideoIsShowed() const {
    // The division drops the fraction and the comparison is strict: with timeBetweenRequest = 1, a
    // gap of 1999 ms gives 1 > 1, false, and 2000 ms gives 2 > 1, true.
    return (NowMillis() - lastMillisWasTrue) / SECONDS_IN_MILLIS > timeBetweenRequest;
}

void GenericRewardedAds::ShowAd() {
    onShowCalled.Invoke();
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        if (_videoIsShowed || watching_) return;
        // Set before Show() because the opening event may come later; until then this flag is what
        // makes OnDisable() keep the handlers.
        watching_ = true;
        rewarded_ = false;
        rewardBasedVideo->Show();
        if (VFTAnalytics* analytics = VFTAnalytics::Instance()) analytics->EventSeeAd();
        return;
    }
    if (_isLoading) {
        if (_videoIsShowed) return;
        onShowLoading.Invoke();
        // The running load is kept and only its loaded handler changes, so the video pops up on
        // arrival.
        ForceShow(true);
        return;
    }
    if (_videoIsShowed) return;
    if (SecondsBetweenIsLoadingVideoIsShowed()) {
        onShowNoLoadedCalled.Invoke();
        ForceShow(true);
        RequestRewardedVideo();
    }
}

void GenericRewardedAds::CancelLoadingByUser() {
    engine::Log::Info("CancelLoadingByUser", "ads");
    ForceShow(false);
    // A load still under way keeps its loading flag and index, so its result is handled as usual,
    // only without popping up.
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) ResetVariables();
}

void GenericRewardedAds::ResetVariables() {
    SetAdIndex(0);
    SetIsLoading(false);
    SetVideoIsShowed(false);
}

void GenericRewardedAds::HandleRewardBasedVideoOpened() { SetVideoIsShowed(true); }

void GenericRewardedAds::HandleRewardBasedVideoStarted() { SetVideoIsShowed(true); }

void GenericRewardedAds::HandleRewardBasedVideoRewarded() {
    SetVideoIsShowed(false);
    if (!watching_ || rewarded_) return;  // one reward per video this component showed
    // Set before the listeners run, so a repeated event raised from inside them pays nothing.
    rewarded_ = true;
    onRewardBasedVideoRewarded.Invoke();
}

void GenericRewardedAds::HandleRewardBasedVideoClosed() { EndWatching(); }

void GenericRewardedAds::HandleRewardBasedVideoLeftApplication() { EndWatching(); }

void GenericRewardedAds::EndWatching() {
    SetVideoIsShowed(false);
    watching_ = false;
    // Finishes the detaching that OnDisable() put off while the video was being watched.
    if (!IsActiveAndEnabled()) Detach();
}
