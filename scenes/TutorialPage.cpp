#include "scenes/TutorialPage.h"

#include <string>

#include "engine/core/World.h"

namespace scenes {

int TutorialPage::StoredPage() {
    const int page = engine::World::Current().Prefs().GetInt(std::string(PageKey), 0);
    return page >= 0 && page < PageCount ? page : 0;
}

void TutorialPage::OnEnable() {
    const std::string page = std::to_string(StoredPage());
    if (title) title->SetTranslationKey("TUTO_TITLE_" + page);
    if (text) text->SetTranslationKey("TUTO_TEXT_" + page);
}

}  // namespace scenes
