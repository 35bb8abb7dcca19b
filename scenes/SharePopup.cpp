#include "scenes/SharePopup.h"

#include "engine/ui/Button.h"
#include "game/share/SharePhoto.h"
#include "game/share/SharePhotoTranslated.h"
#include "scenes/GameServices.h"
#include "scenes/UiFactory.h"

namespace scenes {

namespace {

namespace pal = palette;
constexpr float Gap = 16.0f;
/// Over every popup: the watermark must be on top of whatever the picture shows.
constexpr int OverlayOrder = pal::PopupOrder + 50;

/// The overlay with its watermark and flash, one per scene, made by the first share popup.
engine::SceneObject& Overlay(engine::Scene& scene) {
    for (const auto& root : scene.Roots()) {
        if (root->Name() == "ShareOverlay") return *root;
    }
    auto& overlay = ui::Canvas(scene, "ShareOverlay", OverlayOrder);
    auto& watermark = ui::Layer(overlay, "Watermark");
    ui::Panel(watermark, "Strip", {0, 1136, pal::ScreenWidth, 144}, pal::Hex(0x0D0B1A), 0);
    ui::Icon(watermark, "Logo", {40, 1148, 120, 120}, "🎬", 72);
    ui::TranslatedLabel(watermark, "Name", {170, 1156, 520, 60}, "Vantor Flick", pal::TitleSize, pal::Text,
                        ui::Align::MiddleLeft, true);
    ui::TranslatedLabel(watermark, "Tagline", {170, 1214, 520, 44}, "Adivina adivinanza", pal::SmallSize, pal::Accent,
                        ui::Align::MiddleLeft);
    watermark.SetActive(false);
    auto& flash = ui::Layer(overlay, "Flash");
    auto& white = flash.AddComponent<engine::Image>();
    white.SetColor(engine::Color{1, 1, 1, 0.75f});
    white.SetRaycastTarget(false);
    flash.SetActive(false);
    return overlay;
}

}  // namespace

float SharePopup::Height() { return pal::ButtonHeight + Gap; }

float SharePopup::Add(engine::Scene& scene, engine::SceneObject& popup, engine::SceneObject& card, float x, float y,
                      float width) {
    auto& overlay = Overlay(scene);
    auto& share = overlay.AddChild(popup.Name() + "Share").AddComponent<SharePhoto>();
    // The card and its dim hide for the picture, the popup itself stays open: the level waits
    // for it, and closes it once the picture is shared.
    for (const char* part : {"Dim", "Card"}) {
        if (engine::SceneObject* object = popup.FindChild(part)) share._objectsHideInScreenshot.emplace_back(object);
    }
    share._objectsToShowInScreenshot = {overlay.FindChild("Watermark")};
    share._objectsToShowAfterScreenshot = {overlay.FindChild("Flash")};
    share._objectsToDismissAfterScreenshot = {&popup};
    auto& texts = share.Owner().AddComponent<SharePhotoTranslated>();
    texts._sharePhoto = &share;
    texts._subjectKey = "SHARE_SUBJECT";
    texts._messageKey = "SHARE_MESSAGE";
    texts._chooserTextKey = "SHARE_CHOOSER";

    auto button = ui::TranslatedButton(card, "Share", {x, y, width, pal::ButtonHeight}, "SHARE_BUTTON");
    ui::AddLeadingIcon(button, "📤", 40);
    button.button.OnClick().Add([share = engine::Handle<SharePhoto>(&share), &world = popup.GetWorld()] {
        if (share) share->SharePhotoHiddingObjects();
        GameServices::Trigger(world, &VFQGoogleGameServicesFinder::Popular);
    });
    return y + Height();
}

}  // namespace scenes
