#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeRow.h"
#include "game/challenge/VFQChallengeOpenPresent.h"
#include "game/core/VFTGameManager.h"
#include "game/localisation/ORBUITranslatedText.h"

namespace Challenge {

/// The screen after a won challenge: its difficulty, the prize and the present to open (free, or
/// after a rewarded video), out of which icons of the prize burst.
class VFQChallengeUIPrize : public engine::Component {
public:
    engine::Handle<engine::Image> stars;
    engine::Handle<ORBUITranslatedText> difficulty;
    engine::Handle<engine::Text> prizeHeart;
    engine::Handle<engine::Text> prizeGlasses;
    engine::Handle<engine::Text> prizeShare;
    engine::Handle<engine::Text> prizeStar;
    /// The buttons that open the present.
    engine::Handle<engine::SceneObject> monetizeObjects;
    engine::Handle<engine::SceneObject> showAd;
    engine::Handle<engine::SceneObject> openFree;
    engine::Handle<VFTGameManager> gameManager;
    engine::Handle<VFQChallengeOpenPresent> openPresent;
    bool videosAvailable = false;

    /// The icons of each kind (lives, stars, help, glasses): the chest's share of each prize,
    /// the share held to 0 to 100 %, at most VFQChallengeOpenPresent::MAX_ICONS in all.
    static std::array<int, VFQChallengeOpenPresent::KINDS> PresentQuantities(const ChallengeRow& row);

    void Refresh();
    void OpenPresent();
    void OnBackgroundPushed();

protected:
    void OnEnable() override { Refresh(); }

private:
    /// The challenge just won: the one the game manager played, else the panel's.
    const ChallengeRow* WonChallenge() const;
};

}  // namespace Challenge
