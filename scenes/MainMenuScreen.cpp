#include "scenes/MainMenuScreen.h"

#include "game/services/ads/AdsConfiguration.h"
#include "game/services/ads/GenericSmartBanner.h"
#include "game/services/ads/ShowAdmobBannerByFirebase.h"
#include "game/services/remote/VFQABTestShowAdsActive.h"

#include <limits>

#include "scenes/GameSounds.h"
#include "scenes/BackKey.h"
#include "scenes/ChallengeScreens.h"
#include "scenes/ContentBundles.h"
#include "scenes/LevelReachedLabel.h"
#include "scenes/ModeStart.h"
#include "scenes/OfferScreens.h"
#include "scenes/Navigation.h"
#include "scenes/RewardScreens.h"
#include "scenes/SoundSwitch.h"
#include "scenes/UiFactory.h"

namespace scenes {

namespace {

namespace pal = palette;
using engine::Rect;

/// A rounded counter with its item's icon and stored quantity, refreshed on every change.
void Counter(engine::SceneObject& parent, const std::string& name, Rect at, ORBPackageable& item,
             ORBStoreManager& store) {
    auto& pill = ui::Panel(parent, name, at, pal::Panel, at.height * 0.5f).Owner();
    ui::Icon(pill, "Icon", {16, 0, at.height - 16, at.height}, GameInventory::ItemEmoji(item), 40);
    auto& count = ui::Label(pill, "Count", {at.height, 0, at.width - at.height - 24, at.height}, "", pal::HeadingSize,
                            pal::Accent, ui::Align::MiddleLeft, true);
    ui::ShowQuantity(count, item, &store);
}

/// A button that starts `mode` when the player has a life left, and otherwise says there are none.
void ModeButton(engine::SceneObject& parent, const std::string& name, Rect at, const char* key, const char* icon,
                GameMode mode, bool primary, const MainSystems& systems) {
    auto parts = ui::TranslatedButton(parent, name, at, key, primary ? pal::Accent : pal::Panel,
                                      primary ? pal::OnAccent : pal::Text);
    if (primary) parts.label.SetFontSize(pal::TitleSize);
    if (*icon) ui::AddLeadingIcon(parts, icon, 44);

    ModeStart::Wire(parts.button, mode, systems.gameManager, systems.inventory.Lives());
}

/// A tile that opens a popup of another scene: its icon above its name, so three share a row.
ActivateSceneAndObjectByTime& PopupButton(engine::SceneObject& parent, const std::string& name, Rect at,
                                          const char* key, const char* icon, ObjectsNames popup) {
    auto parts = ui::TranslatedButton(parent, name, at, key, pal::Panel, pal::Text);
    parts.label.SetFontSize(pal::SmallSize);
    auto* label = parts.label.GetRectTransform();
    label->SetAnchoredPosition({at.width * 0.5f, at.height * 0.74f});
    label->SetSizeDelta({at.width - 16.0f, at.height * 0.4f});
    ui::Icon(parts.button.Owner(), "Icon", {0, 6, at.width, at.height * 0.5f}, icon, 36);
    return OpenOnClick(parts.button, popup);
}

/// The house banner under the last row, from the remote banner level on and only while ads are on.
void AddBanner(engine::SceneObject& menu) {
    engine::World& world = menu.GetWorld();
    auto& gate = menu.AddChild("BannerGate").AddComponent<VFQABTestShowAdsActive>();
    auto& holder = menu.AddChild("Banner");
    auto& banner = holder.AddComponent<GenericSmartBanner>();
    banner.appIDAndroid = AdsConfiguration::AppId(world);
    banner.adUnitIdAndroid = AdsConfiguration::BannerUnit(world);
    holder.AddComponent<ShowAdmobBannerByFirebase>().banner = &banner;
    gate.SetObjectToShow(&holder);
}

}  // namespace

engine::SceneObject& MainMenuScreen::Build(engine::Scene& scene, const MainSystems& systems) {
    auto& menu = ui::Canvas(scene, "UI_MainMenu", pal::ScreenOrder);
    ui::Backdrop(menu);

    Counter(menu, "Coins", {28, 36, 230, 88}, systems.inventory.Coins(), systems.store);
    constexpr Rect LivesAt{462, 36, 230, 88};
    Counter(menu, "Lives", LivesAt, systems.inventory.Lives(), systems.store);
    SoundSwitchButton(menu, "SoundSwitch", {ui::CentredX(96), 32, 96, 96});

    ui::Icon(menu, "Logo", {0, 176, 720, 200}, "🎬", 150);
    ui::TranslatedLabel(menu, "Title", {0, 384, 720, 96}, "Vantor Flick", 68, pal::Text, ui::Align::MiddleCenter, true);
    ui::TranslatedLabel(menu, "Subtitle", {0, 478, 720, 52}, "Adivina adivinanza", pal::BodySize, pal::Muted);
    auto& reached = ui::Panel(menu, "LevelReached", {ui::CentredX(300), 556, 300, 68}, pal::PanelRaised, 34);
    auto& reachedText = ui::Label(reached.Owner(), "Text", {0, 0, 300, 68}, "", pal::HeadingSize, pal::Accent,
                                  ui::Align::MiddleCenter, true);
    reached.Owner().AddComponent<LevelReachedLabel>().label = &reachedText;

    ContentBundles::AddDownloadBar(menu, {110, 628, 500, 42});

    ModeButton(menu, "PlayButton", {110, 676, 500, 124}, "PLAY", "", GameMode::NormalMode, true, systems);
    ModeButton(menu, "EndlessButton", {110, 828, 500, 100}, "ENDLESS", "♾️", GameMode::InfiniteMode, false,
               systems);
    ModeButton(menu, "ChildButton", {110, 948, 500, 100}, "CHILD_MODE", "🧸", GameMode::ChildMode, false, systems);

    RewardScreens::AddMenuEntries(menu, LivesAt, systems);
    ChallengeScreens::AddMenuEntry(menu, {516, 170, 196, 220}, systems);
    OfferScreens::AddMenuEntry(menu, {0, 380, 130, 166}, systems);

    PopupButton(menu, "StoreButton", {110, 1088, 160, 124}, "STORE", "🛒", ObjectsNames::UI_Store);
    PopupButton(menu, "SettingsButton", {280, 1088, 160, 124}, "SETTINGS", "⚙️", ObjectsNames::UI_Settings);
    auto& quit = PopupButton(menu, "QuitButton", {450, 1088, 160, 124}, "QUIT", "🚪", ObjectsNames::UI_QuitAreYouSure);
    // On the menu the back key asks whether to quit, as the quit button does.
    BackKey::Add(menu, [quit = engine::Handle<ActivateSceneAndObjectByTime>(&quit)] {
        if (quit) quit->ActivateObjects(true);
    });
    // Beside the menu rather than on it, so it plays on under every screen of the scene.
    sounds::Music(scene.CreateObject("Music"));
    AddBanner(menu);
    return menu;
}

}  // namespace scenes
