#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/core/VFTGameManager.h"
#include "game/localisation/ORBUITranslatedText.h"

namespace scenes {

/// The no-more-lives popup as it opens: after an endless run lost with lives left it says that
/// the run is over, with the score reached and the best score, and offers another run in place of
/// the store; otherwise it says that the lives are gone and offers the store.
class NoMoreLivesPanel : public engine::Component {
public:
    static constexpr const char* RUN_OVER_TITLE = "ENDLESS_OVER_TITLE";
    /// "{0}" is the score reached.
    static constexpr const char* RUN_OVER_SCORE = "ENDLESS_OVER_TEXT";
    /// "{0}" is the best score.
    static constexpr const char* RUN_OVER_BEST = "ENDLESS_BEST";

    engine::Handle<VFTGameManager> gameManager;
    engine::Handle<ORBUITranslatedText> title;
    engine::Handle<ORBUITranslatedText> text;
    engine::Handle<engine::SceneObject> storeButton;
    engine::Handle<engine::SceneObject> anotherRunButton;

protected:
    void OnEnable() override;
};

}  // namespace scenes
