/*
 * Builds the story card popup and registers that builder for UI_LevelStory. A VFTLevelStoryCard on
 * the popup holds the behaviour: the builder hands it the labels and objects it works on, and the
 * buttons call back into it to show the reasons, report one or hide them again. A report then
 * leaves through its onReport event, which is passed on to analytics here.
 */
#include "scenes/LevelStoryCard.h"

#include <string>

#include "game/core/VFTGameManager.h"
#include "game/core/VFTLevelStoryCard.h"
#include "game/services/analytics/VFTAnalytics.h"
#include "scenes/PopupScenes.h"
#include "scenes/UiFactory.h"

namespace scenes {

namespace {

namespace pal = palette;

constexpr float CardWidth = 600.0f;
constexpr float Pad = 40.0f;
constexpr float Inner = CardWidth - 2 * Pad;
constexpr float Gap = 16.0f;
constexpr float StoryHeight = 190.0f;
// The terms follow the steps of y in BuildPopup, from the top padding through the icon, title,
// film and story to the two button rows. They add up to 546 plus two button heights, so a row
// added or resized there has to be changed here too.
constexpr float CardHeight = Pad + 100 + 64 + 64 + StoryHeight + Gap + 2 * (pal::ButtonHeight + Gap) + Pad;

/// The translation key of each reason's button, in the order of the card's reasons.
constexpr const char* ReasonKeys[] = {"STORY_REASON_WRONG_ANSWER", "STORY_REASON_UNCLEAR_PICTURE",
                                      "STORY_REASON_UNFAIR_ANSWERS", "STORY_REASON_OTHER"};
// The keys are matched to the reasons by index, so a reason added without its key stops the build.
static_assert(std::size(ReasonKeys) == VFTLevelStoryCard::REPORT_REASONS.size());

void BuildPopup(engine::Scene& scene, engine::SceneObject& popup) {
    auto& dim = ui::Layer(popup, "Dim").AddComponent<engine::Image>();
    dim.SetColor(pal::Dim);  // the level below waits for the card
    auto& card = ui::Panel(popup, "Card",
                           {ui::CentredX(CardWidth), (pal::ScreenHeight - CardHeight) * 0.5f, CardWidth, CardHeight},
                           pal::Panel, pal::CardRadius, true)
                     .Owner();
    // Lives on the popup itself, so it is there for every button below, whichever panel holds
    // them.
    auto& told = popup.AddComponent<VFTLevelStoryCard>();
    told.gameManager = scene.GetWorld().Scenes().FindComponent<VFTGameManager>(true);

    float y = Pad;
    ui::Icon(card, "Icon", {Pad, y, Inner, 90}, "🎞️", 72);
    y += 100;
    ui::TranslatedLabel(card, "Title", {Pad, y, Inner, 56}, "STORY_TITLE", pal::BodySize, pal::Muted,
                        ui::Align::MiddleCenter);
    y += 64;
    // Left empty here, like the story below; the component is given both labels to fill.
    told.filmTitle = &ui::Label(card, "Film", {Pad, y, Inner, 56}, "", pal::HeadingSize, pal::Accent,
                                ui::Align::MiddleCenter, true);
    y += 64;
    auto& story = ui::Label(card, "Story", {Pad, y, Inner, StoryHeight}, "", pal::BodySize, pal::Text,
                            ui::Align::UpperCenter);
    story.SetWrap(true);
    told.story = &story;
    y += StoryHeight + Gap;

    // The button callbacks hold this handle and test it before use, so a tap after the component
    // is gone does nothing.
    const engine::Handle<VFTLevelStoryCard> self(&told);
    auto report = ui::TranslatedButton(card, "Report", {Pad, y, Inner, pal::ButtonHeight}, "STORY_REPORT",
                                       pal::PanelRaised, pal::Text);
    ui::AddLeadingIcon(report, "🚩", 36);
    report.button.OnClick().Add([self] {
        if (self) self->ShowReasons();
    });
    told.reportButton = &report.button.Owner();
    // Takes the same place as the report button, since only one of the two is meant to be seen; y
    // moves on once for both.
    told.thanks = &ui::TranslatedLabel(card, "Thanks", {Pad, y, Inner, pal::ButtonHeight}, "STORY_REPORT_THANKS",
                                       pal::BodySize, pal::Right)
                       .Owner();
    y += pal::ButtonHeight + Gap;
    // Continuing only deactivates the popup, which stays built.
    ui::TranslatedButton(card, "Close", {Pad, y, Inner, pal::ButtonHeight}, "CONTINUE")
        .button.OnClick()
        .Add([popup = engine::Handle<engine::SceneObject>(&popup)] {
            if (popup) popup->SetActive(false);
        });

    // The reasons cover the card's story while the player picks one.
    auto& reasons = ui::Panel(card, "Reasons", {0, 0, CardWidth, CardHeight}, pal::Panel, pal::CardRadius, true).Owner();
    // The panel starts at the card's corner and has its own cursor, so the reasons are laid out
    // from the top again.
    float ry = Pad;
    ui::TranslatedLabel(reasons, "Title", {Pad, ry, Inner, 64}, "STORY_REPORT_TITLE", pal::HeadingSize, pal::Text,
                        ui::Align::MiddleCenter, true);
    ry += 64 + Gap;
    // The first button sits at 40 + 64 + 16 = 120. Four reasons and Cancel take five button rows,
    // and all of them must fit in CardHeight, which does not grow with the number of reasons.
    for (std::size_t i = 0; i < VFTLevelStoryCard::REPORT_REASONS.size(); ++i) {
        const std::string_view reason = VFTLevelStoryCard::REPORT_REASONS[i];
        auto pick = ui::TranslatedButton(reasons, std::string(reason), {Pad, ry, Inner, pal::ButtonHeight},
                                         ReasonKeys[i], pal::PanelRaised, pal::Text);
        pick.button.OnClick().Add([self, reason] {
            if (self) self->Report(reason);
        });
        ry += pal::ButtonHeight + Gap;
    }
    ui::TranslatedButton(reasons, "Cancel", {Pad, ry, Inner, pal::ButtonHeight}, "CANCEL")
        .button.OnClick()
        .Add([self] {
            if (self) self->HideReasons();
        });
    told.reasons = &reasons;
    // Hidden last, once built, so the card opens on the story.
    reasons.SetActive(false);

    // Captures nothing, as the event brings both the level and the reason; without an analytics
    // instance nothing is sent.
    told.onReport.Add([](const LevelStoriesData& level, std::string_view reason) {
        if (VFTAnalytics* facade = VFTAnalytics::Instance())
            facade->EventReportLevel(level.Objectimageid(), level.Filmid(), reason);
    });
}

}  // namespace

void LevelStoryCard::RegisterPopup() { PopupScenes::SetBuilder(ObjectsNames::UI_LevelStory, BuildPopup); }

}  // namespace scenes
