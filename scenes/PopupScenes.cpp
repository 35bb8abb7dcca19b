#include "scenes/PopupScenes.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/QuitGameFlow.h"
#include "game/core/VFTGameManager.h"
#include "game/core/VFTGameManagerWaitUntilActionFinish.h"
#include "game/inventory/AddRandomPackageable.h"
#include "game/ui/Apply2DForcesOnActivate.h"
#include "game/ui/CallOnActivate.h"
#include "game/ui/CallOnActivateDelay.h"
#include "game/ui/InitUIFlow.h"
#include "game/ui/PopupCatalogue.h"
#include "game/ui/ResetProgress.h"
#include "scenes/BackKey.h"
#include "scenes/CoverScreensBelow.h"
#include "scenes/EndGamePanel.h"
#include "scenes/GameAnalytics.h"
#include "scenes/GameInventory.h"
#include "scenes/GameServices.h"
#include "scenes/GameSounds.h"
#include "scenes/ModeStart.h"
#include "scenes/Navigation.h"
#include "game/inventory/AddPackageableValue.h"
#include "scenes/NoMoreLivesPanel.h"
#include "scenes/RewardScreens.h"
#include "scenes/SettingsRows.h"
#include "scenes/RatePopup.h"
#include "scenes/SharePopup.h"
#include "scenes/TimerReminder.h"
#include "scenes/TutorialPage.h"
#include "scenes/UiFactory.h"
#include "scenes/VideoOffer.h"

