/*
 * Builds the challenge's info, lose and prize popups, its entry on the main menu and its hooks in
 * the level screen. Each popup builder lays out a card, adds the challenge component that drives
 * it and fills that component's handles with the labels and buttons. The info and lose popups
 * start a challenge through the same play manager setup, while the prize popup opens a present.
 * The menu entry creates the VFQChallenge panel, which the info popup's status line looks up in
 * the world, so that line stays empty until the panel has a challenge.
 */
#include "scenes/ChallengeScreens.h"

#include "game/services/remote/VFQABTesting.h"

#include <string>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/challenge/VFQChallenge.h"
#include "game/challenge/VFQChallengeGamePlayManager.h"
#include "game/challenge/VFQChallengeNotification.h"
#include "game/challenge/VFQChallengeOpenPresent.h"
#include "game/challenge/VFQChallengeShowPowerUps.h"
#include "game/challenge/VFQChallengeUIInfo.h"
#include "game/challenge/VFQChallengeUILose.h"
#include "game/challenge/VFQChallengeUIPrize.h"
#include "game/challenge/VFQChallengeUIUpdaterMainMenu.h"
#include "game/localisation/ORBTranslation.h"
#include "game/rewards/DataTimer.h"
#include "game/services/analytics/VFTAnalytics.h"
#include "game/services/remote/GenericRemoteSettings.h"
#include "game/ui/Apply2DForcesOnActivate.h"
#include "game/ui/CallOnActivate.h"
#include "game/ui/CallOnActivateDelay.h"
#include "scenes/CountdownLabel.h"
#include "scenes/GameInventory.h"
#include "scenes/ModeStart.h"
#include "scenes/Navigation.h"
#include "scenes/PopupScenes.h"
#include "scenes/TimerReminder.h"
#include "scenes/UiFactory.h"
#include "scenes/VideoOffer.h"

