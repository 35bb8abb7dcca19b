/*
 * Reads the stored page number on enable and again on every update, and sets the two translation
 * keys anew only when that number differs from the one shown.
 */
#include "scenes/TutorialPage.h"

#include <string>

#include "engine/core/World.h"

namespace scenes {

namespace {

constexpr const char* PageKey = "Show_Tuto_GamePlay__0";
constexpr int PageCount = 6;

int StoredPage() {
    const int page = engine::World::Current().Prefs().GetInt(PageKey, 0);
    // A stored 6 or -1 reads as 0.
    return page >= 0 && page < PageCount ? page : 0;
}

}  // namespace

void TutorialPage::OnEnable() {
    shown_ = StoredPage();
    const std::string page = std::to_string(shown_);
    if (title) title->SetTranslationKey("TUTO_TITLE_" + page);
    if (text) text->SetTranslationKey("TUTO_TEXT_" + page);
}

void TutorialPage::OnUpdate() {
    if (StoredPage() != shown_) OnEnable();
}

}  // namespace scenes
