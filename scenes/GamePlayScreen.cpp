/*
 * Builds the level screen in code and wires it to VFTFillLevelInfo, the component that runs the
 * levels. Build creates that component first; the helpers then make the pictures, labels, buttons
 * and animators and store them in its fields. During play, a tap on an answer calls Answered,
 * while a power-up tap first goes through AddPackageableValue, which settles whether there is one
 * to spend. The component's events in turn drive the sounds, the star deal and the ads. Callbacks
 * that reach components hold handles and test them before use.
 */
#include "scenes/GamePlayScreen.h"

#include "game/services/ads/GenericShowIntertitialCount.h"
#include "game/services/ads/ShowFullBannerByFirebase.h"

#include <array>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTNextLevelIn.h"
#include "game/core/VFTSurpriseChecker.h"
#include "game/inventory/AddPackageableValue.h"
#include "game/inventory/OnPackageableChangedListener.h"
#include "game/store/VantorDealsTutorials.h"
#include "game/ui/AnimationModifyParameter.h"
#include "scenes/AnswerSprites.h"
#include "scenes/AnswerTheme.h"
#include "scenes/BackKey.h"
#include "scenes/ChallengeScreens.h"
#include "scenes/GameSounds.h"
#include "scenes/Navigation.h"
#include "scenes/RewardScreens.h"
#include "scenes/UiFactory.h"

