/*
 * Fills the card each time it is enabled and sends at most one report per showing. OnEnable resets
 * the buttons and reads the manager's current story, ShowReasons and HideReasons swap the button
 * with the reasons, and Report reads the story again before passing it on.
 */
#include "game/core/VFTLevelStoryCard.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/VFTGameManager.h"
#include "game/localisation/ORBTranslation.h"

namespace {

void Show(const engine::Handle<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

std::string VFTLevelStoryCard::TitleWithYear(const LevelStoriesData& story) {
    // A film id with no translation is shown as the id itself.
    std::string title = ORBTranslation::Instance().Translate(story.Filmid()).value_or(story.Filmid());
    if (story.Year() > 0) title += " (" + std::to_string(story.Year()) + ")";
    return title;
}

void VFTLevelStoryCard::OnEnable() {
    reported_ = false;
    Show(reportButton, true);
    Show(reasons, false);
    Show(thanks, false);
    const auto* shown = gameManager ? &gameManager->LevelStoryShown() : nullptr;
    if (!shown || !*shown) {
        engine::Log::Warning(Name() + " has no story to tell");
        return;
    }
    const LevelStoriesData& told = **shown;
    if (filmTitle) filmTitle->SetText(TitleWithYear(told));
    if (story) {
        // A language without its own text falls back to En().
        const ContentText* text = told.Text(ORBTranslation::Instance().ActualLanguage());
        story->SetText(text ? *text : told.En());
    }
}

void VFTLevelStoryCard::ShowReasons() {
    if (reported_) return;
    Show(reportButton, false);
    Show(reasons, true);
}

void VFTLevelStoryCard::HideReasons() {
    Show(reasons, false);
    Show(reportButton, !reported_);
}

void VFTLevelStoryCard::Report(std::string_view reason) {
    if (reported_ || std::find(REPORT_REASONS.begin(), REPORT_REASONS.end(), reason) == REPORT_REASONS.end()) return;
    const auto* shown = gameManager ? &gameManager->LevelStoryShown() : nullptr;
    if (!shown || !*shown) return;
    // Set before the listeners run, so a listener that calls Report again is turned away at the
    // top.
    reported_ = true;
    Show(reasons, false);
    Show(reportButton, false);
    Show(thanks, true);
    onReport.Invoke(**shown, reason);
}
