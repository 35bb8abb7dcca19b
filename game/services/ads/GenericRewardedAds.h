#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

class AdRewardedVideo;

/// Preloads a rewarded video, shows it when the player asks, falls back through its unit IDs when
/// a load fails and reports the outcome through its event lists; what the reward is belongs to
/// whoever listens to onRewardBasedVideoRewarded. A video that is watched is rewarded exactly
/// once, also when this component goes inactive while it plays.
class GenericRewardedAds : public engine::Component {
public:
    static constexpr std::int64_t SECONDS_IN_MILLIS = 1000;

    /// Requests the test unit instead of the real ones.
    bool testing = false;
    std::vector<std::string> _androidAdUnitIds;
    std::string _testAdUnitID;
    std::vector<std::string> _iPhoneAdUnitIds;

    engine::EventList<> onShowCalled;
    engine::EventList<> onShowLoading;
    engine::EventList<> onShowNoLoadedCalled;
    engine::EventList<> onRewardBasedVideoRewarded;
    engine::EventList<> onFaliedToLoad;
    engine::EventList<> onLoad;

    std::string lastError = "TEST1";
    /// Minimum whole seconds between the end of a load or video and a new request.
    std::int64_t timeBetweenRequest = 1;

    /// Initialises the ads service once per run.
    static void InitMobileAds();

    void ShowAd();
    void RequestRewardedVideo(bool forceShow);
    void RequestRewardedVideo();
    void ForceShow(bool forceShow);
    void CancelLoadingByUser();
    void ResetVariables();

    bool CanShowMoreAdsByIndex() const;
    bool SecondsBetweenIsLoadingVideoIsShowed() const;

    int AdIndex() const { return _adIndex; }
    bool VideoIsShowed() const { return _videoIsShowed; }
    bool IsLoading() const { return _isLoading; }
    /// Whether a loaded video pops up at once.
    bool ForcesShow() const { return forceShow_; }

    // Handlers of the service's events.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoLoadedForceShow();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetIsLoading(bool value);
    void SetVideoIsShowed(bool value);
    void SetAdIndex(int value) { _adIndex = value; }
    /// Milliseconds of the world's real time, which never goes back (a clock set back on the
    /// device must not hold videos back).
    std::int64_t NowMillis() const;
    void Attach();
    void Detach();
    void AttachLoaded();
    /// The video this component showed has gone from the screen.
    void EndWatching();

    int _adIndex = 0;
    AdRewardedVideo* rewardBasedVideo = nullptr;
    bool _videoIsShowed = false;
    bool _isLoading = false;
    std::int64_t lastMillisWasTrue = 0;
    bool firstEnable = true;
    bool forceShow_ = false;
    bool attached_ = false;
    /// The reward of the video on screen has been handed out.
    bool rewarded_ = false;
    /// This component showed the video that is (about to be) on screen.
    bool watching_ = false;
    std::vector<engine::ListenerToken> tokens_;
    engine::ListenerToken loadedToken_ = 0;
};
