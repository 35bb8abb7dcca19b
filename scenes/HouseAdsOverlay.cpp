/*
 * Builds the house ad objects once, hidden and with mostly empty texts, and then fills them every
 * frame from what the HouseAdsBackend reports. The overlay keeps no ad state of its own: OnUpdate
 * reads which screen is up, which promotion it shows and how much time is left, and switches the
 * banner, the full screen and its parts to match. The close button goes the other way and tells
 * the backend to close, which shows here at a later update.
 */
#include "scenes/HouseAdsOverlay.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/util/NumberText.h"
#include "game/localisation/ORBTranslation.h"
#include "game/rewards/VFQFillWithRandomValueText.h"
#include "game/services/ads/AdsService.h"
#include "game/services/ads/HouseAdsBackend.h"
#include "scenes/BackKey.h"
#include "scenes/Palette.h"
#include "scenes/UiFactory.h"

namespace scenes {

namespace {

namespace pal = palette;

struct Promotion {
    const char* emoji;
    const char* key;
};

/// What the house ads promote: the game's own modes and challenges.
constexpr std::array<Promotion, HouseAdsBackend::PROMOTIONS> Promotions{{
    {"♾️", "AD_PROMO_ENDLESS"},
    {"🏆", "AD_PROMO_CHALLENGES"},
    {"🧸", "AD_PROMO_KIDS"},
    {"🎡", "AD_PROMO_ROULETTE"},
}};

constexpr float BarWidth = 560.0f;

// A key without a translation is shown as it stands.
std::string Translated(const std::string& key) { return ORBTranslation::Instance().Translate(key).value_or(key); }

std::string WithNumber(const char* key, int number) {
    return VFQFillWithRandomValueText::FillPlaceholder(Translated(key), engine::DecimalText(static_cast<double>(number)));
}

// OnUpdate calls this every frame, so the text is set only when it differs; a null label is
// skipped. SetActive below works the same way.
void SetText(engine::Text* label, const std::string& text) {
    if (label && label->GetText() != text) label->SetText(text);
}

void SetActive(engine::SceneObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

// The remainder keeps the index inside the table whatever the backend counts up to: with four
// promotions, index 5 gives entry 1.
const Promotion& PromotionAt(int index) {
    return Promotions[static_cast<std::size_t>(index) % Promotions.size()];
}

}  // namespace

HouseAdsOverlay& HouseAdsOverlay::Build(engine::Scene& scene) {
    auto& root = ui::Canvas(scene, Name, Order);
    // The component sits on the root and not on the strip or the screen, because those two are
    // switched off and OnUpdate has to keep running to switch them on again.
    auto& overlay = root.AddComponent<HouseAdsOverlay>();

    // The banner strip.
    auto& strip = root.AddChild("Banner");
    ui::Place(strip, {0, pal::ScreenHeight - BannerHeight, pal::ScreenWidth, BannerHeight});
    ui::Panel(strip, "Background", {0, 0, pal::ScreenWidth, BannerHeight}, pal::PanelRaised, 0, true);
    ui::Panel(strip, "Edge", {0, 0, pal::ScreenWidth, 4}, pal::Accent, 0);
    overlay.bannerIcon = &ui::Icon(strip, "Icon", {12, 6, 52, 52}, PromotionAt(0).emoji, 38);
    overlay.bannerText = &ui::Label(strip, "Text", {76, 4, 510, 56}, "", pal::SmallSize, pal::Text,
                                    ui::Align::MiddleLeft, true);
    ui::TranslatedLabel(strip, "Tag", {590, 12, 124, 40}, "AD_TITLE", 18, pal::Muted);
    strip.SetActive(false);
    overlay.banner = &strip;

    // The full-screen ad and the rewarded video.
    auto& full = ui::Layer(root, "Screen");
    ui::Panel(full, "Background", {0, 0, pal::ScreenWidth, pal::ScreenHeight}, pal::BackdropBottom, 0, true);
    ui::Panel(full, "Card", {40, 220, pal::ScreenWidth - 80, 640}, pal::Panel, pal::CardRadius);
    ui::TranslatedLabel(full, "Tag", {40, 120, pal::ScreenWidth - 80, 60}, "AD_TITLE", pal::BodySize, pal::Muted);
    overlay.screenIcon = &ui::Icon(full, "Icon", {60, 280, pal::ScreenWidth - 120, 260}, PromotionAt(0).emoji, 200);
    overlay.screenTitle = &ui::Label(full, "Title", {80, 580, pal::ScreenWidth - 160, 220}, "", pal::HeadingSize,
                                     pal::Text, ui::Align::MiddleCenter, true);
    overlay.countdown = &ui::Label(full, "Countdown", {40, 900, pal::ScreenWidth - 80, 60}, "", pal::BodySize,
                                   pal::Muted);
    auto& bar = full.AddChild("Progress");
    ui::Place(bar, {0, 0, pal::ScreenWidth, pal::ScreenHeight});
    const float barX = (pal::ScreenWidth - BarWidth) * 0.5f;
    ui::Panel(bar, "Track", {barX, 980, BarWidth, 24}, pal::PanelRaised, 12);
    // Starts with no width; OnUpdate widens it along the track as the video plays.
    engine::RectTransform* fill = ui::Panel(bar, "Bar", {barX, 980, 0, 24}, pal::Accent, 12).GetRectTransform();
    fill->SetPivot({0.0f, 0.5f});  // grows to the right
    // With the pivot at the left edge's middle, this point is the track's left end at half its
    // height: 980 + 24 / 2 = 992.
    fill->SetAnchoredPosition({barX, 992});
    overlay.progressBar = fill;
    overlay.progress = &bar;
    auto close = ui::TranslatedButton(full, "Close", {60, 1060, pal::ScreenWidth - 120, pal::ButtonHeight}, "CLOSE",
                                      pal::PanelRaised, pal::Text);
    // The backend is looked up at the tap instead of captured, and the tap does nothing when there
    // is no current world or another kind of ads backend is in use.
    close.button.OnClick().Add([] {
        if (!engine::World::HasCurrent()) return;
        if (auto* house = dynamic_cast<HouseAdsBackend*>(&AdsService::Of(engine::World::Current()))) house->Close();
    });
    // OnUpdate writes this label, which changes between closing and skipping, so the button's own
    // translation on activation is set to zero times.
    if (close.translated) close.translated->timesToTranslateOnActivate = 0;
    overlay.closeButton = &close.button.Owner();
    overlay.closeLabel = &close.label;
    BackKey::Taps(full, close.button);
    full.SetActive(false);
    overlay.screen = &full;
    return overlay;
}

void HouseAdsOverlay::OnUpdate() {
    // Null when the ads service is not the house backend; both parts of the overlay are then
    // hidden.
    auto* house = dynamic_cast<HouseAdsBackend*>(&AdsService::Of(GetWorld()));
    const auto covering = house ? house->OnScreen() : HouseAdsBackend::Screen::None;
    // The strip gives way while a full-screen ad or video is up.
    const bool bannerShown = house && house->BannerOnScreen() && covering == HouseAdsBackend::Screen::None;
    SetActive(banner.Get(), bannerShown);
    if (bannerShown) {
        const Promotion& promotion = PromotionAt(house->BannerPromotion());
        SetText(bannerIcon.Get(), promotion.emoji);
        SetText(bannerText.Get(), Translated(promotion.key));
    }
    SetActive(screen.Get(), covering != HouseAdsBackend::Screen::None);
    // Past this point house is not null, since a screen other than None can only have come from
    // it.
    if (covering == HouseAdsBackend::Screen::None) return;

    const Promotion& promotion = PromotionAt(house->ScreenPromotion());
    SetText(screenIcon.Get(), promotion.emoji);
    SetText(screenTitle.Get(), Translated(promotion.key));
    const bool video = covering == HouseAdsBackend::Screen::Video;
    SetActive(progress.Get(), video);
    if (video) {
        SetText(countdown.Get(), house->VideoRewarded() ? Translated("AD_REWARD")
                                                        : WithNumber("AD_VIDEO_LEFT", house->VideoSecondsLeft()));
        if (progressBar) {
            auto size = progressBar->SizeDelta();
            // A quarter of the way through, 0.25 * 560 makes the bar 140 wide.
            size.x = static_cast<float>(house->VideoProgress()) * BarWidth;
            progressBar->SetSizeDelta(size);
        }
        // A video can be left at any time, but until the reward is earned the button says that
        // this skips it.
        SetText(closeLabel.Get(), Translated(house->VideoRewarded() ? "CLOSE" : "AD_VIDEO_SKIP"));
        SetActive(closeButton.Get(), true);
    } else {
        // Rounded up, so 2.3 seconds left reads 3 and the countdown does not show 0 while time
        // remains.
        const int left = static_cast<int>(std::ceil(house->SecondsUntilClose()));
        SetText(countdown.Get(), house->CanClose() ? std::string() : Translated("AD_CLOSE_IN") + " " + engine::DecimalText(static_cast<double>(left)));
        SetText(closeLabel.Get(), Translated("CLOSE"));
        SetActive(closeButton.Get(), house->CanClose());
    }
}

}  // namespace scenes
