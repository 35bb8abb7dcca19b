#pragma once

#include "engine/core/Component.h"
#include "game/localisation/ORBUITranslatedText.h"

namespace scenes {

/// Fills the tutorial bubble with the page the level's action asked for: the page number (0 to
/// 5) is stored under "Show_Tuto_GamePlay__0"; a missing or unknown number shows the first page.
/// A page asked for while the bubble is open replaces the one it shows.
class TutorialPage : public engine::Component {
public:
    engine::Handle<ORBUITranslatedText> title;
    engine::Handle<ORBUITranslatedText> text;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    int shown_ = -1;
};

}  // namespace scenes
