#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/challenge/VFQChallenge.h"
#include "game/core/VFTGameManager.h"
#include "game/localisation/ORBUITranslatedText.h"

namespace Challenge {

/// The screen after a lost challenge: its title and difficulty, a retry while attempts are left
/// and, for the challenges that offer it, going on after a rewarded video.
class VFQChallengeUILose : public engine::Component {
public:
    engine::Handle<engine::Image> stars;
    engine::Handle<ORBUITranslatedText> difficulty;
    engine::Handle<ORBUITranslatedText> title;
    engine::Handle<engine::SceneObject> showAd;
    /// Shown while the lost challenge has attempts left.
    engine::Handle<engine::SceneObject> retry;
    engine::Handle<VFTGameManager> gameManager;
    bool videosAvailable = false;

    void Refresh();
    /// Leaving the screen: the challenge ends for good unless attempts are left.
    void OnBackgroundPushed();

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace Challenge
