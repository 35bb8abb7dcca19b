/*
 * Queues notices and shows them one by one on a strip above the popups. SaveNotices passes keys to
 * Show; a tap or the end of the countdown calls Dismiss, which moves on to the next key. An empty
 * showing_ marks the banner as idle, so keys must not be empty.
 */
#include "scenes/NoticeBanner.h"

#include "engine/core/World.h"
#include "game/localisation/ORBUITranslatedText.h"
#include "game/ui/SaveNotices.h"
#include "scenes/UiFactory.h"

namespace scenes {

namespace pal = palette;

/// Over every screen and popup.
constexpr int BannerOrder = pal::PopupOrder + 50;

NoticeBanner& NoticeBanner::Build(engine::Scene& scene) {
    auto& root = ui::Canvas(scene, ObjectName, BannerOrder);
    auto& banner = root.AddComponent<NoticeBanner>();
    auto& strip = ui::Panel(root, "Strip", {24, 20, pal::ScreenWidth - 48, 176}, pal::PanelRaised, 28, true);
    ui::Icon(strip.Owner(), "Icon", {12, 0, 90, 176}, "⚠️", 48);
    auto& label = ui::TranslatedLabel(strip.Owner(), "Text", {108, 16, pal::ScreenWidth - 48 - 132, 144}, "",
                                      pal::SmallSize, pal::Text, ui::Align::MiddleLeft);
    auto& dismiss = strip.Owner().AddComponent<engine::Button>();
    dismiss.OnClick().Add([self = engine::Handle<NoticeBanner>(&banner)] {
        if (self) self->Dismiss();
    });
    // Only the strip is hidden. The root stays active, so the banner's update and SaveNotices go
    // on working between notices.
    strip.Owner().SetActive(false);
    banner.strip = &strip.Owner();
    banner.text = &label;

    auto& notices = root.AddComponent<SaveNotices>();
    notices.onNotice.Add([self = engine::Handle<NoticeBanner>(&banner)](const std::string& key) {
        if (self) self->Show(key);
    });
    return banner;
}

void NoticeBanner::Show(std::string key) {
    waiting_.push_back(std::move(key));
    // A notice already on screen is left its full time; the new key waits behind it.
    if (showing_.empty()) ShowNext();
}

void NoticeBanner::Dismiss() {
    showing_.clear();
    ShowNext();
}

void NoticeBanner::ShowNext() {
    if (waiting_.empty()) {
        if (strip) strip->SetActive(false);
        return;
    }
    showing_ = std::move(waiting_.front());
    waiting_.pop_front();
    // Each notice gets the full time again, whatever was left when the one before was tapped away.
    secondsLeft_ = ShowSeconds;
    if (text) text->SetTranslationKey(showing_);
    if (strip) strip->SetActive(true);
}

void NoticeBanner::OnUpdate() {
    if (showing_.empty()) return;
    // Counted in real time, so the notice does not depend on the pace of the game's own clock.
    secondsLeft_ -= GetWorld().GetTime().RealDeltaTime();
    if (secondsLeft_ <= 0.0) Dismiss();
}

}  // namespace scenes
