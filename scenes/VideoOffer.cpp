#include "scenes/VideoOffer.h"

#include <string>

#include "game/localisation/ORBTranslation.h"
#include "game/services/ads/AdsConfiguration.h"
#include "game/services/ads/ShowLogInfoAd.h"
#include "game/services/remote/VFQABTestShowAdsActive.h"

namespace scenes {

namespace {
constexpr const char* NOT_AVAILABLE = "AD_NOT_AVAILABLE";
}  // namespace

GenericRewardedAds& VideoOffer::Add(const ui::ButtonParts& button, std::function<void()> onReward, bool noMoreLives) {
    engine::SceneObject& host = button.button.Owner();
    engine::World& world = host.GetWorld();
    auto& ads = host.AddComponent<GenericRewardedAds>();
    ads._androidAdUnitIds = AdsConfiguration::RewardedUnits(world);
    ads._testAdUnitID = AdsConfiguration::RewardedTestUnit(world);
    auto& info = host.AddComponent<ShowLogInfoAd>();
    info.rewardedAds = &ads;

    // The label tells a player who asked that the video is on its way.
    const engine::Handle<engine::Text> label(&button.label);
    const std::string offer = button.label.GetText();
    const auto waiting = [label, info = engine::Handle<ShowLogInfoAd>(&info)] {
        if (label) label->SetText(ORBTranslation::Instance().Translate(ShowLogInfoAd::LOADING_ADS).value_or("…"));
        if (info) info->ShowAdInfoLoading();
    };
    const auto done = [label, translated = engine::Handle<ORBUITranslatedText>(button.translated), offer,
                       info = engine::Handle<ShowLogInfoAd>(&info)] {
        if (translated) translated->Translate();
        else if (label) label->SetText(offer);
        if (info) info->DismissPopUpInfo();
    };
    const auto failed = [done, label] {
        done();
        if (label) label->SetText(ORBTranslation::Instance().Translate(NOT_AVAILABLE).value_or(NOT_AVAILABLE));
    };
    // Worded again each time the offer shows, so a failure's words do not stay.
    if (button.translated) button.translated->timesToTranslateOnActivate = -1;
    ads.onShowLoading.Add(waiting);
    ads.onShowNoLoadedCalled.Add(waiting);
    ads.onLoad.Add(done);
    ads.onFaliedToLoad.Add(failed);
    ads.onRewardBasedVideoRewarded.Add(std::move(onReward));
    button.button.OnClick().Add([ads = engine::Handle<GenericRewardedAds>(&ads)] {
        if (ads) ads->ShowAd();
    });

    // The gate sits beside the button, so a hidden button comes back when ads are switched on.
    auto& gate = host.Parent()->AddChild(host.Name() + "Gate").AddComponent<VFQABTestShowAdsActive>();
    gate.SetIsNoMoreLives(noMoreLives);
    gate.SetObjectToShow(&host);
    return ads;
}

}  // namespace scenes