namespace scenes {

namespace {

namespace pal = palette;
using engine::Rect;
using Name = ObjectsNames;
using Challenge::VFQChallenge;

constexpr float CardWidth = 600.0f;
constexpr float Padding = 40.0f;
// The width left between the paddings: 600 - 2 * 40 = 520. Rows on the cards start at x 40 and end
// at 560.
constexpr float Inner = CardWidth - 2 * Padding;

// Falls back to the key itself when there is no translation, so a missing entry shows up as its
// key and never as an empty text.
std::string Translated(const std::string& key) { return ORBTranslation::Instance().Translate(key).value_or(key); }

VFTGameManager* FindGameManager(engine::Scene& scene) {
    return scene.GetWorld().Scenes().FindComponent<VFTGameManager>(true);
}

// Gives null when the world has no inventory yet. The builders pass that on, and whatever reads an
// item from it has to check first.
GameInventory* FindInventory(engine::Scene& scene) {
    return scene.GetWorld().Scenes().FindComponent<GameInventory>(true);
}

VFQChallenge* FindPanel(engine::World& world) { return world.Scenes().FindComponent<VFQChallenge>(true); }

void HideOnClick(engine::Button& button, engine::SceneObject& popup) {
    // Adds one more listener and replaces none, so a button can do its own work and close the
    // popup as well. The handle is tested at the click because the popup may be gone by then.
    button.OnClick().Add([popup = engine::Handle<engine::SceneObject>(&popup)] {
        if (popup) popup->SetActive(false);
    });
}

engine::SceneObject& Card(engine::SceneObject& popup, float height) {
    auto& dim = ui::Layer(popup, "Dim").AddComponent<engine::Image>();
    dim.SetColor(pal::Dim);  // catches every tap: the screen below is out of play
    // The card is centred by height: half of what the screen has left goes above it. The rows
    // inside use fixed offsets from the card's top, so a new height moves the card but not its
    // rows, and a lower card could leave its last button outside.
    return ui::Panel(popup, "Card", {ui::CentredX(CardWidth), (pal::ScreenHeight - height) * 0.5f, CardWidth, height},
                     pal::Panel, pal::CardRadius, true)
        .Owner();
}

/// The difficulty: a bar filled by a third per level, and its word.
void Difficulty(engine::SceneObject& card, float y, engine::Handle<engine::Image>& stars,
                engine::Handle<ORBUITranslatedText>& word) {
    // Track and bar share one rectangle, 400 wide from x 100, just under the 40 high word. The
    // track is added first and lies below, so it shows wherever the bar is not filled: at two
    // thirds the accent colour covers about 267 of the 400.
    ui::Panel(card, "StarsTrack", {Padding + 60, y + 44, Inner - 120, 14}, pal::PanelRaised, 7);
    auto& bar = ui::Panel(card, "Stars", {Padding + 60, y + 44, Inner - 120, 14}, pal::Accent, 7);
    bar.SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar.SetFillOrigin(engine::Image::FillOrigin::Left);
    // The bar and the word go back through the handles, so the caller's challenge component can
    // set them for the challenge it shows. Nothing here sets the fill amount.
    stars = &bar;
    auto& label = ui::TranslatedLabel(card, "Difficulty", {Padding, y, Inner, 40}, "MEDIUM", pal::BodySize, pal::Muted,
                                      ui::Align::MiddleCenter, true);
    label.timesToTranslateOnActivate = 0;
    word = &label;
}

struct PrizeLabels {
    engine::Handle<engine::Text> hearts, glasses, share, stars;
};

/// One pill per prize kind (its icon and amount); a pill shows only for a prize.
PrizeLabels Prizes(engine::SceneObject& card, float y, GameInventory* inventory) {
    PrizeLabels labels;
    // Ties each pill to its item and to the handle it fills. The names differ between the two
    // sides: the Lives pill fills hearts and the Help pill fills share. The pointers lead into the
    // local labels, which is fine because they are used only before the return.
    const struct {
        const char* name;
        ORBPackageable* item;
        engine::Handle<engine::Text>* label;
    } kinds[] = {
        {"Lives", inventory ? &inventory->Lives() : nullptr, &labels.hearts},
        {"Stars", inventory ? &inventory->Stars() : nullptr, &labels.stars},
        {"Help", inventory ? &inventory->Help() : nullptr, &labels.share},
        {"Glasses", inventory ? &inventory->Glasses() : nullptr, &labels.glasses},
    };
    constexpr float Width = 120.0f;
    // Spreads four pills over the inner width: (520 - 4 * 120) / 3 is about 13.3. They start at x
    // 40, 173.3, 306.7 and 440, and the last ends at 560, level with the right padding.
    constexpr float Gap = (Inner - 4 * Width) / 3;
    for (int i = 0; i < 4; ++i) {
        const auto& kind = kinds[i];
        auto& pill = ui::Panel(card, std::string("Prize") + kind.name,
                               {Padding + static_cast<float>(i) * (Width + Gap), y, Width, 64}, pal::PanelRaised, 32)
                         .Owner();
        // Without an inventory there is no item to take the emoji from, so the icon stays empty
        // but the pill and its amount label are still built. The handles in the result are
        // therefore set in both cases.
        ui::Icon(pill, "Icon", {6, 0, 52, 64}, kind.item ? GameInventory::ItemEmoji(*kind.item) : "", 32);
        auto& amount =
            ui::Label(pill, "Amount", {58, 0, Width - 62, 64}, "", pal::BodySize, pal::Text, ui::Align::MiddleLeft, true);
        *kind.label = &amount;
    }
    return labels;
}

/// What the challenge panel shows now, for a line of a screen: the time left, the wait or the
/// level that unlocks it.
std::string StatusText(engine::World& world) {
    VFQChallenge* panel = FindPanel(world);
    // With no panel in the world, or a panel without a challenge, the line is empty. The check
    // also guards the dereference of the challenge just below.
    if (!panel || !panel->ActualChallenge()) return {};
    const auto& row = *panel->ActualChallenge();
    switch (panel->Face()) {
        // A locked challenge names a level instead of a time: with minLevelToActivate 12 the line
        // is the translated phrase, a space and 12.
        case VFQChallenge::ACTIVATE_LOCKED_LEVEL:
            return Translated("LOCKED_UNTIL_LEVEL") + " " + std::to_string(row.minLevelToActivate);
        case VFQChallenge::ACTIVATE_TIMER_WAIT:
            // The timer handle may be unset; the line then keeps its phrase and leaves the time
            // out instead of reading a missing timer.
            return Translated("CHALLENGE_NEXT_IN") + " " +
                   (panel->timerWaitForNextChallenge
                        ? DataTimer::FormatSecondsLeft(
                              static_cast<float>(panel->timerWaitForNextChallenge->SecondsLeft()), true)
                        : std::string());
        // Every face other than locked and waiting lands here and reads as time left, so a new
        // face that needs other words needs its own case above.
        default:
            return Translated("CHALLENGE_TIME_LEFT") + " " +
                   (panel->timerTimeLeft
                        ? DataTimer::FormatSecondsLeft(static_cast<float>(panel->timerTimeLeft->SecondsLeft()), true)
                        : std::string());
    }
}

engine::Text& StatusLine(engine::SceneObject& parent, Rect at, int size) {
    auto& label = ui::Label(parent, "Status", at, "", size, pal::Accent, ui::Align::MiddleCenter, true);
    auto& countdown = label.Owner().AddComponent<CountdownLabel>();
    countdown.label = &label;
    engine::World& world = parent.GetWorld();
    // The text is worked out anew at each call, and the panel is looked up again each time, so the
    // line can be built before the panel exists. The lambdas hold the world by reference, so they
    // must not be called after it is gone.
    countdown.textNow = [&world] { return StatusText(world); };
    countdown.counting = [&world] {
        VFQChallenge* panel = FindPanel(world);
        // Only a text with a time in it counts down. The locked face shows a fixed level, and
        // without a challenge there is nothing to show, so both answer false.
        return panel && panel->ActualChallenge() && panel->Face() != VFQChallenge::ACTIVATE_LOCKED_LEVEL;
    };
    return label;
}

/// Reports `event` to analytics each time the popup opens.
void ReportOnOpen(engine::SceneObject& popup, void (VFTAnalytics::*event)()) {
    popup.AddComponent<CallOnActivate>().callOnActivate.Add([event] {
        // Analytics is looked up at each opening and not while building, so an instance created
        // later is still used, and with none the event is dropped.
        if (VFTAnalytics* analytics = VFTAnalytics::Instance()) (analytics->*event)();
    });
}

/// The gameplay manager of a screen: a started challenge closes the screen for its first level.
Challenge::VFQChallengeGamePlayManager& PlayManager(engine::Scene& scene, engine::SceneObject& popup) {
    auto& play = popup.AddComponent<Challenge::VFQChallengeGamePlayManager>();
    play.gameManager = FindGameManager(scene);
    // The popup is hidden before the game play restarts, so it does not stay over the challenge's
    // first level. The restart runs even when the popup handle is empty.
    play.onChallengeStarted.Add([popup = engine::Handle<engine::SceneObject>(&popup)] {
        if (VFTAnalytics* analytics = VFTAnalytics::Instance()) analytics->EventStartChallenge();
        if (popup) popup->SetActive(false);
        ModeStart::RestartGamePlay();
    });
    return play;
}

/// The challenge's video: asked for by the play manager, its reward starts the challenge.
void WatchToPlay(Challenge::VFQChallengeGamePlayManager& play, const ui::ButtonParts& video) {
    // Connects both directions: the manager's showRewardedVideo event shows the ad, and the ad's
    // reward calls PlayPushedPlayDirectly on the manager. The reward uses that call and not
    // PlayPushed, the one behind the play buttons, since the video has already been watched. Both
    // callbacks hold handles, so either side may disappear first.
    const engine::Handle<Challenge::VFQChallengeGamePlayManager> manager(&play);
    auto& ads = VideoOffer::Attach(video, [manager] {
        if (manager) manager->PlayPushedPlayDirectly();
    });
    play.showRewardedVideo.Add([ads = engine::Handle<GenericRewardedAds>(&ads)] {
        if (ads) ads->ShowAd();
    });
}

// The information screen -------------------------------------------------------------------------

void BuildInfo(engine::Scene& scene, engine::SceneObject& popup) {
    GameInventory* inventory = FindInventory(scene);
    auto& card = Card(popup, 860.0f);
    auto& info = popup.AddComponent<Challenge::VFQChallengeUIInfo>();
    ReportOnOpen(popup, &VFTAnalytics::EventShowChallengeInfo);
    // The flag and the picture below take the same place at the top of the card. The component
    // receives both, the flag being the fallback for a challenge without a picture.
    info.iconFallback = &ui::Icon(card, "Flag", {Padding, 30, Inner, 150}, "🏁", 110).Owner();
    // The x must be relative to the card, so the card's own centred position is taken off. With
    // CentredX giving half of the spare screen width, the result is (600 - 150) / 2 = 225 on a
    // screen of any width.
    auto& picture = ui::Panel(card, "Icon", {ui::CentredX(150) - ui::CentredX(CardWidth), 30, 150, 150},
                              engine::Color::White(), 0);
    picture.SetPreserveAspect(true);
    info.icon = &picture;
    auto& title = ui::TranslatedLabel(card, "Title", {Padding, 190, Inner, 64}, "CHALLENGE", pal::TitleSize, pal::Text,
                                      ui::Align::MiddleCenter, true);
    title.timesToTranslateOnActivate = 0;
    info.title = &title;
    Difficulty(card, 262, info.stars, info.difficulty);
    ui::TranslatedLabel(card, "PrizeTitle", {Padding, 340, Inner, 44}, "CHALLENGE_PRIZE", pal::BodySize, pal::Muted,
                        ui::Align::MiddleCenter, true);
    const auto prizes = Prizes(card, 392, inventory);
    info.prizeHeart = prizes.hearts;
    info.prizeGlasses = prizes.glasses;
    info.prizeShare = prizes.share;
    info.prizeStar = prizes.stars;
    StatusLine(card, {Padding, 480, Inner, 50}, pal::BodySize);

    auto& play = PlayManager(scene, popup);
    // The holder covers the whole card, so its buttons can use the card's coordinates. It is
    // handed over as playParent, which lets the component treat both buttons as one group.
    auto& playParent = card.AddChild("Play");
    ui::Place(playParent, {0, 0, CardWidth, 860});
    auto free = ui::TranslatedButton(playParent, "PlayFree", {Padding, 560, Inner, 110}, "CHALLENGE_PLAY");
    free.label.SetFontSize(pal::TitleSize);
    // Same rectangle as the free button: the two are alternatives for one place, and the component
    // gets both owners to choose between. Shown together they would cover each other.
    auto video = ui::TranslatedButton(playParent, "ShowAd", {Padding, 560, Inner, 110}, "CHALLENGE_PLAY_VIDEO");
    // Both buttons go through PlayPushed, so the manager decides how the challenge starts. The
    // video button does not show the ad by itself; that comes back through the event connected in
    // WatchToPlay.
    for (engine::Button* button : {&free.button, &video.button}) {
        button->OnClick().Add([play = engine::Handle<Challenge::VFQChallengeGamePlayManager>(&play)] {
            if (play) play->PlayPushed();
        });
    }
    info.playParent = &playParent;
    info.playFree = &free.button.Owner();
    info.showAd = &video.button.Owner();
    WatchToPlay(play, video);
    // Set once, while the popup is built. Opening the popup again does not run this line.
    info.videosAvailable = VFQABTesting::ShowAds();

    auto close = ui::TranslatedButton(card, "Close", {Padding, 720, Inner, pal::ButtonHeight}, "CLOSE",
                                      pal::PanelRaised, pal::Text);
    HideOnClick(close.button, popup);
}

// The lose screen --------------------------------------------------------------------------------

void BuildLose(engine::Scene& scene, engine::SceneObject& popup) {
    auto& card = Card(popup, 900.0f);
    auto& lose = popup.AddComponent<Challenge::VFQChallengeUILose>();
    lose.gameManager = FindGameManager(scene);
    ReportOnOpen(popup, &VFTAnalytics::EventChallengeLoseShowed);
    ui::Icon(card, "Icon", {Padding, 30, Inner, 120}, "⏱️", 96);
    auto& title = ui::TranslatedLabel(card, "Title", {Padding, 160, Inner, 60}, "CHALLENGE", pal::HeadingSize,
                                      pal::Muted, ui::Align::MiddleCenter, true);
    title.timesToTranslateOnActivate = 0;
    lose.title = &title;
    ui::TranslatedLabel(card, "Lost", {Padding, 224, Inner, 64}, "CHALLENGE_LOSE_TITLE", pal::TitleSize, pal::Text,
                        ui::Align::MiddleCenter, true);
    ui::TranslatedLabel(card, "Text", {Padding, 296, Inner, 100}, "CHALLENGE_LOSE_TEXT", pal::BodySize, pal::Muted,
                        ui::Align::UpperCenter);
    Difficulty(card, 400, lose.stars, lose.difficulty);

    auto& play = PlayManager(scene, popup);
    // Retry and the video button have places of their own here, unlike on the information screen:
    // retry ends at 610 and the video starts at 626, so both can show at once.
    auto retry = ui::TranslatedButton(card, "Retry", {Padding, 500, Inner, 110}, "CHALLENGE_RETRY");
    retry.label.SetFontSize(pal::TitleSize);
    retry.button.OnClick().Add([play = engine::Handle<Challenge::VFQChallengeGamePlayManager>(&play)] {
        if (play) play->PlayPushed();
    });
    lose.retry = &retry.button.Owner();
    auto video = ui::TranslatedButton(card, "ShowAd", {Padding, 626, Inner, pal::ButtonHeight}, "CHALLENGE_PLAY_VIDEO");
    video.button.OnClick().Add([play = engine::Handle<Challenge::VFQChallengeGamePlayManager>(&play)] {
        // Asks the manager for the video directly, where retry goes through PlayPushed.
        // WatchToPlay below connects the reward, so a watched video starts the challenge.
        if (play) play->ShowAd();
    });
    lose.showAd = &video.button.Owner();
    WatchToPlay(play, video);
    lose.videosAvailable = VFQABTesting::ShowAds();

    // Leaving ends the challenge for good unless attempts are left, and goes back to the menu.
    auto close = ui::TranslatedButton(card, "Close", {Padding, 760, Inner, pal::ButtonHeight}, "BACK",
                                      pal::PanelRaised, pal::Text);
    // The lose component hears about the leaving first, then the menu comes up. Hiding the popup
    // is left to the second listener, added by HideOnClick.
    close.button.OnClick().Add([lose = engine::Handle<Challenge::VFQChallengeUILose>(&lose)] {
        if (lose) lose->OnBackgroundPushed();
        ShowMainScreen(ObjectsNames::UI_MainMenu);
    });
    HideOnClick(close.button, popup);
}

// The prize screen -------------------------------------------------------------------------------

/// One icon of the present: thrown up from where it is created, put away once off the screen.
void RegisterIconTemplates(engine::World& world, GameInventory* inventory) {
    auto& templates = world.Service<engine::Templates>();
    // The order Lives, Stars, Help, Glasses must match ChallengeScreens::IconTemplates, because
    // BuildPrize picks the templates by the same index. Swapping two entries on one side would
    // throw the wrong icons out of the present.
    ORBPackageable* items[4] = {inventory ? &inventory->Lives() : nullptr, inventory ? &inventory->Stars() : nullptr,
                                inventory ? &inventory->Help() : nullptr, inventory ? &inventory->Glasses() : nullptr};
    for (int kind = 0; kind < 4; ++kind) {
        // The emoji is copied into the template's lambda, so icons created later need neither this
        // array nor the inventory. Without an inventory the pieces show a present.
        const std::string emoji = items[kind] ? GameInventory::ItemEmoji(*items[kind]) : "🎁";
        templates.Register(ChallengeScreens::IconTemplates[kind], [emoji](engine::SceneObject& root) {
            ui::Place(root, {0, 0, CardWidth, 300});
            // The root has the size of the burst layer, 600 by 300, and the icon's centre is at x
            // 264 + 36 = 300 and y 120 + 36 = 156. The layer starts at 360 on the card, so a piece
            // starts at about 516, close to the present's middle at 420 + 100 = 520.
            auto& icon = ui::Icon(root, "Icon", {CardWidth * 0.5f - 36, 120, 72, 72}, emoji, 52);
            auto& body = icon.Owner().AddComponent<engine::Rigidbody2D>();
            auto& throwUp = icon.Owner().AddComponent<Apply2DForcesOnActivate>();
            throwUp.rigidBody2D = &body;
            throwUp.applyRandomForce = true;
            // Y grows downwards, so both limits are negative and every piece flies up, with a
            // force between 800 and 1400. The sideways range is the same to the left and right,
            // which spreads the pieces evenly around the present.
            throwUp.randomForceMin = {-420.0f, -1400.0f};
            throwUp.randomForceMax = {420.0f, -800.0f};
            auto& putAway = icon.Owner().AddComponent<CallOnActivateDelay>();
            // Two seconds after it becomes active the piece is switched off, not destroyed. The
            // handle is to the icon's own object, so the template's root stays active.
            putAway.delay = 2.0f;
            putAway.callOnActivate.Add([piece = engine::Handle<engine::SceneObject>(&icon.Owner())] {
                if (piece) piece->SetActive(false);
            });
        });
    }
}

void BuildPrize(engine::Scene& scene, engine::SceneObject& popup) {
    GameInventory* inventory = FindInventory(scene);
    // The present refers to its pieces only by template name, so the templates have to be
    // registered before it can be opened.
    RegisterIconTemplates(scene.GetWorld(), inventory);
    auto& card = Card(popup, 1040.0f);
    auto& prize = popup.AddComponent<Challenge::VFQChallengeUIPrize>();
    prize.gameManager = FindGameManager(scene);
    ui::Icon(card, "Icon", {Padding, 24, Inner, 110}, "🥇", 88);
    ui::TranslatedLabel(card, "Title", {Padding, 140, Inner, 64}, "CHALLENGE_PRIZE_TITLE", pal::TitleSize, pal::Text,
                        ui::Align::MiddleCenter, true);
    ui::TranslatedLabel(card, "Text", {Padding, 204, Inner, 44}, "CHALLENGE_PRIZE_TEXT", pal::BodySize, pal::Muted,
                        ui::Align::MiddleCenter, true);
    Difficulty(card, 252, prize.stars, prize.difficulty);
    const auto prizes = Prizes(card, 330, inventory);
    prize.prizeHeart = prizes.hearts;
    prize.prizeGlasses = prizes.glasses;
    prize.prizeShare = prizes.share;
    prize.prizeStar = prizes.stars;

    // The present, and the layer its icons burst out of.
    ui::Icon(card, "Present", {Padding, 420, Inner, 200}, "🎁", 150);
    // Added after the present, so the flying icons are drawn over it. The layer is also the parent
    // under which the present creates them.
    auto& burst = ui::Layer(card, "Burst");
    ui::Place(burst, {0, 360, CardWidth, 300});
    auto& present = popup.AddComponent<Challenge::VFQChallengeOpenPresent>();
    present.parentToInstantiate = &burst;
    for (int kind = 0; kind < Challenge::VFQChallengeOpenPresent::KINDS; ++kind)
        present.templatesToShare[static_cast<std::size_t>(kind)] = ChallengeScreens::IconTemplates[kind];
    prize.openPresent = &present;

    // Like the play holder of the information screen, this covers the card and holds two buttons
    // in one place. As monetizeObjects, the component can switch the whole group at once.
    auto& monetize = card.AddChild("Open");
    ui::Place(monetize, {0, 0, CardWidth, 1040});
    auto free = ui::TranslatedButton(monetize, "OpenFree", {Padding, 650, Inner, 110}, "PRIZE_OPEN");
    free.label.SetFontSize(pal::TitleSize);
    auto video = ui::TranslatedButton(monetize, "ShowAd", {Padding, 650, Inner, 110}, "CHALLENGE_PLAY_VIDEO");
    free.button.OnClick().Add([prize = engine::Handle<Challenge::VFQChallengeUIPrize>(&prize)] {
        if (VFTAnalytics* analytics = VFTAnalytics::Instance()) analytics->EventChallengeOpenPrize();
        if (prize) prize->OpenPresent();
    });
    prize.monetizeObjects = &monetize;
    prize.openFree = &free.button.Owner();
    prize.showAd = &video.button.Owner();
    // No play manager takes part here: the reward opens the present with the same call as the free
    // button.
    VideoOffer::Add(
        video,
        [prize = engine::Handle<Challenge::VFQChallengeUIPrize>(&prize)] {
            if (prize) prize->OpenPresent();
        },
        VideoOffer::Gate::None);
    prize.videosAvailable = VFQABTesting::ShowAds();

    // The counters need real items and the store, so the whole row is left out without an
    // inventory. The gap is (520 - 4 * 122) / 3, about 10.7, and the last counter ends at 560.
    if (inventory) {
        auto& counters = card.AddChild("Counters");
        ui::Place(counters, {0, 0, CardWidth, 1040});
        constexpr float Width = 122.0f;
        constexpr float Gap = (Inner - 4 * Width) / 3;
        ORBPackageable* items[] = {&inventory->Lives(), &inventory->Stars(), &inventory->Help(),
                                   &inventory->Glasses()};
        const char* names[] = {"Lives", "Stars", "Help", "Glasses"};
        for (int i = 0; i < 4; ++i)
            ui::SmallCounter(counters, std::string("Have") + names[i],
                         {Padding + static_cast<float>(i) * (Width + Gap), 790, Width, 56}, *items[i],
                         inventory->Store());
    }

    auto close = ui::TranslatedButton(card, "Close", {Padding, 900, Inner, pal::ButtonHeight}, "CONTINUE",
                                      pal::PanelRaised, pal::Text);
    // The prize component is told before the menu is shown, as on the lose screen, and HideOnClick
    // then adds the closing of the popup.
    close.button.OnClick().Add([prize = engine::Handle<Challenge::VFQChallengeUIPrize>(&prize)] {
        if (prize) prize->OnBackgroundPushed();
        ShowMainScreen(ObjectsNames::UI_MainMenu);
    });
    HideOnClick(close.button, popup);
}

}  // namespace

// Only stores the builders by popup name, so it has to run before any of these popups is built.
void ChallengeScreens::RegisterPopups() {
    PopupScenes::SetBuilder(Name::UI_ChallengeInfo, BuildInfo);
    PopupScenes::SetBuilder(Name::UI_ChallengeLose, BuildLose);
    PopupScenes::SetBuilder(Name::UI_ChallengePrize, BuildPrize);
}

void ChallengeScreens::AddMenuEntry(engine::SceneObject& menu, Rect at, const MainSystems& systems) {
    (void)systems;
    // The panel that chooses the challenge stays active with the menu; what it shows is the entry.
    auto& holder = menu.AddChild("Challenge");
    auto& entry = menu.AddChild("ChallengeEntry");
    ui::Place(entry, at);
    // Centred in the entry: at a width of 200 it starts at (200 - 132) / 2 = 34 and ends at 166.
    // The corner radius of 60 is half its height, which makes the sides fully round.
    auto button = ui::TextButton(entry, "Button", {(at.width - 132) * 0.5f, 0, 132, 120}, "🏁", 64, pal::Panel);
    button.background.SetCornerRadius(60);
    auto& open = AddPopupOpener(button.button.Owner(), Name::UI_ChallengeInfo);
    button.button.OnClick().Add([open = engine::Handle<ActivateSceneAndObjectByTime>(&open)] {
        if (open) open->ActivateObjects(true);
    });
    auto& bar = ui::Panel(entry, "Stars", {(at.width - 100) * 0.5f, 112, 100, 10}, pal::Accent, 5);
    bar.SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar.SetFillOrigin(engine::Image::FillOrigin::Left);
    auto& title = ui::TranslatedLabel(entry, "Title", {0, 124, at.width, 36}, "CHALLENGE", 22, pal::Text,
                                      ui::Align::MiddleCenter, true);
    title.timesToTranslateOnActivate = 0;
    title.Text()->SetWrap(false);

    // Builds one line of the entry, hidden at first. The two lines and the locked label all start
    // at y 160, so only one of them may show at a time. It returns the label, and the caller finds
    // the line itself as the label's parent.
    const auto faceRow = [&entry, at](const char* name, const char* icon) -> engine::Text& {
        auto& row = entry.AddChild(name, false);
        ui::Place(row, {0, 160, at.width, 36});
        ui::Icon(row, "Icon", {0, 0, 36, 36}, icon, 24);
        auto& label =
            ui::Label(row, "Countdown", {36, 0, at.width - 36, 36}, "", 24, pal::Accent, ui::Align::MiddleCenter, true);
        label.SetWrap(false);
        return label;
    };
    auto& leftText = faceRow("TimeLeft", "⏱️");
    // The timer sits on the line and not on its label. Parent() has to stay the line that faceRow
    // made, so wrapping the label in another object would put the timer in the wrong place.
    auto& timeLeft = leftText.Owner().Parent()->AddComponent<UITimer>();
    timeLeft.text = &leftText;
    auto& waitText = faceRow("Wait", "⏳");
    auto& wait = waitText.Owner().Parent()->AddComponent<UITimer>();
    wait.text = &waitText;
    auto& locked = ui::Label(entry, "Locked", {0, 160, at.width, 56}, "", 20, pal::Muted, ui::Align::UpperCenter);
    // Hidden at first like the two timer lines, which share its place.
    locked.Owner().SetActive(false);

    auto& updater = entry.AddComponent<Challenge::VFQChallengeUIUpdaterMainMenu>();
    updater.stars = &bar;
    updater.minLevel = &locked;
    updater.timerTimeLeft = &timeLeft;
    updater.timerWaitForNextChallenge = &wait;
    updater.backgroundChallengeButton = &button.background;

    auto& challenge = holder.AddComponent<VFQChallenge>();
    challenge.uiUpdater = &updater;
    // The panel and the updater get the same two timers, so both work on one countdown. Replacing
    // a timer means changing it in both.
    challenge.timerTimeLeft = &timeLeft;
    challenge.timerWaitForNextChallenge = &wait;
    challenge.lockedByLevel = &locked.Owner();
    // The entry is a sibling of the holder, so switching it off leaves the panel and the remote
    // settings running. On the entry itself they would stop with it and could not bring it back.
    challenge.parent = &entry;
    const engine::Handle<VFQChallenge> panel(&challenge);
    // The two timers form a cycle: when the challenge's time is over the panel starts waiting, and
    // when the wait is over it stops waiting.
    timeLeft.timeOver.Add([panel] {
        if (panel) panel->StartWaiting();
    });
    wait.timeOver.Add([panel] {
        if (panel) panel->StopWaiting();
    });
    // The title follows the current challenge. An update without a challenge changes nothing, so
    // the last title stays.
    challenge.onChallengeUpdated.Add([panel, title = engine::Handle<ORBUITranslatedText>(&title)] {
        if (panel && title && panel->ActualChallenge())
            title->SetTranslationKey(Challenge::VFQChallengeUIInfo::TitleKey(*panel->ActualChallenge()));
    });

    // The catalogue comes with the remote settings, now and whenever they change.
    auto& remote = holder.AddComponent<Generic::Remote::GenericRemoteSettings>();
    // Maps the catalogue setting to the panel's CSV field as a string. It belongs after the wiring
    // above: settings that are already there could otherwise update the panel before its title and
    // timer listeners are attached.
    remote.SetDriveableProperty({{CATALOGUE_SETTING, &challenge, std::string(VFQChallenge::CSV_FIELD), "string"}});
}

void ChallengeScreens::AddToGamePlay(engine::SceneObject& screen, VFTFillLevelInfo& fill, const MainSystems& systems,
                                     const std::vector<engine::SceneObject*>& powerUps) {
    for (engine::SceneObject* bar : powerUps) {
        // One component per bar, each placed on the screen and not on the bar it controls, so a
        // hidden bar does not switch off what would show it again.
        auto& show = screen.AddComponent<Challenge::VFQChallengeShowPowerUps>();
        show.gameManager = &systems.gameManager;
        show.powerUpsParent = bar;
    }
    // A level of a challenge answered right never comes back among its never-played levels.
    fill.onCorrectAnswer.Add([fill = engine::Handle<VFTFillLevelInfo>(&fill)] {
        // The level is read when the answer comes, not when the screen is built, so the one
        // listener serves every level the screen shows.
        if (fill && fill->LevelData()) Challenge::VFQChallengeGamePlayManager::MarkAnsweredRight(*fill->LevelData());
    });

    // The notice that the level just reached unlocks the challenge.
    auto& notice = ui::Panel(screen, "ChallengeUnlocked", {ui::CentredX(560), 140, 560, 84}, pal::Accent, 42).Owner();
    ui::Icon(notice, "Icon", {16, 0, 64, 84}, "🏁", 44);
    ui::TranslatedLabel(notice, "Text", {84, 0, 460, 84}, "CHALLENGE_UNLOCKED", pal::BodySize, pal::OnAccent,
                        ui::Align::MiddleLeft, true);
    // Starts hidden because being activated is what starts the three second delay below; each
    // showing then gets its full time.
    notice.SetActive(false);
    auto& notification = screen.AddComponent<Challenge::VFQChallengeNotification>();
    auto& reminder = screen.AddComponent<ORBNotification::ORBSendLocalizedNotification>();
    reminder.titleKeyTranslation = "NOTIFICATION_CHALLENGE_TITLE";
    reminder.bodyKeyTranslation = "NOTIFICATION_CHALLENGE_BODY";
    // May be null when the world has no notification manager at this point; it is looked up once,
    // while the screen is built.
    reminder.notificationManager =
        screen.GetWorld().Scenes().FindComponent<ORBNotification::ORBNotificationManager>(true);
    notification.notificiation = &reminder;
    notification.sendSystemNotification = true;
    // The unlock event shows the notice on screen. The reminder set above is the separate system
    // notification, with its own title and text keys.
    notification.onUnlockChallengeEvent.Add([notice = engine::Handle<engine::SceneObject>(&notice)] {
        if (!notice) return;
        notice->SetActive(true);
    });
    auto& hide = notice.AddComponent<CallOnActivateDelay>();
    hide.delay = 3.0f;
    hide.callOnActivate.Add([notice = engine::Handle<engine::SceneObject>(&notice)] {
        if (notice) notice->SetActive(false);
    });
    // The start of the chain: the level's event has the notification check the challenge, its
    // unlock event shows the notice, and the delay hides it again.
    fill.challengeNotification.Add([notification = engine::Handle<Challenge::VFQChallengeNotification>(&notification)] {
        if (notification) notification->CheckChallenge();
    });
}

}  // namespace scenes
