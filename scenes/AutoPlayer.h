#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

class VFTFillLevelInfo;
class ORBUITranslatedText;
class InitUIFlow;

namespace engine {
class SceneObject;
}

namespace scenes {

/// Plays the game as a player would, by tapping through the UI pointer like the mouse does:
/// starts a game from the menu, answers each level (mostly right, now and then a wrong answer
/// first while a life can be spared), and closes every popup and house ad that opens with its own
/// button.
/// Reports one line per level and a last line once `levelsToPlay` levels have been passed.
class AutoPlayer : public engine::Component {
public:
    int levelsToPlay = 10;
    /// The menu's button that starts the games it plays ("EndlessButton" for endless runs).
    std::string menuButton = "PlayButton";
    /// The chance of a wrong answer before the right one in a level.
    float wrongAnswerChance = 0.2f;
    /// Real seconds between two taps: about as quick as a quick player.
    double secondsBetweenTaps = 0.2;

    /// How the bot lets time pass when it has no life and no coins for more: the headless game
    /// moves its clock on by the seconds asked; with none the bot waits as long in real time.
    std::function<void(double seconds)> passTime;

    /// "autoplay: level 5 ...", one per level, then "autoplay: played N levels, reached level L".
    engine::EventList<const std::string&> onReport;
    /// The right answer of a level has just been tapped and shows on screen.
    engine::EventList<int> onLevelAnswered;
    engine::EventList<> onFinished;

    bool Finished() const { return finished_; }

protected:
    void OnUpdate() override;

private:
    /// Taps the first popup's closing button; false when no popup is open.
    bool ClosePopup(InitUIFlow& registry);
    /// Closes a house ad over the screen as soon as it lets itself be closed (a video once its
    /// reward is in); true while one covers the screen.
    bool CloseHouseAd();
    void PlayLevel(VFTFillLevelInfo& fill);
    void Tap(const engine::SceneObject& object);
    /// A label of the level on screen that stands for the right film (or a wrong one).
    ORBUITranslatedText* FindAnswer(VFTFillLevelInfo& fill, bool right) const;
    void Finish(const std::string& why);
    /// On the menu with no life left: buys lives when the coins reach, else waits for the next
    /// life. True while it has to wait.
    bool WaitForALife(engine::SceneObject& menu);

    double cooldown_ = 0.0;
    int levelsPlayed_ = 0;
    /// The level being answered (0: none yet), and what happened in it.
    int level_ = 0;
    /// A wrong answer is still to be tapped before the right one.
    bool wrongPlanned_ = false;
    bool rightDone_ = false;
    bool finished_ = false;
    /// On the way to the store to buy lives.
    bool buyingLives_ = false;
    /// Waits in a row that brought no life back: the game gives none, so the bot stops.
    int fruitlessWaits_ = 0;
    bool waitingForLife_ = false;
};

}  // namespace scenes
