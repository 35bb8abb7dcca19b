#include "scenes/VideoOffer.h"

#include <memory>
#include <string>

#include "game/localisation/ORBTranslation.h"
#include "game/services/ads/AdsConfiguration.h"
#include "game/services/ads/ShowLogInfoAd.h"
#include "game/services/remote/VFQABTestShowAdsActive.h"

namespace scenes {

namespace {
constexpr const char* NOT_AVAILABLE = "AD_NOT_AVAILABLE";
}  // namespace

GenericRewardedAds& VideoOffer::Attach(const ui::ButtonParts& button, std::function<void()> onReward) {
    engine::SceneObject& host = button.button.Owner();
    engine::World& world = host.GetWorld();
    auto& ads = host.AddComponent<GenericRewardedAds>();
    ads._androidAdUnitIds = AdsConfiguration::RewardedUnits(world);
    ads._testAdUnitID = AdsConfiguration::RewardedTestUnit(world);
    auto& info = host.AddComponent<ShowLogInfoAd>();
    info.rewardedAds = &ads;

    // The label tells a player who asked that the video is on its way, and then says the offer again.
    const engine::Handle<engine::Text> label(&button.label);
    const engine::Handle<ORBUITranslatedText> translated(button.translated);
    auto offer = std::make_shared<std::string>();
    const auto waiting = [label, offer, info = engine::Handle<ShowLogInfoAd>(&info)] {
        if (label) {
            *offer = label->GetText();
            label->SetText(ORBTranslation::Instance().Translate(ShowLogInfoAd::LOADING_ADS).value_or("…"));
        }
        if (info) info->ShowAdInfoLoading();
    };
    const auto done = [label, translated, offer, info = engine::Handle<ShowLogInfoAd>(&info)] {
        if (translated) translated->Translate();
        else if (label && !offer->empty()) label->SetText(*offer);
        if (info) info->DismissPopUpInfo();
    };
    const auto failed = [done, label] {
        done();
        if (label) label->SetText(ORBTranslation::Instance().Translate(NOT_AVAILABLE).value_or(NOT_AVAILABLE));
    };
    // Worded again each time the offer shows, so a failure's words do not stay.
    if (translated) translated->timesToTranslateOnActivate = -1;
    ads.onShowLoading.Add(waiting);
    ads.onShowNoLoadedCalled.Add(waiting);
    ads.onLoad.Add(done);
    ads.onFaliedToLoad.Add(failed);
    ads.onRewardBasedVideoRewarded.Add(std::move(onReward));
    return ads;
}

GenericRewardedAds& VideoOffer::Add(const ui::ButtonParts& button, std::function<void()> onReward, Gate gate) {
    auto& ads = Attach(button, std::move(onReward));
    button.button.OnClick().Add([ads = engine::Handle<GenericRewardedAds>(&ads)] {
        if (ads) ads->ShowAd();
    });
    if (gate == Gate::None) return ads;
    // The gate sits beside the button, so a hidden button comes back when ads are switched on.
    engine::SceneObject& host = button.button.Owner();
    auto& show = host.Parent()->AddChild(host.Name() + "Gate").AddComponent<VFQABTestShowAdsActive>();
    show.SetIsNoMoreLives(gate == Gate::NoMoreLives);
    show.SetObjectToShow(&host);
    return ads;
}

}  // namespace scenes