namespace scenes {

namespace {

using engine::Rect;
namespace pal = palette;

/// What a popup shows besides its icon, title, text and closing button.
enum class Extra { None, Prize, NoMoreLives, Settings, Tutorial, Quit, ResetProgress, Credits, EndGame, Share, Rate };

/// How a dialog popup looks: its icon, its texts' keys and what it shows besides.
struct Look {
    const char* icon;
    const char* title;
    const char* text;  ///< may be empty
    const char* close;
    Extra extra = Extra::None;
    /// Shows the countdown to the next life.
    bool nextLife = false;
};

using Name = ObjectsNames;

const std::map<ObjectsNames, Look>& Looks() {
    static const std::map<ObjectsNames, Look> looks{
        {Name::UI_Screenshot, {"📸", "SHARE_TITLE", "SHARE_SUBJECT", "CLOSE", Extra::Share}},
        {Name::UI_PopUpForceDownload, {"⬇️", "UPDATE_TITLE", "UPDATE_TEXT", "OK"}},
        {Name::UI_NoMoreLives, {"💔", "NO_MORE_LIVES_TITLE", "NO_MORE_LIVES_TEXT", "BACK", Extra::NoMoreLives, true}},
        {Name::UI_PopUpWin, {"🏆", "WIN_TITLE", "WIN_TEXT", "CONTINUE"}},
        {Name::UI_PopUpShare, {"📣", "SHARE_TITLE", "SHARE_TEXT", "CONTINUE", Extra::Share}},
        {Name::UI_PopUpRate, {"🌟", "RATE_TITLE", "RATE_TEXT", "RATE_LATER", Extra::Rate}},
        {Name::UI_EndGame, {"🎉", "END_GAME_TITLE", "END_GAME_TEXT", "BACK", Extra::EndGame}},
        {Name::UI_Surprise, {"🎁", "PRIZE_TITLE", "PRIZE_TEXT", "PRIZE_OPEN", Extra::Prize}},
        {Name::UI_Help, {"💡", "HELP", "TUTO_TEXT_0", "CLOSE"}},
        {Name::UI_Test, {"🎬", "Vantor Flick", "CREDITS_TEXT", "CLOSE"}},
        {Name::UI_PopUpInfo, {"ℹ️", "CREDITS", "CREDITS_TEXT", "OK"}},
        {Name::UI_TutorialTemplate, {"🎓", "TUTO_TITLE_0", "TUTO_TEXT_0", "OK", Extra::Tutorial}},
        {Name::UI_Settings, {"⚙️", "SETTINGS", "", "CLOSE", Extra::Settings}},
        {Name::UI_QuitAreYouSure, {"🚪", "QUIT_TITLE", "QUIT_TEXT", "CANCEL", Extra::Quit}},
        {Name::UI_ResetProgressAreYouSure,
         {"🗑️", "RESET_PROGRESS_TITLE", "RESET_PROGRESS_CONFIRM", "CANCEL", Extra::ResetProgress}},
        {Name::UI_Credits, {"📜", "CREDITS", "CREDITS_TEXT", "CLOSE", Extra::Credits}},
    };
    return looks;
}

/// The builders of this run's popups, by popup.
std::map<ObjectsNames, PopupBuilder>& Builders() {
    static std::map<ObjectsNames, PopupBuilder> builders;
    return builders;
}
const engine::StaticState::Registrar g_reset([] { Builders().clear(); });

constexpr float CardWidth = 600.0f;
constexpr float CardPadding = 40.0f;
constexpr float InnerWidth = CardWidth - 2 * CardPadding;
constexpr float RowHeight = pal::ButtonHeight;
constexpr float RowGap = 16.0f;
// How far down the card each part of a dialog moves what follows it.
constexpr float IconStep = 130.0f;
constexpr float TitleStep = 76.0f;
constexpr float TextStep = 150.0f;
/// The countdown to the next life.
constexpr float NextLifeHeight = 56.0f;

GameInventory* FindInventory(engine::Scene& scene) {
    return scene.GetWorld().Scenes().FindComponent<GameInventory>(true);
}

VFTGameManager* FindGameManager(engine::Scene& scene) {
    return scene.GetWorld().Scenes().FindComponent<VFTGameManager>(true);
}

/// A tap on `button` hides `popup` (after what the button's earlier listeners do).
void HideOnClick(engine::Button& button, engine::SceneObject& popup) {
    button.OnClick().Add([popup = engine::Handle<engine::SceneObject>(&popup)] {
        if (popup) popup->SetActive(false);
    });
}

/// The popup's opening: the card pops in while the whole popup fades in.
void AddOpening(engine::SceneObject& popup) {
    auto& animator = popup.AddComponent<engine::Animator>();
    animator.SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
    animator.AddState("Open", pal::PopupOpenSeconds)
        .Animate(engine::AnimationTrack::Alpha(0.0f, 1.0f, engine::Easing::EaseOut))
        .Animate(engine::AnimationTrack::Scale({0.9f, 0.9f}, {1.0f, 1.0f}, engine::Easing::EaseOutBack, "Card"));
}

/// A prize drawn among coins, stars and glasses, credited when the button is tapped.
void AddPrize(engine::SceneObject& popup, engine::Button& button, GameInventory* inventory) {
    if (!inventory) return;
    auto& prize = popup.AddComponent<AddRandomPackageable>();
    prize.randomQuantity = {1, 3};
    for (ORBPackageable* item :
         {static_cast<ORBPackageable*>(&inventory->Coins()), &inventory->Stars(), &inventory->Glasses()}) {
        prize.packageables.emplace_back().packageable = item;
    }
    button.OnClick().Add([prize = engine::Handle<AddRandomPackageable>(&prize)] {
        if (prize) prize->AddRandomPackageableNow();
    });
    sounds::PlayOnClick(button, sounds::Prize);
}

/// Prize icons that burst out of the popup's icon each time it opens and fall away; once off the screen they are put
/// away, so a still popup costs nothing to draw.
void AddBurst(engine::SceneObject& popup, engine::Vector2 from) {
    constexpr float IconSize = 64.0f;
    constexpr float SecondsShown = 2.0f;
    auto& burst = ui::Layer(popup, "Burst");
    const char* const icons[] = {"🪙", "⭐", "🪙", "👓", "🪙", "⭐", "🪙"};
    std::vector<engine::Handle<engine::SceneObject>> pieces;
    for (std::size_t i = 0; i < std::size(icons); ++i) {
        auto& icon = ui::Icon(burst, "Prize" + std::to_string(i),
                              {from.x - IconSize * 0.5f, from.y - IconSize * 0.5f, IconSize, IconSize}, icons[i], 44);
        auto& piece = icon.Owner();
        auto* rect = icon.GetRectTransform();
        // In this order on each activation: back to the start, at rest, then thrown.
        auto& restart = piece.AddComponent<CallOnActivate>();
        auto& body = piece.AddComponent<engine::Rigidbody2D>();
        restart.callOnActivate.Add([rect = engine::Handle<engine::RectTransform>(rect),
                                    body = engine::Handle<engine::Rigidbody2D>(&body),
                                    start = rect->AnchoredPosition()] {
            if (rect) rect->SetAnchoredPosition(start);
            if (body) body->SetVelocity({});
        });
        auto& throwUp = piece.AddComponent<Apply2DForcesOnActivate>();
        throwUp.rigidBody2D = &body;
        throwUp.applyRandomForce = true;
        throwUp.randomForceMin = {-480.0f, -1500.0f};
        throwUp.randomForceMax = {480.0f, -900.0f};
        auto& putAway = piece.AddComponent<CallOnActivateDelay>();
        putAway.delay = SecondsShown;
        putAway.callOnActivate.Add([piece = engine::Handle<engine::SceneObject>(&piece)] {
            if (piece) piece->SetActive(false);
        });
        pieces.emplace_back(&piece);
    }
    burst.AddComponent<CallOnActivate>().callOnActivate.Add([pieces] {
        for (const auto& piece : pieces) {
            if (piece) piece->SetActive(true);
        }
    });
}

/// The button that does what a confirmation asks, above the one that lets it be.
engine::Button& AddConfirm(engine::SceneObject& card, float y, const char* key) {
    auto confirm =
        ui::TranslatedButton(card, "Confirm", {CardPadding, y, InnerWidth, RowHeight}, key, pal::Wrong, pal::Text);
    return confirm.button;
}

/// Quitting: the saved game is committed when the game ends, before its window closes.
void AddQuit(engine::SceneObject& popup, engine::Button& confirm) {
    auto& quit = popup.AddComponent<QuitGameFlow>();
    confirm.OnClick().Add([quit = engine::Handle<QuitGameFlow>(&quit)] {
        if (quit) quit->QuickGame();
    });
}

/// Resetting: the progress goes, the settings stay; the player lands on the menu at level 1.
void AddResetProgress(engine::SceneObject& popup, engine::Button& confirm) {
    auto& reset = popup.AddComponent<ResetProgress>();
    reset.onReset.Add(BackToFreshMenu);
    confirm.OnClick().Add([reset = engine::Handle<ResetProgress>(&reset)] {
        if (reset) reset->ResetPrefs();
    });
    HideOnClick(confirm, popup);
}

/// The licences of the fonts and libraries the game is made with.
constexpr float LicencesTitleHeight = 52.0f;
constexpr float LicencesTextHeight = 400.0f;
float AddLicences(engine::SceneObject& card, float y) {
    ui::TranslatedLabel(card, "LicencesTitle", {CardPadding, y, InnerWidth, LicencesTitleHeight}, "LICENCES",
                        pal::HeadingSize, pal::Text, ui::Align::MiddleCenter, true);
    y += LicencesTitleHeight;
    ui::TranslatedLabel(card, "Licences", {CardPadding, y, InnerWidth, LicencesTextHeight}, "LICENCES_TEXT",
                        pal::SmallSize, pal::Muted, ui::Align::UpperCenter);
    return y + LicencesTextHeight + RowGap;
}

/// A second way out: the store (losing the game) opens over the menu; after an endless run lost
/// with lives left, another run takes its place.
float AddStoreButton(engine::Scene& scene, engine::SceneObject& popup, engine::SceneObject& card, float y,
                     ORBUITranslatedText& title, ORBUITranslatedText* text, GameInventory* inventory) {
    auto store = ui::TranslatedButton(card, "Store", {CardPadding, y, InnerWidth, RowHeight}, "NO_MORE_LIVES_STORE");
    auto& open = AddPopupOpener(store.button.Owner(), ObjectsNames::UI_Store);
    store.button.OnClick().Add([open = engine::Handle<ActivateSceneAndObjectByTime>(&open)] {
        ShowMainScreen(ObjectsNames::UI_MainMenu);
        if (open) open->ActivateObjects(true);
    });
    HideOnClick(store.button, popup);

    // The panel words the title and the text each time the popup opens.
    title.timesToTranslateOnActivate = 0;
    if (text) text->timesToTranslateOnActivate = 0;
    auto& panel = popup.AddComponent<NoMoreLivesPanel>();
    panel.gameManager = FindGameManager(scene);
    panel.title = &title;
    panel.text = text;
    panel.storeButton = &store.button.Owner();
    if (panel.gameManager && inventory) {
        auto again = ui::TranslatedButton(card, "AnotherRun", {CardPadding, y, InnerWidth, RowHeight}, "ENDLESS_AGAIN");
        ModeStart::Wire(again.button, GameMode::InfiniteMode, *panel.gameManager, inventory->Lives());
        HideOnClick(again.button, popup);
        again.button.Owner().SetActive(false);
        panel.anotherRunButton = &again.button.Owner();
    }
    y += RowHeight + RowGap;

    // A life for a video watched to its end, back on the menu to play it.
    auto video = ui::TranslatedButton(card, "ShowAd", {CardPadding, y, InnerWidth, RowHeight}, "NO_MORE_LIVES_VIDEO");
    ui::AddLeadingIcon(video, "🎬", 44);
    ORBPackageable* lives = inventory ? &inventory->Lives() : nullptr;
    AddPackageableValue* give = nullptr;
    if (lives) {
        give = &video.button.Owner().AddComponent<AddPackageableValue>();
        give->packageableToAdd = lives;
    }
    VideoOffer::Add(
        video,
        [give = engine::Handle<AddPackageableValue>(give), popup = engine::Handle<engine::SceneObject>(&popup),
         &world = popup.GetWorld()] {
            if (give) give->AddValue(1.0f);
            GameServices::Trigger(world, &VFQGoogleGameServicesFinder::Continue);
            if (popup) popup->SetActive(false);
            ShowMainScreen(ObjectsNames::UI_MainMenu);
        },
        VideoOffer::Gate::NoMoreLives);
    return y + RowHeight + RowGap;
}

/// The ways on after the last level: the endless and the child modes (the closing button goes
/// back to the menu).
float AddWaysOn(engine::Scene& scene, engine::SceneObject& popup, engine::SceneObject& card, float y,
                GameInventory* inventory) {
    VFTGameManager* manager = FindGameManager(scene);
    popup.AddComponent<EndGamePanel>().gameManager = manager;
    popup.AddComponent<CallOnActivate>().callOnActivate.Add(
        [&world = popup.GetWorld()] { GameServices::Trigger(world, &VFQGoogleGameServicesFinder::TheEnd); });
    if (!manager || !inventory) return y;
    const std::pair<const char*, GameMode> ways[] = {{"ENDLESS", GameMode::InfiniteMode},
                                                     {"CHILD_MODE", GameMode::ChildMode}};
    for (const auto& [key, mode] : ways) {
        auto way = ui::TranslatedButton(card, key, {CardPadding, y, InnerWidth, RowHeight}, key);
        ModeStart::Wire(way.button, mode, *manager, inventory->Lives());
        HideOnClick(way.button, popup);
        y += RowHeight + RowGap;
    }
    return y;
}

/// The height the card needs for `content` (the store and settings rows included).
float CardHeight(const Look& content, const GameInventory* inventory) {
    float height = CardPadding + IconStep + TitleStep + (*content.text ? TextStep : 0.0f) + RowHeight + CardPadding;
    if (content.extra == Extra::NoMoreLives || content.extra == Extra::Quit || content.extra == Extra::ResetProgress)
        height += RowHeight + RowGap;
    if (content.extra == Extra::NoMoreLives) height += RowHeight + RowGap;  // the video offer
    if (content.extra == Extra::Settings) height += SettingsRows::Height();
    if (content.extra == Extra::Credits) height += LicencesTitleHeight + LicencesTextHeight + RowGap;
    if (content.extra == Extra::EndGame) height += 2 * (RowHeight + RowGap);
    if (content.extra == Extra::Share) height += SharePopup::Height();
    if (content.extra == Extra::Rate) height += RatePopup::Height();
    if (content.nextLife && inventory) height += NextLifeHeight + RowGap;
    return height;
}

void BuildDialog(engine::Scene& scene, engine::SceneObject& popup, const Look& content) {
    GameInventory* inventory = FindInventory(scene);
    auto& dim = ui::Layer(popup, "Dim").AddComponent<engine::Image>();
    dim.SetColor(pal::Dim);  // catches every tap: the screen below is out of play

    const float height = CardHeight(content, inventory);
    auto& card =
        ui::Panel(popup, "Card", {ui::CentredX(CardWidth), (pal::ScreenHeight - height) * 0.5f, CardWidth, height},
                  pal::Panel, pal::CardRadius, true)
            .Owner();
    float y = CardPadding;
    ui::Icon(card, "Icon", {CardPadding, y, InnerWidth, 120}, content.icon, 96);
    y += IconStep;
    auto& title = ui::TranslatedLabel(card, "Title", {CardPadding, y, InnerWidth, 64}, content.title, pal::TitleSize,
                                      pal::Text, ui::Align::MiddleCenter, true);
    y += TitleStep;
    ORBUITranslatedText* text = nullptr;
    if (*content.text) {
        text = &ui::TranslatedLabel(card, "Text", {CardPadding, y, InnerWidth, 140}, content.text, pal::BodySize,
                                    pal::Muted, ui::Align::UpperCenter);
        y += TextStep;
    }
    if (content.extra == Extra::Settings) y = SettingsRows::Add(card, CardPadding, y, InnerWidth);
    if (content.nextLife && inventory) {
        RewardScreens::AddNextLifeCountdown(card, {CardPadding, y, InnerWidth, NextLifeHeight}, inventory->Refill(),
                                            "NEXT_LIFE_IN", pal::HeadingSize)
            .SetColor(pal::Accent);
        LivesReminder(popup, inventory->Refill());
        y += NextLifeHeight + RowGap;
    }
    if (content.extra == Extra::NoMoreLives) y = AddStoreButton(scene, popup, card, y, title, text, inventory);
    if (content.extra == Extra::EndGame) y = AddWaysOn(scene, popup, card, y, inventory);
    if (content.extra == Extra::Credits) y = AddLicences(card, y);
    if (content.extra == Extra::Share) y = SharePopup::Add(scene, popup, card, CardPadding, y, InnerWidth);
    if (content.extra == Extra::Rate) y = RatePopup::Add(popup, card, CardPadding, y, InnerWidth);
    engine::Button* confirm = nullptr;
    if (content.extra == Extra::Quit || content.extra == Extra::ResetProgress) {
        confirm = &AddConfirm(card, y, content.extra == Extra::Quit ? "QUIT" : "RESET_PROGRESS");
        y += RowHeight + RowGap;
    }
    if (content.extra == Extra::Quit) AddQuit(popup, *confirm);
    if (content.extra == Extra::ResetProgress) AddResetProgress(popup, *confirm);

    const bool secondary =
        content.extra == Extra::NoMoreLives || content.extra == Extra::EndGame || content.extra == Extra::Rate || confirm;
    auto close =
        ui::TranslatedButton(card, "Close", {CardPadding, y, InnerWidth, RowHeight}, content.close,
                             secondary ? pal::PanelRaised : pal::Accent, secondary ? pal::Text : pal::OnAccent);
    if (content.extra == Extra::Prize) {
        AddPrize(popup, close.button, inventory);
        AddBurst(popup, {pal::ScreenWidth * 0.5f, (pal::ScreenHeight - height) * 0.5f + CardPadding + 60.0f});
    }
    if (content.extra == Extra::NoMoreLives || content.extra == Extra::EndGame)
        close.button.OnClick().Add([] { ShowMainScreen(ObjectsNames::UI_MainMenu); });
    HideOnClick(close.button, popup);
}

/// The tutorial is a bubble over the top bar that leaves the picture and the answers in play: the level's right
/// answer dismisses it, and so does its own button.
void BuildTutorial(engine::SceneObject& popup, const Look& content) {
    auto& card = ui::Panel(popup, "Card", {24, 20, 672, 250}, pal::PanelRaised, pal::CardRadius, true).Owner();
    ui::Panel(card, "Stripe", {0, 0, 12, 250}, pal::Accent, 6);
    ui::Icon(card, "Icon", {24, 24, 80, 80}, content.icon, 56);
    auto& title = ui::TranslatedLabel(card, "Title", {116, 24, 500, 64}, content.title, pal::HeadingSize, pal::Accent,
                                      ui::Align::MiddleLeft, true);
    auto& text = ui::TranslatedLabel(card, "Text", {116, 88, 410, 140}, content.text, pal::SmallSize, pal::Text,
                                     ui::Align::UpperLeft);
    auto close = ui::TranslatedButton(card, "Close", {548, 134, 100, 96}, content.close);
    close.label.SetFontSize(pal::BodySize);
    HideOnClick(close.button, popup);
    auto& page = popup.AddComponent<TutorialPage>();
    page.title = &title;
    page.text = &text;
}

/// While the popup shows, what it covers is locked and the back key is its own: it closes the popup as its closing
/// button would, and leaves a minigame for the menu. A dialog covers the screens below it; the tutorial bubble, which
/// leaves the level in play, takes only their back keys.
void AddBackKeyAndCover(engine::SceneObject& popup, const PopupRow& row) {
    popup.AddComponent<CoverScreensBelow>().backKeysOnly = popup.FindChild("Dim") == nullptr;
    if (!row.minigame.empty()) {
        BackKey::Add(popup, [popup = engine::Handle<engine::SceneObject>(&popup)] {
            if (popup) popup->SetActive(false);
            ShowMainScreen(ObjectsNames::UI_MainMenu);
        });
        return;
    }
    engine::SceneObject* close = popup.FindChild(PopupScenes::CloseButtonPath);
    if (engine::Button* button = close ? close->GetComponent<engine::Button>() : nullptr) {
        BackKey::Taps(popup, *button);
        return;
    }
    BackKey::Add(popup, [popup = engine::Handle<engine::SceneObject>(&popup)] {
        if (popup) popup->SetActive(false);
    });
}

/// Builds the popups of `scene` that have a builder, in catalogue order, each hidden: a scene loaded
/// only to fill the registry shows nothing.
void BuildPopupScene(engine::Scene& built, ScenesName scene) {
    auto& report = built.CreateObject(built.Name() + "Report").AddComponent<ReportCachedUIToInitUIFlow>();
    for (const PopupRow& row : PopupCatalogue::Rows()) {
        const auto builder = Builders().find(row.name);
        if (row.scene != scene || builder == Builders().end()) continue;
        auto& popup = ui::Canvas(built, std::string(row.text), pal::PopupOrder, false);
        builder->second(built, popup);
        sounds::PopupOpeningSound(popup, row.name);
        AddOpening(popup);
        AddBackKeyAndCover(popup, row);
        GameAnalytics::ReportShown(popup);
        if (row.waits) {
            auto& wait = popup.AddComponent<VFTGameManagerWaitUntilActionFinish>();
            wait.gameManger = FindGameManager(built);
        }
        ReportToRegistry(report, popup, row.name);
    }
}

}  // namespace

void PopupScenes::SetBuilder(ObjectsNames popup, PopupBuilder builder) { Builders()[popup] = std::move(builder); }

std::vector<PopupSceneInfo> PopupScenes::All() {
    std::vector<PopupSceneInfo> scenes;
    for (const PopupRow& row : PopupCatalogue::Rows()) {
        if (!row.scene || !Builders().contains(row.name)) continue;
        auto info = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.scene == *row.scene; });
        if (info == scenes.end()) info = scenes.insert(scenes.end(), PopupSceneInfo{*row.scene, {}});
        info->popups.push_back(row.name);
    }
    return scenes;
}

void PopupScenes::RegisterAll(engine::SceneManager& scenes) {
    for (const auto& [name, look] : Looks()) {
        SetBuilder(name, [&look](engine::Scene& scene, engine::SceneObject& popup) {
            if (look.extra == Extra::Tutorial) {
                BuildTutorial(popup, look);
            } else {
                BuildDialog(scene, popup, look);
            }
        });
    }
    std::set<ScenesName> registered;
    for (const PopupRow& row : PopupCatalogue::Rows()) {
        if (!row.scene || !registered.insert(*row.scene).second) continue;
        scenes.RegisterBuilder(ToString(*row.scene),
                               [scene = *row.scene](engine::Scene& built) { BuildPopupScene(built, scene); });
    }
}

}  // namespace scenes
