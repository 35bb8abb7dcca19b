/*
 * Builds the leaderboard and achievement widgets of the menu and of the gameplay screen and wires
 * their taps. On the menu, a best-player card and a column of three buttons are made; the three
 * buttons share one finder component that lives on the sign-in button. On the gameplay screen, a
 * strip shows the next player to beat, and passing that player runs a short cycle: a banner covers
 * the strip, a delay hides it, and the next player is looked up. The listeners hold components by
 * handle and check them before use.
 */
#include "scenes/GamesServicePanels.h"

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/core/World.h"
#include "game/localisation/ORBTranslation.h"
#include "game/services/analytics/CallVFTAnalytics.h"
#include "game/services/games/GoogleGameServicesFinder.h"
#include "game/services/games/GoogleGameServicesManager.h"
#include "game/services/games/GoogleGamesLeaderBoardMinigameUI.h"
#include "game/services/games/GoogleGamesLeaderBoardTopUserUI.h"
#include "game/services/games/VFQGoogleGameServices.h"
#include "game/ui/CallOnActivate.h"
#include "game/ui/CallOnActivateDelay.h"
#include "scenes/GameSounds.h"
#include "scenes/GamesServiceScreens.h"
#include "scenes/GamesSignInButton.h"
#include "scenes/UiFactory.h"

