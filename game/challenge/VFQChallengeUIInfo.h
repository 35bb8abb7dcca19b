#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeRow.h"
#include "game/challenge/VFQChallenge.h"
#include "game/localisation/ORBUITranslatedText.h"

namespace Challenge {

/// The current challenge's information screen: its title, icon, difficulty and prize, and the
/// Play button (free, or after a rewarded video) while it can be played. Also the rules the other
/// challenge screens share.
class VFQChallengeUIInfo : public engine::Component {
public:
    static constexpr std::string_view TRANSLATION_KEY_CHALLENGE = "CHALLENGE";
    static constexpr int DIFFICULTY_HARD = 2;
    static constexpr std::array<std::string_view, 3> difficultyTranslationKey{"EASY", "MEDIUM", "HARD"};

    engine::Handle<engine::Image> stars;
    engine::Handle<ORBUITranslatedText> difficulty;
    engine::Handle<ORBUITranslatedText> title;
    engine::Handle<engine::Image> icon;
    /// Shown instead of `icon` when the challenge has no picture.
    engine::Handle<engine::SceneObject> iconFallback;
    engine::Handle<engine::Text> prizeHeart;
    engine::Handle<engine::Text> prizeGlasses;
    engine::Handle<engine::Text> prizeShare;
    engine::Handle<engine::Text> prizeStar;
    engine::Handle<engine::SceneObject> playParent;
    engine::Handle<engine::SceneObject> playFree;
    engine::Handle<engine::SceneObject> showAd;
    /// Found (the active panel with a challenge) when not set.
    engine::Handle<VFQChallenge> challenge;
    /// Whether a rewarded video can be shown; the video button shows only then.
    bool videosAvailable = false;

    /// The difficulty level 0 (easy) to 2 (hard): the average of the limits, halves to even.
    static int DifficultAverage(float min, float max);
    /// The stars' fill for the row's difficulty.
    static float StarsFill(const ChallengeRow& row);
    /// The row's title key, "CHALLENGE" when it has none.
    static std::string TitleKey(const ChallengeRow& row);
    static void ShowDifficulty(const ChallengeRow& row, engine::Image* stars, ORBUITranslatedText* label);
    /// Each prize label shows its amount; the label's parent is hidden for none.
    static void ShowPrizes(const ChallengeRow& row, engine::Text* hearts, engine::Text* glasses, engine::Text* share,
                           engine::Text* stars);

    /// Shows the current challenge.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace Challenge
