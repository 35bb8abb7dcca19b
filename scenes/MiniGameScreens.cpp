/*
 * Builds the popups of four minigames and connects each to its manager component. A builder adds
 * the manager to the popup, lets BuildFrame lay out the shared card, adds its own pictures and
 * buttons, lifts the wrong label and the result card above them, and ends with WireOutcomes, which
 * turns the manager's events into what the player sees. The order matters: BuildFrame takes the
 * manager and adds the ResetOnClose that two builders look up afterwards. Callbacks keep engine
 * handles instead of references to the Frame, which lasts only as long as the builder runs.
 */
#include "scenes/MiniGameScreens.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTGameManager.h"
#include "game/minigames/MiniGame01GifManager.h"
#include "game/minigames/MiniGame02x4ObjectsManager.h"
#include "game/minigames/MiniGame03PixelManager.h"
#include "game/minigames/Minigame04Coloring.h"
#include "scenes/GameAnalytics.h"
#include "scenes/GameInventory.h"
#include "scenes/Navigation.h"
#include "scenes/PopupScenes.h"
#include "scenes/ResetOnClose.h"
#include "scenes/UiFactory.h"

namespace scenes {

namespace {

namespace pal = palette;
using engine::Rect;

constexpr float CardWidth = 672.0f;
constexpr float CardHeight = 1160.0f;
constexpr float Pad = 32.0f;
// Width between the paddings: 672 - 2 * 32 = 608. Two columns with a gap of 16 are therefore 608 /
// 2 - 8 = 296 wide each, starting at 32 and 344.
constexpr float Inner = CardWidth - 2 * Pad;
/// Where the picture or the pictures of a minigame start on the card.
constexpr float PlayTop = 236.0f;
/// The row of lives and power-ups at the bottom of the card.
constexpr float HudTop = CardHeight - Pad - pal::ButtonHeight;
// Two of these and a gap of 16 end at the right padding: the star starts at 672 - 32 - 352 - 16 =
// 272 and the glasses at 464. The lives count ends at 220, so a wider button soon runs into it.
constexpr float PowerUpWidth = 176.0f;
/// How long "Not that one!" stays after a wrong pick that leaves lives.
constexpr float WrongSeconds = 1.2f;
/// After the pixel picture is sharp, the seconds left to answer before time is up.
constexpr float PixelGraceSeconds = 5.0f;
// Delayed calls are known by these names, so an answer to the pixel picture can cancel its
// time-out alone, while CancelInvoke without a name drops whatever the game still has waiting.
constexpr const char* TimeOutCall = "PixelTimeOut";
constexpr const char* WrongCall = "HideWrong";

/// The parts of a minigame's card that the game fills in.
struct Frame {
    // These refer to objects that live in the scene, but the Frame itself is a local of the
    // builder. A callback that outlives the builder has to take handles to the parts, as
    // WireOutcomes does.
    engine::SceneObject& popup;
    engine::SceneObject& card;
    ORBUITranslatedText& film;
    engine::SceneObject& wrong;
    engine::SceneObject& result;
    engine::Text& resultIcon;
    ORBUITranslatedText& resultTitle;
    ORBUITranslatedText& resultFilm;
    engine::Image& resultPicture;
};

// Pointers, because a lookup can find nothing. Without an inventory BuildFrame leaves out the
// lives and the power-ups; without a game manager WireOutcomes shows nothing for a wrong pick.
struct Systems {
    VFTGameManager* gameManager;
    GameInventory* inventory;
};

Systems Find(engine::Scene& scene) {
    auto& scenes = scene.GetWorld().Scenes();
    return {scenes.FindComponent<VFTGameManager>(true), scenes.FindComponent<GameInventory>(true)};
}

/// A large picture on the light card, drawn at its own proportions.
engine::Image& Picture(engine::SceneObject& parent, const std::string& name, Rect at) {
    auto& back = ui::Panel(parent, name, at, pal::Card, pal::CardRadius);
    auto& picture = ui::Layer(back.Owner(), "Picture").AddComponent<engine::Image>();
    // A margin of 8 % on each side: on a 520 wide card the picture starts at 41.6 and is 436.8
    // wide. The picture fits itself into that box without stretching.
    ui::Place(picture.Owner(), {at.width * 0.08f, at.height * 0.08f, at.width * 0.84f, at.height * 0.84f});
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    return picture;
}

/// Hides the popup; ResetOnClose puts it back as it opens.
void Close(engine::SceneObject& popup) { popup.SetActive(false); }

/// A power-up button with the count of `item`: a tap spends one when `use` acted, and without any
/// opens the store.
void PowerUp(engine::SceneObject& card, const std::string& name, Rect at, const char* emoji, ORBPackageable& item,
             ORBStoreManager* store, std::function<bool()> use) {
    auto parts = ui::TextButton(card, name, at, "", pal::BodySize, pal::PanelRaised);
    ui::AddLeadingIcon(parts, emoji, 40);
    parts.label.SetColor(pal::Accent);
    parts.label.SetFontSize(pal::HeadingSize);
    // The label was created empty; its text is the item's count, set from here on by ShowQuantity.
    ui::ShowQuantity(parts.label, item, store);
    auto& storeOpener = AddPopupOpener(parts.button.Owner(), ObjectsNames::UI_Store);
    parts.button.OnClick().Add([item = engine::Handle<ORBPackageable>(&item), use = std::move(use),
                                open = engine::Handle<ActivateSceneAndObjectByTime>(&storeOpener)] {
        if (!item) return;
        // Less than one whole item counts as none, so the quantity cannot be taken below zero by
        // the tap: the store opens and the power-up is not tried.
        if (item->GetQuantity() < 1.0f) {
            if (open) open->ActivateObjects(true);
            return;
        }
        // The effect comes first and the payment depends on its answer: with 2 in stock, a use
        // that returns true leaves 1, and one that returns false leaves 2.
        if (use()) item->SetQuantity(item->GetQuantity() - 1.0f);
    });
}

/// The card every minigame is played on: title, what to do, the film asked for, the close button,
/// the lives, the power-ups (`star`, `glasses`) and the hidden result card.
Frame BuildFrame(engine::Scene& scene, engine::SceneObject& popup, MiniGameGenericManager& game, const char* title,
                 const char* text, std::function<void()> star, std::function<bool()> glasses) {
    const Systems systems = Find(scene);
    auto& dim = ui::Layer(popup, "Dim").AddComponent<engine::Image>();
    dim.SetColor(pal::Dim);  // the level below is out of play
    auto& card = ui::Panel(popup, "Card",
                           {ui::CentredX(CardWidth), (pal::ScreenHeight - CardHeight) * 0.5f, CardWidth, CardHeight},
                           pal::Panel, pal::CardRadius, true)
                     .Owner();
    ui::TranslatedLabel(card, "Title", {Pad, 28, Inner - 110, 72}, title, pal::TitleSize, pal::Text,
                        ui::Align::MiddleLeft, true);
    auto close =
        ui::TextButton(card, "Close", {CardWidth - Pad - 96, 24, 96, 96}, "✕", pal::HeadingSize, pal::PanelRaised);
    close.button.OnClick().Add([popup = engine::Handle<engine::SceneObject>(&popup)] {
        if (popup) Close(*popup);
    });
    ui::TranslatedLabel(card, "Text", {Pad, 112, Inner, 44}, text, pal::SmallSize, pal::Muted, ui::Align::MiddleLeft);
    auto& film = ui::TranslatedLabel(card, "Film", {Pad, 160, Inner, 64}, "", pal::HeadingSize, pal::Accent,
                                     ui::Align::MiddleLeft, true);

    if (systems.inventory) {
        ORBStoreManager* store = &systems.inventory->Store();
        ui::Icon(card, "LivesIcon", {Pad, HudTop, 64, pal::ButtonHeight}, "❤️", 40);
        auto& lives = ui::Label(card, "Lives", {Pad + 68, HudTop, 120, pal::ButtonHeight}, "", pal::HeadingSize,
                                pal::Text, ui::Align::MiddleLeft, true);
        ui::ShowQuantity(lives, systems.inventory->Lives(), store);
        // The star callback returns nothing, so this wrapper answers true and a tap with stock
        // always costs one. The glasses callback decides for itself whether its use is paid.
        PowerUp(card, "MiniGameStar",
                {CardWidth - Pad - 2 * PowerUpWidth - 16, HudTop, PowerUpWidth, pal::ButtonHeight}, "⭐",
                systems.inventory->Stars(), store, [star = std::move(star)] {
                    star();
                    return true;
                });
        PowerUp(card, "MiniGameGlasses", {CardWidth - Pad - PowerUpWidth, HudTop, PowerUpWidth, pal::ButtonHeight}, "👓",
                systems.inventory->Glasses(), store, std::move(glasses));
    }

    auto& wrong = ui::Panel(card, "Wrong", {CardWidth * 0.5f - 200, PlayTop + 200, 400, pal::ButtonHeight}, pal::Wrong,
                            pal::ButtonRadius)
                      .Owner();
    ui::TranslatedLabel(wrong, "Label", {0, 0, 400, pal::ButtonHeight}, "MINIGAME_NOT_THIS", pal::HeadingSize,
                        pal::Text, ui::Align::MiddleCenter, true);
    // Hidden until WireOutcomes shows it. Its place overlaps the play area, so the builders move
    // it above the pictures they add later.
    wrong.SetActive(false);

    // Over everything else of the card, so nothing under it is pressed once the game is decided.
    auto& result =
        ui::Panel(card, "Result", {0, 0, CardWidth, CardHeight}, pal::PanelRaised, pal::CardRadius, true).Owner();
    auto& icon = ui::Icon(result, "Icon", {Pad, 56, Inner, 130}, "✅", 96);
    auto& resultTitle = ui::TranslatedLabel(result, "Title", {Pad, 200, Inner, 72}, "MINIGAME_WIN", pal::TitleSize,
                                            pal::Text, ui::Align::MiddleCenter, true);
    ui::TranslatedLabel(result, "Caption", {Pad, 290, Inner, 44}, "MINIGAME_ANSWER", pal::SmallSize, pal::Muted);
    auto& resultFilm = ui::TranslatedLabel(result, "Film", {Pad, 336, Inner, 64}, "", pal::HeadingSize, pal::Accent,
                                           ui::Align::MiddleCenter, true);
    auto& resultPicture = Picture(result, "PictureCard", {CardWidth * 0.5f - 220, 430, 440, 440});
    auto next = ui::TranslatedButton(result, "Continue",
                                     {Pad, CardHeight - Pad - pal::ButtonHeight, Inner, pal::ButtonHeight}, "CONTINUE");
    next.button.OnClick().Add([popup = engine::Handle<engine::SceneObject>(&popup)] {
        if (popup) Close(*popup);
    });
    // Starts hidden, as the popup opens on a round that is still undecided.
    result.SetActive(false);

    auto& reset = popup.AddComponent<ResetOnClose>();
    reset.onClose.Add([game = engine::Handle<MiniGameGenericManager>(&game),
                       result = engine::Handle<engine::SceneObject>(&result),
                       wrong = engine::Handle<engine::SceneObject>(&wrong)] {
        // Pending calls go first, or a pixel time-out could still strike after the popup was
        // closed. That also drops the call that would have hidden the wrong label, so the label
        // has to be hidden here by hand.
        if (game) game->CancelInvoke();
        if (result) result->SetActive(false);
        if (wrong) wrong->SetActive(false);
    });
    // The values must follow the order of Frame's fields. Several neighbours have the same type,
    // such as wrong and result or the two result texts, so a swapped pair would still compile.
    return {popup, card, film, wrong, result, icon, resultTitle, resultFilm, resultPicture};
}

/// What the game's outcomes show: a win or a lost round on the result card, a wrong pick that
/// leaves lives as a short "Not that one!" when `wrongEndsRound` is false, and a lost game closes
/// the minigame (the game's lost popup follows).
void WireOutcomes(const Frame& frame, MiniGameGenericManager& game, bool wrongEndsRound) {
    GameAnalytics::ReportMiniGame(game.analytics);
    // Each part is copied into a handle because the events fire long after the builder and its
    // Frame are gone.
    const auto popup = engine::Handle<engine::SceneObject>(&frame.popup);
    const auto result = engine::Handle<engine::SceneObject>(&frame.result);
    const auto wrong = engine::Handle<engine::SceneObject>(&frame.wrong);
    const auto icon = engine::Handle<engine::Text>(&frame.resultIcon);
    const auto title = engine::Handle<ORBUITranslatedText>(&frame.resultTitle);
    const auto film = engine::Handle<ORBUITranslatedText>(&frame.resultFilm);
    const auto picture = engine::Handle<engine::Image>(&frame.resultPicture);
    const auto self = engine::Handle<MiniGameGenericManager>(&game);
    const auto show = [=](bool won) {
        // The icon, texts and picture used below were built inside the result card, so testing the
        // card's handle stands for them too.
        if (!result || !self) return;
        // A round is decided: a waiting time-out or label call must not act on it any more. The
        // wrong label loses its own hiding call here, so it is hidden directly on the next line.
        self->CancelInvoke();
        if (wrong) wrong->SetActive(false);
        icon->SetText(won ? "✅" : "❌");
        title->SetTranslationKey(won ? "MINIGAME_WIN" : "MINIGAME_LOSE");
        // The answer is read from the game when the event fires, not when it is wired, so each
        // round shows its own film and object. Both fields must still describe the decided round
        // at that moment.
        film->SetTranslationKey(self->correctFilmID);
        picture->SetSprite(VFTFillLevelInfo::GetImageFilmByObjectImageID(self->correctObject));
        result->SetActive(true);
    };
    game.onCorrect.Add([show] { show(true); });
    game.onWrong.Add([=] {
        if (!self || !self->gameManager) return;
        // True for the pixel picture, where one wrong answer ends the round on the result card.
        // The other three pass false and let the player go on after the short label.
        if (wrongEndsRound) {
            show(false);
        } else if (wrong) {
            wrong->SetActive(true);
            self->Invoke(WrongCall, WrongSeconds, [wrong] {
                if (wrong) wrong->SetActive(false);
            });
        }
    });
    game.onFail.Add([popup] {
        // No result card here: the popup just goes away, which leaves the screen free for the lost
        // popup.
        if (popup) Close(*popup);
    });
}

// The flip-through.

void BuildGif(engine::Scene& scene, engine::SceneObject& popup) {
    auto& game = popup.AddComponent<MiniGame01GifManager>();
    const auto self = engine::Handle<MiniGame01GifManager>(&game);
    const Frame frame = BuildFrame(
        scene, popup, game, "MINIGAME_GIF_TITLE", "MINIGAME_GIF_TEXT",
        [self] {
            if (self) self->PushStarPowerUp();
        },
        [self] { return self && self->PushGlassesPowerUp(); });
    game.gameManager = Find(scene).gameManager;
    game.filmName = &frame.film;
    game.spriteImage = &Picture(frame.card, "PictureCard", {CardWidth * 0.5f - 260, PlayTop, 520, 520});
    // Just below the picture: 236 + 520 + 40 = 796. Both buttons of the row are 296 wide.
    const float row = PlayTop + 520 + 40;
    auto next = ui::TranslatedButton(frame.card, "Next", {Pad, row, Inner * 0.5f - 8, pal::ButtonHeight},
                                     "MINIGAME_NEXT", pal::PanelRaised, pal::Text);
    next.button.OnClick().Add([self] {
        if (self) self->NextSprite();
    });
    auto choose = ui::TranslatedButton(
        frame.card, "Choose", {Pad + Inner * 0.5f + 8, row, Inner * 0.5f - 8, pal::ButtonHeight}, "MINIGAME_CHOOSE");
    choose.button.OnClick().Add([self] {
        if (self) self->Pushed();
    });
    // The picture and buttons were added after the frame, so they would lie over these two. The
    // label is raised first and the result card second, which leaves the card on top of
    // everything.
    frame.card.FindChild("Wrong")->SetAsLastSibling();
    frame.result.SetAsLastSibling();
    WireOutcomes(frame, game, false);
}

// Four objects.

void Build4Objects(engine::Scene& scene, engine::SceneObject& popup) {
    auto& game = popup.AddComponent<MiniGame02x4ObjectsManager>();
    const auto self = engine::Handle<MiniGame02x4ObjectsManager>(&game);
    const Frame frame = BuildFrame(
        scene, popup, game, "MINIGAME_4OBJ_TITLE", "MINIGAME_4OBJ_TEXT",
        [self] {
            if (self) self->PushStarPowerUp();
        },
        [self] {
            if (self) self->PushGlassesPowerUp();
            // Counts as used as long as the game exists; the answer does not depend on what the
            // glasses did.
            return static_cast<bool>(self);
        });
    game.gameManager = Find(scene).gameManager;
    game.filmName = &frame.film;
    // The picture pressed is shown large on the result card.
    game.spriteImage = &frame.resultPicture;
    constexpr float Size = 296.0f;
    constexpr float Gap = 16.0f;
    for (int i = 0; i < 4; ++i) {
        // A two by two grid: the remainder of i gives the column and its half the row. Slot 4 (i =
        // 3) is column 1, row 1: x = 32 + 312 = 344 and y = 236 + 312 = 548. Its right edge, 640,
        // meets the card's padding.
        const float x = CardWidth * 0.5f - Size - Gap * 0.5f + static_cast<float>(i % 2) * (Size + Gap);
        const float y = PlayTop + static_cast<float>(i / 2) * (Size + Gap);
        const std::string name = "Slot" + std::to_string(i + 1);
        auto& slot = ui::Panel(frame.card, name, {x, y, Size, Size}, pal::Card, pal::CardRadius).Owner();
        // Built by hand instead of with Picture(), which turns the raycast target off: here the
        // picture itself is the button and has to receive the press.
        auto& picture = ui::Layer(slot, "Picture").AddComponent<engine::Image>();
        ui::Place(picture.Owner(), {Size * 0.08f, Size * 0.08f, Size * 0.84f, Size * 0.84f});
        picture.SetPreserveAspect(true);
        auto& button = picture.Owner().AddComponent<engine::Button>();
        button.SetTargetGraphic(&picture);
        // The pressed image is what tells the game which object was picked, so this must be the
        // same image that goes into fourImages below.
        button.OnClick().Add([self, image = engine::Handle<engine::Image>(&picture)] {
            if (self && image) self->Pushed(image.Get());
        });
        game.fourImages.emplace_back(&picture);
    }
    frame.card.FindChild("Wrong")->SetAsLastSibling();
    frame.result.SetAsLastSibling();
    WireOutcomes(frame, game, false);
}

// The pixel picture.

void BuildPixel(engine::Scene& scene, engine::SceneObject& popup) {
    auto& game = popup.AddComponent<MiniGame03PixelManager>();
    const auto self = engine::Handle<MiniGame03PixelManager>(&game);
    const Frame frame = BuildFrame(
        scene, popup, game, "MINIGAME_PIXEL_TITLE", "MINIGAME_PIXEL_TEXT",
        [self] {
            if (self) self->PUPushed();
        },
        [self] {
            if (self) self->PUGlassesPushed();
            return static_cast<bool>(self);
        });
    game.gameManager = Find(scene).gameManager;
    game.forceDifferentsFilmsObjects = true;  // one button per film
    game.animationCurvePixel = MiniGameScreens::PixelSharpening();
    game.useRotation = true;
    game.useNoise = true;
    // The game gets no filmName in this minigame, since naming the film would give the answer
    // away.
    frame.film.Owner().SetActive(false);  // the films are the answers

    constexpr float PictureSize = 540.0f;
    // The hidden film label took the space from 160 to 224, so this picture can start at 236 - 56
    // = 180, higher than in the other minigames.
    game.obj = &Picture(frame.card, "PictureCard",
                        {CardWidth * 0.5f - PictureSize * 0.5f, PlayTop - 56, PictureSize, PictureSize});
    auto play = ui::TranslatedButton(
        frame.card, "Play", {CardWidth * 0.5f - 130, PlayTop - 56 + PictureSize * 0.5f - 48, 260, pal::ButtonHeight},
        "PLAY");
    ui::AddLeadingIcon(play, "▶️", 36);
    const auto playObject = engine::Handle<engine::SceneObject>(&play.button.Owner());
    // The play button lies on the picture and hides once pressed, which also keeps a second press
    // from starting a second time-out.
    play.button.OnClick().Add([self, playObject] {
        if (!self) return;
        self->PlayPushed();
        if (playObject) playObject->SetActive(false);
        // The time-out covers the animation and the grace after it: an animationTime of 4 gives 9
        // seconds. A negative time counts as 0, so the full 5 seconds of grace remain.
        self->Invoke(TimeOutCall, std::max(self->animationTime, 0.0f) + PixelGraceSeconds, [self] {
            // The round may have ended in the meantime, so time only runs out on one that is still
            // being played.
            if (self && self->playing) self->PusedVoid();
        });
    });
    // A round answered, or left unfinished, shows its play button again for the next one.
    const auto showPlay = [playObject] {
        if (playObject) playObject->SetActive(true);
    };
    game.onCorrect.Add(showPlay);
    game.onWrong.Add(showPlay);
    // BuildFrame has already added this component, so it is used without a test. This handler
    // joins the frame's own, which cancels the time-out and hides the result card.
    popup.GetComponent<ResetOnClose>()->onClose.Add([self, showPlay] {
        if (!self) return;
        // Opened again on this level it is the same picture: unreadable again until played.
        self->playing = false;
        self->UpdateMaterial(0.0f);
        showPlay();
    });

    // The answers start below the picture: 180 + 540 + 32 = 752.
    const float top = PlayTop - 56 + PictureSize + 32;
    for (int i = 0; i < 4; ++i) {
        const float x = Pad + static_cast<float>(i % 2) * (Inner * 0.5f + 8);
        const float y = top + static_cast<float>(i / 2) * (pal::ButtonHeight + 16);
        auto answer =
            ui::TranslatedButton(frame.card, "Answer" + std::to_string(i + 1),
                                 {x, y, Inner * 0.5f - 8, pal::ButtonHeight}, "", pal::PanelRaised, pal::Text);
        answer.label.SetFontSize(pal::BodySize);
        // Film names differ in length and language, and a button is only 296 wide, so long ones
        // break into lines.
        answer.label.SetWrap(true);
        answer.button.OnClick().Add([self, label = engine::Handle<ORBUITranslatedText>(answer.translated)] {
            if (!self || !label) return;
            // Cancelled before the answer is handed on, so the time-out cannot judge a round that
            // has just been answered.
            self->CancelInvoke(TimeOutCall);
            self->Pushed(label.Get());
        });
        // The game writes the film names into these labels, and a press hands back the same label,
        // so the two must stay paired.
        game.filmsText.emplace_back(answer.translated);
    }
    frame.card.FindChild("Wrong")->SetAsLastSibling();
    frame.result.SetAsLastSibling();
    // True, as this round allows a single answer.
    WireOutcomes(frame, game, true);
}

// Colouring.

constexpr float ColorPictureSize = 470.0f;
constexpr float SwatchSize = 124.0f;
constexpr int SwatchColumns = 4;
// 236 + 470 + 24 = 730. A larger picture pushes the colours down towards the row of lives.
constexpr float SwatchTop = PlayTop + ColorPictureSize + 24.0f;
constexpr const char* ColorButtonTemplate = "ColoringColorButton";

/// Where the colour button at `index` (among the shown ones, in their order) goes in the parent
/// that holds them: rows of four, centred.
Rect SwatchPlace(int index, int shown) {
    const int row = index / SwatchColumns;
    // Only the last row can be short: with 6 shown, row 1 holds min(4, 6 - 4) = 2. The index has
    // to be below shown, or the row would come out empty or negative.
    const int inRow = std::min(SwatchColumns, shown - row * SwatchColumns);
    const float gap = (Inner - SwatchColumns * SwatchSize) / (SwatchColumns - 1);
    const float rowWidth = static_cast<float>(inRow) * SwatchSize + static_cast<float>(inRow - 1) * gap;
    // For index 5 of 6, the row is 2 * 124 + 37.3 = 285.3 wide and starts at 161.3; column 1 adds
    // another 161.3, so x is about 322.7 and y is 144.
    const float x = (Inner - rowWidth) * 0.5f + static_cast<float>(index % SwatchColumns) * (SwatchSize + gap);
    return {x, static_cast<float>(row) * (SwatchSize + 20.0f), SwatchSize, SwatchSize};
}

/// One colour button: the colour (its image), its crossed-out overlay as first child, and a tick
/// shown once it was found. A press colours in or costs a life; the button then shows which.
void BuildColorButton(engine::SceneObject& root) {
    ui::Place(root, {0, 0, SwatchSize, SwatchSize});
    auto& swatch = root.AddComponent<engine::Image>();
    swatch.SetCornerRadius(SwatchSize * 0.5f);
    auto& button = root.AddComponent<engine::Button>();
    button.SetTargetGraphic(&swatch);
    // Added before the tick so that it stays the first child of the button.
    auto& crossed = ui::Panel(root, "CrossedOut", {0, 0, SwatchSize, SwatchSize}, pal::Dim, SwatchSize * 0.5f).Owner();
    ui::Label(crossed, "Mark", {0, 0, SwatchSize, SwatchSize}, "✕", pal::TitleSize, pal::Wrong, ui::Align::MiddleCenter,
              true);
    crossed.SetActive(false);
    auto& found = ui::Panel(root, "Found", {SwatchSize * 0.25f, SwatchSize * 0.25f, SwatchSize * 0.5f, SwatchSize * 0.5f},
                            pal::Right, SwatchSize * 0.25f)
                      .Owner();
    ui::Label(found, "Mark", {0, 0, SwatchSize * 0.5f, SwatchSize * 0.5f}, "✓", pal::HeadingSize, pal::Text,
              ui::Align::MiddleCenter, true);
    found.SetActive(false);
    button.OnClick().Add([image = engine::Handle<engine::Image>(&swatch)] {
        if (!image) return;
        // The template builder knows no popup, so the game is looked up through the parents at the
        // time of the press. The button has to sit somewhere below the object that carries the
        // game.
        auto* game = image->Owner().GetComponentInParent<Minigame04Coloring>();
        if (!game) return;
        const engine::Color color = image->GetColor();
        // Asked before the press is passed on, since afterwards the list may already hold this
        // colour and a first press would look like a repeated one.
        const bool wasPushed = std::find(game->alreadyPushedColor.begin(), game->alreadyPushedColor.end(), color) !=
                               game->alreadyPushedColor.end();
        game->PushColorButton(image.Get());
        // A repeated press leaves the marks as they are. The image is tested again because the
        // call may have removed the button.
        if (wasPushed || !image) return;
        const auto& right = game->alreadyPushedCorrectColor;
        // The game decides what was right; this only looks the colour up in its list of found ones
        // and shows the tick, or else the cross.
        if (std::find(right.begin(), right.end(), color) != right.end()) {
            if (auto* tick = image->Owner().FindChild("Found")) tick->SetActive(true);
        } else if (auto* overlay = Minigame04Coloring::Overlay(*image)) {
            overlay->SetActive(true);
        }
    });
}

/// Lays the shown colour buttons out in their order (the set-up shuffles them).
class ColorSwatches : public engine::Component {
protected:
    void OnUpdate() override {
        int shown = 0;
        // Counted in a pass of its own, because the centring of a short row depends on the total
        // before the first button is placed.
        for (const auto& child : Owner().Children()) shown += child->ActiveSelf() ? 1 : 0;
        int index = 0;
        for (const auto& child : Owner().Children()) {
            if (!child->ActiveSelf()) continue;
            // The index moves on only for shown buttons, so hidden ones leave no gap in the rows.
            const Rect at = SwatchPlace(index++, shown);
            // SwatchPlace gives the corner, while the position set is the middle: the first button
            // of a full row goes to x = 0 + 62.
            if (auto* rect = child->GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition({at.x + at.width * 0.5f, at.y + at.height * 0.5f});
            // A new set-up starts with no marks.
            const auto* image = child->GetComponent<engine::Image>();
            auto* game = Owner().GetComponentInParent<Minigame04Coloring>();
            if (!image || !game) continue;
            const bool pushed = std::find(game->alreadyPushedColor.begin(), game->alreadyPushedColor.end(),
                                          image->GetColor()) != game->alreadyPushedColor.end();
            // Marks are only taken away here, never set. Once the game's list no longer holds a
            // colour, its button loses the tick and the cross at the next update; this needs a
            // press to be listed before that update.
            if (!pushed) {
                if (auto* tick = child->FindChild("Found")) tick->SetActive(false);
                if (auto* overlay = Minigame04Coloring::Overlay(*image)) overlay->SetActive(false);
            }
        }
    }
};

void BuildColoring(engine::Scene& scene, engine::SceneObject& popup) {
    auto& templates = scene.GetWorld().Service<engine::Templates>();
    // The templates are shared by the world, so the name is registered only if an earlier build
    // has not done it.
    if (!templates.Has(ColorButtonTemplate)) templates.Register(ColorButtonTemplate, BuildColorButton);

    auto& game = popup.AddComponent<Minigame04Coloring>();
    const auto self = engine::Handle<Minigame04Coloring>(&game);
    const Frame frame = BuildFrame(
        scene, popup, game, "MINIGAME_COLOR_TITLE", "MINIGAME_COLOR_TEXT",
        [self] {
            if (self) self->PUStarPushed();
        },
        [self] {
            if (self) self->PUGlasses3DPushed();
            return static_cast<bool>(self);
        });
    game.gameManager = Find(scene).gameManager;
    game.filmName = &frame.film;
    game.objToColoring = &Picture(frame.card, "PictureCard",
                                  {CardWidth * 0.5f - ColorPictureSize * 0.5f, PlayTop, ColorPictureSize,
                                   ColorPictureSize});
    // High enough for two rows: 2 * 124 + 20 = 268, which is room for eight colours.
    auto& swatches = ui::Panel(frame.card, "Colors", {Pad, SwatchTop, Inner, 2 * SwatchSize + 20.0f},
                               engine::Color::Clear(), 0.0f)
                         .Owner();
    swatches.AddComponent<ColorSwatches>();
    // Created under the panel, and so inside the popup, where its press handler finds the game and
    // ColorSwatches lays it out.
    auto* first = templates.Instantiate(ColorButtonTemplate, scene, &swatches);
    game.buttonColorToClone = first ? first->GetComponent<engine::Image>() : nullptr;
    game.colorButtonTemplate = ColorButtonTemplate;
    popup.GetComponent<ResetOnClose>()->onClose.Add([self] {
        if (self) self->ClearTMPTextures();
    });
    frame.card.FindChild("Wrong")->SetAsLastSibling();
    frame.result.SetAsLastSibling();
    WireOutcomes(frame, game, false);
}

}  // namespace

// With these end slopes the cubic between the keys is 2(t³ - t²) + (3t² - 2t³) = t². Half of the
// progress gives a sharpness of 0.25, and 0.9 gives 0.81.
engine::AnimationCurve MiniGameScreens::PixelSharpening() {
    // The square of the progress: the tangents are its slopes, so the curve is exactly that square.
    return engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 2.0f}});
}

// Only hands the builders over; no screen is made here. A further minigame needs a builder that
// takes the scene and the popup, and its own line here.
void MiniGameScreens::RegisterPopups() {
    PopupScenes::SetBuilder(ObjectsNames::UI_Minigame01Gif, BuildGif);
    PopupScenes::SetBuilder(ObjectsNames::UI_Minigame02X4Object, Build4Objects);
    PopupScenes::SetBuilder(ObjectsNames::UI_Minigame03Pixel, BuildPixel);
    PopupScenes::SetBuilder(ObjectsNames::UI_Minigame04Coloring, BuildColoring);
}

}  // namespace scenes