namespace scenes {

namespace {

namespace pal = palette;
using engine::Rect;

/// A tap on a panel opens its leaderboard, and analytics hear which panel it was.
void OpenLeaderboard(engine::World& world, const std::string& leaderBoardID, void (CallVFTAnalytics::*report)()) {
    // The report and the opening are independent: without an analytics component the leaderboard
    // still opens, and without a manager the tap is still reported.
    if (auto* call = world.Scenes().FindComponent<CallVFTAnalytics>(true)) (call->*report)();
    if (auto* manager = GoogleGameServicesManager::Instance()) manager->ShowLeaderBoard(leaderBoardID);
}

/// A tall narrow button of the menu's side column: its icon above its name.
engine::Button& SideButton(engine::SceneObject& menu, const std::string& name, Rect at, const char* key,
                           const char* icon, ORBUITranslatedText** label = nullptr) {
    auto parts = ui::TranslatedButton(menu, name, at, key, pal::Panel, pal::Text);
    parts.label.SetFontSize(18);
    // The factory's label is moved to the lower part of the button to leave room for the icon. For
    // a button of 98 by 116, the icon takes y 8 to 56.72, and the label gets a size of 90 by 58
    // anchored at x 49, y 83.52.
    auto* text = parts.label.GetRectTransform();
    text->SetAnchoredPosition({at.width * 0.5f, at.height * 0.72f});
    text->SetSizeDelta({at.width - 8.0f, at.height * 0.5f});
    ui::Icon(parts.button.Owner(), "Icon", {0, 8, at.width, at.height * 0.42f}, icon, 38);
    if (label) *label = parts.translated;
    return parts.button;
}

}  // namespace

void GamesServicePanels::AddToMenu(engine::SceneObject& menu, const VFQGoogleGameServices& rules) {
    // The best player of the levels' leaderboard, beside the ways to play; a tap opens the leaderboards.
    constexpr Rect BestAt{6, 676, 98, 372};
    auto best = ui::TextButton(menu, "BestPlayer", BestAt, "", pal::BodySize, pal::Panel, pal::Text);
    // The ID is copied into the listener, so a tap does not depend on the rules object. The world
    // is held by reference and has to outlive the button.
    best.button.OnClick().Add([&world = menu.GetWorld(), id = rules.LEADER_BOARD_ID] {
        OpenLeaderboard(world, id, &CallVFTAnalytics::EventGoogleGamesTopPhotoPushed);
    });
    auto& card = best.button.Owner();
    ui::TranslatedLabel(card, "Title", {2, 12, BestAt.width - 4, 48}, "BEST_PLAYER", 18, pal::Muted,
                        ui::Align::MiddleCenter, true);
    ui::Icon(card, "Crown", {0, 62, BestAt.width, 44}, "👑", 34);
    auto& info = card.AddChild("Info");
    ui::Place(info, {0, 110, BestAt.width, 250});
    auto& top = card.AddComponent<GoogleGamesLeaderBoardTopUserUI>();
    // Only the picture, name and score sit under the panel given to the component. The title and
    // the crown are children of the card itself, so they do not depend on that panel being shown.
    top.userInfoPanel = &info;
    top.nextUserImage = &GamesServiceScreens::Picture(info, {9, 0, 80, 80});
    top.nextUserName = &ui::Label(info, "Name", {2, 88, BestAt.width - 4, 96}, "", 20, pal::Text,
                                  ui::Align::UpperCenter, true);
    top.nextUserScore = &ui::Label(info, "Score", {0, 190, BestAt.width, 44}, "", 24, pal::Accent,
                                   ui::Align::MiddleCenter, true);
    top.leaderBoardID = rules.LEADER_BOARD_ID;
    top.userDefaultTexture = GamesServiceScreens::DefaultPicture();

    // The games service's column on the other side.
    constexpr float SideX = 616.0f;
    constexpr float SideWidth = 98.0f;
    constexpr float SideHeight = 116.0f;
    // The step is the button height plus a gap of 12. The three buttons start at 676, 804 and 932,
    // so the column ends at 932 + 116 = 1048, level with the best-player card, which ends at 676 +
    // 372 = 1048. Change these numbers together to keep both sides aligned.
    constexpr float SideStep = 128.0f;
    ORBUITranslatedText* signInLabel = nullptr;
    auto& signIn = SideButton(menu, "SignInButton", {SideX, 676, SideWidth, SideHeight}, "SIGN_IN", "👤", &signInLabel);
    auto& finder = signIn.Owner().AddComponent<GoogleGameServicesFinder>();
    // The systems object has its own finder for the sign-in at start. This one is there for the
    // taps on the column and for the refresh below, so it must not start a second sign-in.
    finder.authenticateAtStartIfAlreadyAuthenticated = false;
    // Signed in, the best player shows at once rather than at the panel's next check.
    finder.onAuthenticate.Add([top = engine::Handle<GoogleGamesLeaderBoardTopUserUI>(&top)] {
        if (top) top->InitGeneric();
    });
    auto& toggle = signIn.Owner().AddComponent<GamesSignInButton>();
    toggle.finder = &finder;
    toggle.label = signInLabel;
    signIn.OnClick().Add([toggle = engine::Handle<GamesSignInButton>(&toggle)] {
        if (toggle) toggle->Tapped();
    });
    SideButton(menu, "AchievementsButton", {SideX, 676 + SideStep, SideWidth, SideHeight}, "MENU_ACHIEVEMENTS", "🏆")
        .OnClick()
        .Add([finder = engine::Handle<GoogleGameServicesFinder>(&finder)] {
            if (finder) finder->ShowAchievements();
        });
    SideButton(menu, "LeaderboardsButton", {SideX, 676 + 2 * SideStep, SideWidth, SideHeight}, "MENU_LEADERBOARD", "📊")
        .OnClick()
        .Add([finder = engine::Handle<GoogleGameServicesFinder>(&finder)] {
            if (finder) finder->ShowLeaderBoard();
        });
}

namespace {

/// While the player to beat shows, the level's card shrinks toward its top edge and the question
/// line moves down, so the strip fits between them; when the strip hides, both go back.
void MakeRoomForTheStrip(engine::SceneObject& gamePlay, engine::SceneObject& strip) {
    constexpr float CardScale = 0.84f;
    constexpr float QuestionDrop = 14.0f;
    struct Resting {
        engine::Handle<engine::RectTransform> rect;
        engine::Vector2 at;
        float lift;  // how far the centre rises for the top edge to stay put
    };
    // Positions and sizes are read once, at build time, and are taken as the resting layout. A
    // part that is not found is skipped, and the others still move.
    std::vector<Resting> parts;
    for (const char* path : {"Level/CardShadow", "Level/Card"}) {
        auto* object = gamePlay.FindChild(path);
        auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
        // Scaling works around the centre, so the top edge would sink by half the lost height. A
        // card 500 high shrinks to 420 and loses 80; raising its centre by 40 keeps the top edge
        // where it was.
        if (rect) parts.push_back({engine::Handle<engine::RectTransform>(rect), rect->AnchoredPosition(),
                                   rect->SizeDelta().y * (1.0f - CardScale) * 0.5f});
    }
    auto* questionLine = gamePlay.FindChild("Level/Question");
    auto* question = questionLine ? questionLine->GetComponent<engine::RectTransform>() : nullptr;
    // The question line reuses the lift field with a negative value: subtracting -14 moves it down
    // by 14. The sign also tells the two kinds of part apart in the layout below, where only a
    // positive lift is scaled.
    if (question) parts.push_back({engine::Handle<engine::RectTransform>(question), question->AnchoredPosition(), -QuestionDrop});
    // Both listeners get their own copy of the parts. Each position is worked out from the stored
    // resting place and not from the current one, so repeated calls with the same value do not
    // make the parts drift.
    const auto layout = [parts](bool compact) {
        for (const Resting& part : parts) {
            if (!part.rect) continue;
            const bool card = part.lift > 0.0f;
            if (card) part.rect->SetLocalScale(compact ? engine::Vector2{CardScale, CardScale} : engine::Vector2{1.0f, 1.0f});
            part.rect->SetAnchoredPosition({part.at.x, compact ? part.at.y - part.lift : part.at.y});
        }
    };
    auto& watch = strip.AddComponent<CallOnActivate>();
    watch.callOnActivate.Add([layout] { layout(true); });
    watch.callOnDeactivate.Add([layout] { layout(false); });
}

}  // namespace

void GamesServicePanels::AddToGamePlay(engine::SceneObject& gamePlay, const VFQGoogleGameServices& rules) {
    constexpr Rect PanelAt{40, 544, 640, 96};
    auto& holder = gamePlay.AddChild("NextPlayer");
    ui::Place(holder, PanelAt);
    auto info = ui::TextButton(holder, "Info", {0, 0, PanelAt.width, PanelAt.height}, "", pal::BodySize,
                               pal::PanelRaised, pal::Text);
    info.button.OnClick().Add([&world = gamePlay.GetWorld(), id = rules.LEADER_BOARD2_ID] {
        OpenLeaderboard(world, id, &CallVFTAnalytics::EventGoogleGamesSliderPushed);
    });
    auto& card = info.button.Owner();
    // The component sits on the holder, not on the card it is given as its panel, so switching the
    // card off does not switch the component off with it.
    auto& next = holder.AddComponent<GoogleGamesLeaderBoardMinigameUI>();
    next.userInfoPanel = &card;
    next.nextUserImage = &GamesServiceScreens::Picture(card, {12, 16, 64, 64});
    next.nextUserName = &ui::Label(card, "Name", {88, 10, 340, 42}, "", pal::SmallSize, pal::Text,
                                   ui::Align::MiddleLeft, true);
    next.spanTimeText = &ui::TranslatedLabel(card, "Span", {430, 10, 194, 42}, GoogleGamesLeaderBoardMinigameUI::BLANK,
                                             20, pal::Muted, ui::Align::MiddleRight);
    // The lower line of the strip is laid out by hand in a width of 640: the bar from 88 to 468,
    // the player's score from 476 to 546, the slash up to 564 and the target up to 628. Widening
    // one piece means moving those to its right.
    auto& track = ui::Panel(card, "Slider", {88, 60, 380, 18}, pal::Panel, 9);
    auto& fillBar = ui::Layer(track.Owner(), "Fill");
    auto& fillImage = fillBar.AddComponent<engine::Image>();
    fillImage.SetColor(pal::Accent);
    fillImage.SetCornerRadius(9);
    auto& slider = track.Owner().AddComponent<engine::Slider>();
    slider.SetInteractable(false);  // it shows the chase; the player does not drag it
    slider.SetFillRect(fillBar.GetComponent<engine::RectTransform>());
    next.scoreSlider = &slider;
    next.userScore = &ui::Label(card, "Score", {476, 50, 70, 38}, "0", 22, pal::Text, ui::Align::MiddleRight, true);
    ui::Label(card, "Of", {546, 50, 18, 38}, "/", 22, pal::Muted, ui::Align::MiddleCenter);
    next.nextUserScore = &ui::Label(card, "Target", {564, 50, 64, 38}, "", 22, pal::Accent, ui::Align::MiddleLeft, true);
    next.leaderBoardID = rules.LEADER_BOARD2_ID;
    next.userDefaultTexture = GamesServiceScreens::DefaultPicture();
    // Nothing to chase until the player to beat is known: no "0/" with an empty target.
    next.hiddenUntilKnown = true;
    // The card is watched rather than the holder, because the card is the part that stays hidden
    // while no player to beat is known.
    MakeRoomForTheStrip(gamePlay, card);

    // Passed: a moment of triumph over the panel, then the next player to beat.
    auto& defeated = ui::Panel(holder, "Defeated", {0, 0, PanelAt.width, PanelAt.height}, pal::Right, 24);
    auto& defeatedText = ui::Label(defeated.Owner(), "Text", {16, 0, PanelAt.width - 32, PanelAt.height}, "",
                                   pal::BodySize, pal::Text, ui::Align::MiddleCenter, true);
    defeated.Owner().AddComponent<engine::CanvasGroup>();
    auto& pop = defeated.Owner().AddComponent<engine::Animator>();
    pop.AddState("Pop", 0.3f)
        .Animate(engine::AnimationTrack::Alpha(0.0f, 1.0f, engine::Easing::EaseOut))
        .Animate(engine::AnimationTrack::Scale({0.8f, 0.8f}, {1.0f, 1.0f}, engine::Easing::EaseOutBack));
    auto& cheer = sounds::Effect(defeated.Owner(), sounds::Prize);
    // The delay restarts the cycle: the banner is switched off first, which lets the next defeat
    // through the check in the listener below, and then the next player is looked up.
    auto& after = defeated.Owner().AddComponent<CallOnActivateDelay>();
    after.delay = DefeatedSeconds;
    after.callOnActivate.Add([banner = engine::Handle<engine::SceneObject>(&defeated.Owner()),
                              next = engine::Handle<GoogleGamesLeaderBoardMinigameUI>(&next)] {
        if (banner) banner->SetActive(false);
        if (next) next->InitGeneric();
    });
    defeated.Owner().SetActive(false);
    next.OnUserDefeated.Add([banner = engine::Handle<engine::SceneObject>(&defeated.Owner()),
                             text = engine::Handle<engine::Text>(&defeatedText),
                             next = engine::Handle<GoogleGamesLeaderBoardMinigameUI>(&next),
                             cheer = engine::Handle<GenericSoundClip>(&cheer)] {
        // A defeat reported while the banner is already up is ignored, so the text and the sound
        // are not restarted during the same moment.
        if (!banner || !text || !next || banner->ActiveSelf()) return;
        const std::string beat = ORBTranslation::Instance().Translate("LEADERBOARD_BEATEN").value_or("");
        // The name is still that of the player just passed, because this strip asks for the next
        // one only after the delay. Without a known player the name is left empty, and a missing
        // translation likewise gives an empty text.
        text->SetText("🏆 " + beat + " " + (next->nextUser ? next->nextUser->userName : std::string()) + "!");
        // The clip belongs to the banner object, so the banner is activated before the sound is
        // played.
        banner->SetActive(true);
        if (cheer) cheer->Play();
    });
    // The panel switches itself off outside the endless mode: each time the screen shows it looks again.
    gamePlay.AddComponent<CallOnActivate>().callOnActivate.Add([holder = engine::Handle<engine::SceneObject>(&holder)] {
        if (holder) holder->SetActive(true);
    });
}

}  // namespace scenes
