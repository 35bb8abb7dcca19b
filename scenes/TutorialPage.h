#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "game/localisation/ORBUITranslatedText.h"

namespace scenes {

/// Fills the tutorial bubble with the page the level's action asked for: the page number (0 to
/// 5) is stored under "Show_Tuto_GamePlay__0"; a missing or unknown number shows the first page.
class TutorialPage : public engine::Component {
public:
    static constexpr std::string_view PageKey = "Show_Tuto_GamePlay__0";
    static constexpr int PageCount = 6;

    engine::Handle<ORBUITranslatedText> title;
    engine::Handle<ORBUITranslatedText> text;

    /// The stored page, or 0 when it is missing or outside 0..5.
    static int StoredPage();

protected:
    void OnEnable() override;
};

}  // namespace scenes
