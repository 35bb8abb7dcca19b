#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/FilmLevelsData.h"
#include "game/core/VFTFillLevelInfoReports.h"
#include "game/inventory/AddPackageableValue.h"
#include "game/localisation/ORBUITranslatedText.h"
#include "game/ui/AnimationModifyParameter.h"

class VFTGameManager;
class VFTSurpriseChecker;

/// The gameplay screen: shows the current level (its title and number, the object picture or the
/// quote, two to four answer buttons labelled with film titles) and the counters of lives, stars,
/// help and glasses, and turns a tap on an answer into a right or a wrong answer for the game
/// manager. It carries the two power-ups that act on the buttons (the star taps the right answer,
/// the glasses erase a wrong one), the level's timed action and the pointing hand of the first
/// level.
///
/// It also owns the class-wide cache of object pictures, which level selection, the challenge
/// screens and the minigames share; every level fill empties it.
class VFTFillLevelInfo : public engine::Component {
public:
    static constexpr const char* TIMED_ACTION_INVOKE_ID = "TimedAction";
    /// Bool parameters of a heart's animator: "out" plays the heart just lost, "reset" shows it still.
    static constexpr const char* OUT = "out";
    static constexpr const char* RESET = "reset";
    /// The `imagestatus` of a level that shows a quote instead of a picture.
    static constexpr const char* IMAGE_STATUS_TEXT = "Text";
    /// Real seconds between the screen becoming active and the first fill, so the scene's other
    /// components (the translations above all) are ready.
    static constexpr double INIT_WAIT_SECONDS = 0.1;
    /// Game seconds between two attempts at a missing picture.
    static constexpr double IMAGE_RETRY_SECONDS = 10.0;
    /// Game seconds between two checks of whether the screen can run a waiting timed action.
    static constexpr float TIMED_ACTION_RETRY_SECONDS = 1.0f;
    /// Game seconds after which ResetTransitionUntilNextLevel lets taps count again.
    static constexpr double TRANSITION_RESET_SECONDS = 1.0;

    // Authored fields.
    engine::Handle<VFTGameManager> gameManager;
    /// The level title; its label shows the translated word and the level number.
    engine::Handle<ORBUITranslatedText> level;
    engine::Handle<engine::Image> imageFilm;
    /// Background of the quote; its object is shown on quote levels.
    engine::Handle<engine::Image> quoteBackground;
    engine::Handle<ORBUITranslatedText> quoteText;
    /// The answer buttons' labels; a label's key is the film ID it stands for. The button of a label
    /// is the background image on the label's object or its parents.
    engine::Handle<ORBUITranslatedText> answer1;
    engine::Handle<ORBUITranslatedText> answer2;
    engine::Handle<ORBUITranslatedText> answer3;
    engine::Handle<ORBUITranslatedText> answer4;
    /// Backgrounds of an answer button: wrong, right, not answered yet.
    std::shared_ptr<engine::Sprite> buttonWrong;
    std::shared_ptr<engine::Sprite> buttonCorrect;
    std::shared_ptr<engine::Sprite> buttonNeutral;
    /// The buttons' background images, in the order of answer1 to answer4.
    std::vector<engine::Handle<engine::Image>> buttons;
    /// Fires the trigger of the animation to the next level.
    engine::Handle<AnimationModifyParameter> animatorNextLevel;
    /// The heart icons, each with an animator (bools "reset" and "out") on it or in its children.
    std::vector<engine::Handle<engine::SceneObject>> livesImageHUD;
    /// The count of lives beyond the hearts' three; its parent is hidden when there are none.
    engine::Handle<engine::Text> livesHUD;
    engine::Handle<engine::Text> starsHUD;
    engine::Handle<engine::Text> helpHUD;
    engine::Handle<engine::Text> glassesHUD;
    /// The gameplay screen's group: a timed action waits while it is not interactable.
    engine::Handle<engine::CanvasGroup> canvasGroupUIGamePlay;
    /// Gives a glass back when the glasses find nothing to erase.
    engine::Handle<AddPackageableValue> addGlasses;
    /// The surprise progress bar; may be none.
    engine::Handle<VFTSurpriseChecker> surpriseChecker;
    /// Receives the first button as its selected object at each fill.
    engine::Handle<engine::EventSystem> eventSystem;
    /// A tapped wrong answer, a tapped right answer (not the star's), a picture nowhere to be found.
    engine::EventList<> onWrongAnswer;
    engine::EventList<> onCorrectAnswer;
    engine::EventList<> onSpriteNotDownloaded;
    /// Asked to check its challenge after each new level the fade fills: the challenge notice
    /// wires its CheckChallenge here (a challenge that unlocks at the level just reached).
    engine::EventList<> challengeNotification;
    /// Pointing hands, one per button in button order.
    std::array<engine::Handle<engine::Image>, 4> hands;
    VFTFillLevelInfoReports reports;

    // Start-up and counters.
    /// Waits INIT_WAIT_SECONDS of real time, then shows the current level and the counters.
    engine::Routine WaitUntilInit();
    /// The four counters, in the order lives, stars, help, glasses.
    void UpdateHud();
    /// The hearts (the one just lost plays "out") and the count of lives beyond three.
    void UpdateLivesHUD();
    void UpdateStartsHUD();
    void UpdateHelpHUD();
    void UpdateGlassesHUD();