namespace scenes {

namespace {

namespace pal = palette;
using engine::Rect;
/// Levels won between two full-screen ads (the first comes after one more).
constexpr int InterstitialEveryLevels = 3;
using FillHandle = engine::Handle<VFTFillLevelInfo>;

// The answers start at y 712, 828, 944 and 1060, with 20 free between them. The last ends at 1156,
// just above the bottom buttons at 1168, so a larger height or step would run into those.
constexpr float AnswerX = 50.0f;
constexpr float AnswerTop = 712.0f;
constexpr float AnswerWidth = 620.0f;
constexpr float AnswerHeight = 96.0f;
constexpr float AnswerStep = 116.0f;
constexpr float AnswerTitleLeft = 40.0f;
constexpr float AnswerTitleGap = 14.0f;
// The trigger's name is shared by the animator and by the component that fires it, and the state's
// name by the transitions and the hook; the constants keep them equal.
constexpr const char* NextLevelTrigger = "next";
constexpr const char* NextLevelState = "In";

/// A heart of the lives counter: "out" plays the heart just lost, "reset" shows it still.
engine::SceneObject& Heart(engine::SceneObject& parent, int index) {
    // The three hearts start at x 28, 82 and 136, and the last ends at 188, right before the extra
    // lives at 190. A fourth heart would cover that counter.
    auto& heart = ui::Icon(parent, "Heart" + std::to_string(index + 1),
                           {28.0f + 54.0f * static_cast<float>(index), 34, 52, 60}, "❤️", 38)
                      .Owner();
    heart.AddComponent<engine::CanvasGroup>();
    auto& animator = heart.AddComponent<engine::Animator>();
    // The parameter names are VFTFillLevelInfo's own constants, so the names declared here and
    // those used by the level code cannot drift apart.
    animator.AddBool(VFTFillLevelInfo::RESET);
    animator.AddBool(VFTFillLevelInfo::OUT);
    animator.AddState("Still", 0.0f)
        .Animate(engine::AnimationTrack::Alpha(1.0f, 1.0f))
        .Animate(engine::AnimationTrack::Scale({1, 1}, {1, 1}));
    animator.AddState("Out", 0.35f)
        .Animate(engine::AnimationTrack::Alpha(1.0f, 0.0f, engine::Easing::EaseIn))
        .Animate(engine::AnimationTrack::Scale({1, 1}, {1.6f, 1.6f}, engine::Easing::EaseOut));
    // Both transitions start from any state, so a heart can be reset even while its loss is still
    // playing.
    animator.AddAnyStateTransition("Out").WhenBool(VFTFillLevelInfo::OUT, true);
    animator.AddAnyStateTransition("Still").WhenBool(VFTFillLevelInfo::RESET, true);
    return heart;
}

/// The top bar: hearts, extra lives, level title, coins, and the surprise bar under it.
void TopBar(engine::SceneObject& screen, VFTFillLevelInfo& fill, VFTSurpriseChecker& surprise,
            const MainSystems& systems) {
    // Added from left to right, so index 0 of `livesImageHUD` is the leftmost heart.
    for (int i = 0; i < 3; ++i) fill.livesImageHUD.emplace_back(&Heart(screen, i));
    auto& extra = screen.AddChild("ExtraLives");
    ui::Place(extra, {190, 34, 64, 60});
    ui::Label(extra, "Plus", {0, 0, 20, 60}, "+", pal::BodySize, pal::Text, ui::Align::MiddleRight, true);
    fill.livesHUD =
        &ui::Label(extra, "Count", {22, 0, 42, 60}, "", pal::BodySize, pal::Text, ui::Align::MiddleLeft, true);
    RewardScreens::AddNextLifeCountdown(screen, {28, 90, 170, 22}, systems.inventory.Refill(), nullptr, 20);

    auto& title = ui::TranslatedLabel(screen, "LevelTitle", {230, 30, 260, 64}, "LEVEL", pal::HeadingSize, pal::Text,
                                      ui::Align::MiddleCenter, true);
    title.timesToTranslateOnActivate = 0;  // the level screen writes the title with its number
    fill.level = &title;

    ui::Icon(screen, "CoinsIcon", {516, 30, 60, 64}, "🪙", 36);
    auto& coins =
        ui::Label(screen, "Coins", {578, 30, 120, 64}, "", pal::HeadingSize, pal::Accent, ui::Align::MiddleLeft, true);
    ui::ShowQuantity(coins, systems.inventory.Coins(), &systems.store);

    auto& track = ui::Panel(screen, "SurpriseBar", {40, 112, 596, 22}, pal::Panel, 11);
    auto& fillBar = ui::Layer(track.Owner(), "Fill");
    auto& fillImage = fillBar.AddComponent<engine::Image>();
    fillImage.SetColor(pal::Accent);
    fillImage.SetCornerRadius(11);
    auto& slider = track.Owner().AddComponent<engine::Slider>();
    slider.SetInteractable(false);  // it shows progress; the player does not drag it
    slider.SetFillRect(fillBar.GetComponent<engine::RectTransform>());
    ui::Icon(screen, "Trophy", {646, 94, 58, 58}, "🏆", 38);
    surprise.slider = &slider;
}

/// The object picture, or the clue for levels that show one instead.
void PictureCard(engine::SceneObject& level, VFTFillLevelInfo& fill) {
    // Same size as the card but moved 6 to the right and 12 down, so a strip shows along those two
    // edges.
    ui::Panel(level, "CardShadow", {86, 172, 560, 452}, pal::Hex(0x000000, 0.35f), pal::CardRadius);
    auto& card = ui::Panel(level, "Card", {80, 160, 560, 452}, pal::Card, pal::CardRadius).Owner();
    // Centred in the card: (560 - 380) / 2 gives 90 and (452 - 380) / 2 gives 36. The aspect is
    // kept, so pictures that are not square are not stretched into the box.
    auto& picture = ui::Panel(card, "Picture", {90, 36, 380, 380}, engine::Color::Clear(), 0);
    picture.SetPreserveAspect(true);
    fill.imageFilm = &picture;

    // Has the card's full size and colour, so it hides the picture beneath it while it is shown.
    // The level screen gets both and can switch between them.
    auto& quote = ui::Panel(card, "Quote", {0, 0, 560, 452}, pal::Card, pal::CardRadius);
    ui::Icon(quote.Owner(), "QuoteIcon", {0, 36, 560, 72}, "💬", 52);
    ui::TranslatedLabel(quote.Owner(), "QuoteTitle", {0, 108, 560, 48}, "CLUE", pal::BodySize, pal::Hex(0x6B5FB0),
                        ui::Align::MiddleCenter, true);
    auto& quoteText = ui::TranslatedLabel(quote.Owner(), "QuoteText", {44, 170, 472, 250}, "", 34, pal::OnAccent,
                                          ui::Align::UpperCenter);
    quoteText.timesToTranslateOnActivate = 0;  // each clue level sets its own key
    fill.quoteBackground = &quote;
    fill.quoteText = &quoteText;
}

/// The four answers: a tap counts once per level; the level screen gives each its background.
void Answers(engine::SceneObject& level, VFTFillLevelInfo& fill, const AnswerSprites& sprites) {
    fill.buttonNeutral = sprites.neutral;
    fill.buttonCorrect = sprites.right;
    fill.buttonWrong = sprites.wrong;
    // Pointers to the four separate answer fields, so that the loop can fill them by index. Answer
    // i + 1, `buttons[i]` and `hands[i]` then all belong to the same row.
    std::array<engine::Handle<ORBUITranslatedText>*, 4> labels{&fill.answer1, &fill.answer2, &fill.answer3,
                                                               &fill.answer4};
    for (int i = 0; i < 4; ++i) {
        const float y = AnswerTop + AnswerStep * static_cast<float>(i);
        auto& background = ui::Panel(level, "Answer" + std::to_string(i + 1), {AnswerX, y, AnswerWidth, AnswerHeight},
                                     engine::Color::White(), 0, true);
        background.SetSprite(sprites.neutral);
        auto& button = background.Owner().AddComponent<engine::Button>();
        button.SetTargetGraphic(&background);
        // The title keeps clear of the tick or cross; a long one shrinks and breaks in two to fit.
        const float titleRight = AnswerSprites::MarkLeft(AnswerWidth, AnswerHeight) - AnswerTitleGap;
        auto& title = ui::TranslatedLabel(background.Owner(), "Title",
                                          {AnswerTitleLeft, 0, titleRight - AnswerTitleLeft, AnswerHeight}, "",
                                          pal::HeadingSize, pal::Text, ui::Align::MiddleLeft, true);
        title.timesToTranslateOnActivate = 0;  // each level sets the film IDs
        title.Text()->SetWrap(false);
        *labels[static_cast<std::size_t>(i)] = &title;
        fill.buttons.emplace_back(&background);
        // The tap passes the row's label, not its index, so Answered learns the choice from the
        // label the level has filled in.
        button.OnClick().Add([fill = FillHandle(&fill), label = engine::Handle<ORBUITranslatedText>(&title)] {
            if (fill && label) fill->Answered(label.Get());
        });

        // A sibling of the answer, not its child. It spans x -6 to 66, overlapping the answer's
        // first 16, and is centred on its height: 14 above, 68 for the hand, 14 below.
        auto& hand = ui::Panel(level, "Hand" + std::to_string(i + 1), {-6, y + 14, 72, 68}, engine::Color::Clear(), 0);
        ui::Icon(hand.Owner(), "Icon", {0, 0, 72, 68}, "👉", 46);
        // Hidden from the start; the level screen reaches it through `hands` when it wants to
        // point at this answer.
        hand.Owner().SetActive(false);
        fill.hands[static_cast<std::size_t>(i)] = &hand;
    }
}

/// The fade between two levels; entering "In" fills the next level while it is invisible.
void NextLevelAnimation(engine::SceneObject& level, VFTFillLevelInfo& fill) {
    level.AddComponent<engine::CanvasGroup>();
    auto& animator = level.AddComponent<engine::Animator>();
    animator.AddTrigger(NextLevelTrigger);
    animator.AddState("Idle", 0.0f).Animate(engine::AnimationTrack::Alpha(1.0f, 1.0f));
    // "Out" ends at alpha 0 and "In" begins there, so the old level is gone from sight when its
    // content is replaced. Changing either end value would let the swap be seen.
    animator.AddState("Out", pal::LevelOutSeconds).Animate(engine::AnimationTrack::Alpha(1.0f, 0.0f));
    animator.AddState(NextLevelState, pal::LevelInSeconds)
        .Animate(engine::AnimationTrack::Alpha(0.0f, 1.0f, engine::Easing::EaseOut))
        .Animate(engine::AnimationTrack::Scale({0.96f, 0.96f}, {1.0f, 1.0f}, engine::Easing::EaseOut));
    // The trigger alone starts the sequence, from whatever state is current. From there exit times
    // carry it on: "Out", then "In", then back to "Idle", where it waits for the next trigger.
    animator.AddAnyStateTransition("Out").WhenTrigger(NextLevelTrigger);
    animator.AddTransition("Out", NextLevelState).WithExitTime();
    animator.AddTransition(NextLevelState, "Idle").WithExitTime();
    // `fillLevel` has to be set before the hook is moved into the animator, as the local pointer
    // is empty afterwards. Without the hook the fade would play but the next level would not be
    // filled in.
    auto hook = std::make_unique<VFTNextLevelIn>();
    hook->fillLevel = &fill;
    animator.AddStateHook(NextLevelState, std::move(hook));

    // Gives the level screen a single object with which to start the fade, so it needs to know
    // neither the animator nor the trigger's name.
    auto& trigger = level.AddComponent<AnimationModifyParameter>();
    trigger.parameter = NextLevelTrigger;
    trigger.animator = &animator;
    fill.animatorNextLevel = &trigger;
}

/// The right answer chimes, a wrong one buzzes (each cuts the tap of the button).
void AnswerSounds(engine::SceneObject& screen, VFTFillLevelInfo& fill) {
    auto& right = sounds::Effect(screen, sounds::AnswerRight);
    auto& wrong = sounds::Effect(screen, sounds::AnswerWrong);
    fill.onCorrectAnswer.Add([clip = engine::Handle<GenericSoundClip>(&right)] {
        if (clip) clip->Play();
    });
    fill.onWrongAnswer.Add([clip = engine::Handle<GenericSoundClip>(&wrong)] {
        if (clip) clip->Play();
    });
}

/// After a wrong answer in an early level, a player with stars is told that a star buys a life's worth of help,
/// unless that answer cost the last life (the lost-lives popup has the say then).
void StarDeal(engine::SceneObject& screen, VFTFillLevelInfo& fill, const MainSystems& systems) {
    auto& deals = screen.AddComponent<VantorDealsTutorials>();
    deals.gameManager = &systems.gameManager;
    deals.stars = &systems.inventory.Stars();
    // The lives are read when the event fires, so the lost life must already be taken off by then.
    // Going from 2 lives to 1 shows the deal; going from 1 to 0 does not.
    fill.onWrongAnswer.Add([deals = engine::Handle<VantorDealsTutorials>(&deals),
                            lives = engine::Handle<ORBPackageable>(&systems.inventory.Lives())] {
        if (deals && lives && lives->GetQuantity() > 0.0f) deals->ShowDeal();
    });
}

/// A power-up button: spends one of `item` and then acts; without any it opens the store.
engine::Text& PowerUp(engine::SceneObject& screen, const std::string& name, Rect at, const char* emoji,
                      ORBPackageable& item, VFTFillLevelInfo& fill, void (VFTFillLevelInfo::*use)()) {
    // The label starts empty because it serves as the counter: it is returned to Build, which
    // stores it in the level screen for the quantity to be written there.
    auto parts = ui::TextButton(screen, name, at, "", pal::BodySize);
    ui::AddLeadingIcon(parts, emoji, 44);
    parts.label.SetColor(pal::Accent);
    parts.label.SetFontSize(pal::HeadingSize);
    auto& object = parts.button.Owner();
    // Decides between the two outcomes. A tap asks it to add -1; with 3 stars, say,
    // `onHasEnoughtQuantity` runs the power-up, and with none `onNotEnoughtQuantity` opens the
    // store. The effect hangs on the first event, not on the button, so it cannot happen without
    // the check.
    auto& spend = object.AddComponent<AddPackageableValue>();
    spend.packageableToAdd = &item;
    spend.onHasEnoughtQuantity.Add([fill = FillHandle(&fill), use] {
        if (fill) (fill.Get()->*use)();
    });
    auto& store = AddPopupOpener(object, ObjectsNames::UI_Store);
    spend.onNotEnoughtQuantity.Add([store = engine::Handle<ActivateSceneAndObjectByTime>(&store)] {
        if (store) store->ActivateObjects(true);
    });
    // Between a right answer and the next level a power-up has nothing to act on: keep it.
    parts.button.OnClick().Add([fill = FillHandle(&fill), spend = engine::Handle<AddPackageableValue>(&spend)] {
        // Before a level is loaded LevelData() is null and the tap is ignored, so nothing is spent
        // and the store stays closed too.
        if (fill && spend && fill->LevelData() && !fill->TransitionUntilNextLevel()) spend->AddValue(-1.0f);
    });
    return parts.label;
}

/// Counters refresh on every change of their item.
void RefreshOnChange(engine::SceneObject& screen, ORBPackageable& item, ORBStoreManager& store, VFTFillLevelInfo& fill,
                     void (VFTFillLevelInfo::*update)()) {
    // One listener per item, so a change of stars rewrites the star counter and leaves the others
    // alone. The update is a member pointer, which lets one helper serve several counters.
    auto& listener = screen.AddComponent<OnPackageableChangedListener>();
    listener.storeManager = &store;
    listener.packageables = {&item};
    listener.onChange.Add([fill = FillHandle(&fill), update] {
        if (fill) (fill.Get()->*update)();
    });
}

/// A full-screen ad every few levels won, where the remote "fullAds" filter and the ads switch
/// allow it.
void AddInterstitials(engine::SceneObject& screen, VFTFillLevelInfo& fill) {
    auto& holder = screen.AddChild("Interstitials");
    auto& count = holder.AddComponent<GenericShowIntertitialCount>();
    count.showAdPerLevel = InterstitialEveryLevels;
    auto& gate = holder.AddComponent<ShowFullBannerByFirebase>();
    gate.requestId = VFQABTesting::FULL_ID;
    // A finished level passes the remote filter first, then the ads switch, and only then reaches
    // the counter. ShowAds() is asked at that moment, not when the screen is built, so a switch
    // changed during play takes effect at the next finished level.
    gate.onCanLoadBanner.Add([count = engine::Handle<GenericShowIntertitialCount>(&count)] {
        if (count && VFQABTesting::ShowAds()) count->ShowIntertitialIfCount();
    });
    fill.reports.eventFinishLevel.Add([gate = engine::Handle<ShowFullBannerByFirebase>(&gate)] {
        if (gate) gate->CheckCanLoadBanner();
    });
}

}  // namespace

// The order matters in places: `fill` and `surprise` must exist before the helpers store into
// them, the "Level" layer before its content, and the power-up buttons before ChallengeScreens
// looks for them.
engine::SceneObject& GamePlayScreen::Build(engine::Scene& scene, const MainSystems& systems) {
    auto& screen = ui::Canvas(scene, "UI_GamePlay", pal::ScreenOrder, false);
    ui::Backdrop(screen);
    auto& fill = screen.AddComponent<VFTFillLevelInfo>();
    fill.gameManager = &systems.gameManager;
    fill.canvasGroupUIGamePlay = screen.GetComponent<engine::CanvasGroup>();
    fill.eventSystem = &systems.eventSystem;
    auto& surprise = screen.AddComponent<VFTSurpriseChecker>();
    surprise.gameManager = &systems.gameManager;
    fill.surpriseChecker = &surprise;
    // Separate from the component behind the glasses button: it carries no events, and the level
    // screen uses it through `fill.addGlasses`.
    auto& addGlasses = screen.AddComponent<AddPackageableValue>();
    addGlasses.packageableToAdd = &systems.inventory.Glasses();
    fill.addGlasses = &addGlasses;

    TopBar(screen, fill, surprise, systems);
    // Holds what changes from level to level. NextLevelAnimation fades this layer alone, so the
    // top bar and the bottom buttons stay visible between levels.
    auto& level = ui::Layer(screen, "Level");
    PictureCard(level, fill);
    ui::TranslatedLabel(level, "Question", {40, 632, 640, 60}, "WHICH_FILM", pal::BodySize, pal::Muted);
    Answers(level, fill,
            AnswerSprites::Make(static_cast<int>(AnswerWidth), static_cast<int>(AnswerHeight), pal::ButtonRadius));
    // The answers take the colours of the theme chosen in the store.
    auto& theme = level.AddComponent<AnswerTheme>();
    // Width, height and radius repeat those given to AnswerSprites::Make above. They have to stay
    // equal, or the themed backgrounds would not match the answer panels.
    theme.fill = &fill;
    theme.width = static_cast<int>(AnswerWidth);
    theme.height = static_cast<int>(AnswerHeight);
    theme.radius = pal::ButtonRadius;
    theme.storeManager = &systems.store;
    for (ORBPackageable* item : systems.inventory.Themes()) theme.packageables.emplace_back(item);
    NextLevelAnimation(level, fill);
    AnswerSounds(screen, fill);
    StarDeal(screen, fill, systems);

    auto home = ui::TextButton(screen, "HomeButton", {40, 1168, 110, 96}, "🏠", 44);
    home.button.OnClick().Add([] { ShowMainScreen(ObjectsNames::UI_MainMenu); });
    // The back key leaves the level for the menu, as the home button does.
    BackKey::Taps(screen, home.button);
    // The name is also the key by which FindChild looks the button up below, so rename it in both
    // places.
    fill.starsHUD = &PowerUp(screen, "StarButton", {240, 1168, 190, 96}, "⭐", systems.inventory.Stars(), fill,
                             &VFTFillLevelInfo::StarPUPushCorrectButton);
    fill.glassesHUD = &PowerUp(screen, "GlassesButton", {450, 1168, 190, 96}, "👓", systems.inventory.Glasses(), fill,
                               &VFTFillLevelInfo::GlassesPUEraseIncorrectButton);

    // Has to come after both PowerUp calls, because the buttons are found by name among the
    // screen's children.
    ChallengeScreens::AddToGamePlay(screen, fill, systems,
                                    {screen.FindChild("StarButton"), screen.FindChild("GlassesButton")});

    AddInterstitials(screen, fill);
    // Lives, stars and glasses refresh through the level screen's own update methods; the coins
    // were bound to their label in TopBar and need no listener here.
    RefreshOnChange(screen, systems.inventory.Lives(), systems.store, fill, &VFTFillLevelInfo::UpdateLivesHUD);
    RefreshOnChange(screen, systems.inventory.Stars(), systems.store, fill, &VFTFillLevelInfo::UpdateStartsHUD);
    RefreshOnChange(screen, systems.inventory.Glasses(), systems.store, fill, &VFTFillLevelInfo::UpdateGlassesHUD);
    return screen;
}

}  // namespace scenes
