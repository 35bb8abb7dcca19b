#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "game/content/FilmLevelsData.h"
#include "game/ui/AnimationModifyParameter.h"

class VFTGameManager;
class VFTSurpriseChecker;

/// The level screen. It owns the class-wide cache of object pictures, which level selection, the
/// challenge screens and the minigames share. Of the level on screen it so far keeps the row, runs
/// its actions, moves the surprise bar and plays the animation to the next level; the answer
/// buttons, the picture and the counters are not shown yet.
class VFTFillLevelInfo : public engine::Component {
public:
    static constexpr const char* TIMED_ACTION_INVOKE_ID = "TimedAction";

    engine::Handle<VFTGameManager> gameManager;
    /// Fires the trigger of the animation to the next level.
    engine::Handle<AnimationModifyParameter> animatorNextLevel;
    /// The gameplay screen's group: a timed action waits while it is not interactable.
    engine::Handle<engine::CanvasGroup> canvasGroupUIGamePlay;
    /// The surprise progress bar; may be none.
    engine::Handle<VFTSurpriseChecker> surpriseChecker;

    /// Shows the current level (the game manager's current row).
    void FillActualLevel();
    /// Shows `levelData`: clears the picture cache, schedules the level's timed action, runs its
    /// start action and moves the surprise bar.
    void FillActualLevel(const FilmLevelsData& levelData);
    /// Run when the next-level animation reaches its state: advances the level and shows it. At
    /// the end of the table the old level stays. Taps count again in both cases.
    void FillNextLevel();
    /// Plays the animation to the next level; its state hook then fills the next level.
    void AnimateToNextLevel();
    /// Runs the level's timed action once the screen can be used (retried every second till then).
    void TimedAction();

    /// The row on screen; none before the first fill.
    const std::optional<FilmLevelsData>& LevelData() const { return levelData_; }
    /// True from a right answer until the next level is filled.
    bool TransitionUntilNextLevel() const { return transitionUntilNextLevel_; }
    void SetTransitionUntilNextLevel(bool transition) { transitionUntilNextLevel_ = transition; }

    /// The picture of an object: from the cache, else a downloaded bundle, else the shipped
    /// "FilmsObjects/<id>" file; entered in the cache when found. None when nowhere.
    static std::shared_ptr<engine::Sprite> GetImageFilmByObjectImageID(const std::string& objectImageID);
    /// Releases every cached picture and frees what nothing uses any more (run at every level fill).
    static void ClearImagesFilmObjects();
    static std::size_t CachedImageCount();

private:
    void InitActions(const FilmLevelsData& levelData);

    std::optional<FilmLevelsData> levelData_;
    bool transitionUntilNextLevel_ = false;
};