    // Levels.
    /// Shows the current level (the game manager's current row; a level 0 becomes 1).
    void FillActualLevel();
    /// Shows `levelData`: buttons neutral and labelled with its answers in random order, title,
    /// picture or quote, timed and start actions, surprise bar, hand hint.
    void FillActualLevel(const FilmLevelsData& levelData);
    /// Run when the next-level animation reaches its state: advances the level, shows it and asks
    /// the challenge notice to check. At the end of the table the old level stays. Taps count
    /// again in both cases.
    void FillNextLevel();
    /// Plays the animation to the next level; its state hook then fills the next level.
    void AnimateToNextLevel();
    /// Runs the level's timed action once the screen can be used (checked again every second).
    void TimedAction();
    /// Lets taps count again TRANSITION_RESET_SECONDS from now, if they are still held.
    void ResetTransitionUntilNextLevel();

    // Answers and power-ups.
    /// A tap on an answer button; ignored from a right answer until the next level is filled.
    void Answered(ORBUITranslatedText* buttonPushed) {
        if (!transitionUntilNextLevel_) Answered(buttonPushed, false);
    }
    /// Judges the answer of `buttonPushed`; each button counts once per level. A power-up's answer
    /// (`isPowerUp`) neither fires the tap events nor, when wrong, costs anything.
    void Answered(ORBUITranslatedText* buttonPushed, bool isPowerUp);
    /// The star: answers the right button (the caller has spent the star).
    void StarPUPushCorrectButton();
    /// The glasses: marks one wrong answer not tapped yet, chosen at random (the caller has spent
    /// the glass, which is given back when there is nothing left to mark).
    void GlassesPUEraseIncorrectButton();

    // Picture cache: the running world's ObjectPictureCache.
    /// The picture of an object: from the cache, else a downloaded bundle, else the shipped
    /// "FilmsObjects/<id>" file; entered in the cache when found. None when nowhere.
    static std::shared_ptr<engine::Sprite> GetImageFilmByObjectImageID(const std::string& objectImageID);
    /// Releases every cached picture and frees what nothing uses any more (run at every level fill).
    static void ClearImagesFilmObjects();
    static std::size_t CachedImageCount();

    // Parts of a fill, usable on their own.
    void ShowFilmQuote(bool show);
    /// Shows the picture opaque, or hides it fully transparent.
    void ShowImagePreview(bool show);
    /// Shown: only the hand at the right answer; hidden: every hand.
    void ShowHand(bool show);
    static bool IsQuote(const std::string& imageStatus) { return imageStatus == IMAGE_STATUS_TEXT; }
    /// Whether `answer` is a button of this level standing for the right film.
    bool IsCorrectAnswer(const ORBUITranslatedText* answer) const;
    /// Gives the button of `label` the background `picture`.
    void ChangeButtonColor(const ORBUITranslatedText* label, const std::shared_ptr<engine::Sprite>& picture);
    void ResetButtonsColors();
    /// "SCORE" in the endless mode, "LEVEL" in the others, followed by the current level number.
    void InitLevelTitle();
    void InitPreviewsImageAndQuotes(const FilmLevelsData& levelData);
    void InitFilmQuote(const std::string& objectImageID);
    /// Shows the object's picture; a missing one is reported and tried again every
    /// IMAGE_RETRY_SECONDS while it stays missing.
    void InitImageFilm(const std::string& objectImageID);
    /// Schedules the level's timed action and runs its start action.
    void InitActions(const FilmLevelsData& levelData);

    // Run-time state.
    /// The row on screen; none before the first fill.
    const std::optional<FilmLevelsData>& LevelData() const { return levelData_; }
    /// True from a right answer until the next level is filled.
    bool TransitionUntilNextLevel() const { return transitionUntilNextLevel_; }
    void SetTransitionUntilNextLevel(bool transition) { transitionUntilNextLevel_ = transition; }
    /// Film IDs of the buttons already answered in this level.
    const std::vector<std::string>& IdsAlreadyPushed() const { return idsAlreadyPushed_; }
    /// True while the level's picture is missing.
    bool ImageFilmError() const { return imageFilmError_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// answer1 to answer4.
    std::array<ORBUITranslatedText*, 4> Answers() const;
    /// The labels that stand for an answer of this level (the first ones); a hidden button keeps
    /// the key of an earlier level and must not count.
    std::vector<ORBUITranslatedText*> LevelAnswers() const;
    /// The object shown or hidden for a label's button: that of its background image.
    static engine::SceneObject* ButtonObject(const ORBUITranslatedText& label);
    void RightAnswer(ORBUITranslatedText& label, bool isPowerUp);
    void WrongAnswer(ORBUITranslatedText& label, bool isPowerUp);
    void StopImageRetry();
    engine::Routine RetryImageFilm(std::string objectImageID, double seconds);
    engine::Routine ResetTransitionAfter(double seconds);

    std::optional<FilmLevelsData> levelData_;
    std::vector<std::string> idsAlreadyPushed_;
    /// How many of answer1 to answer4 stand for an answer of the level on screen.
    std::size_t answersShown_ = 0;
    bool transitionUntilNextLevel_ = false;
    bool imageFilmError_ = false;
    engine::RoutineHandle imageRetry_;
};
