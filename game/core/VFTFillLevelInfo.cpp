/*
 * Drives the gameplay screen from one level row. A fill copies the row, relabels the answer
 * buttons, loads the picture or quote and starts the row's actions. A tap is then judged against
 * that copy and passed to the game manager, whose routine later starts the animation that leads to
 * FillNextLevel. The transition flag holds taps back from a right answer until that fill, and the
 * list of pushed film IDs makes a film count once per level. The counters are read from the game
 * manager's items and do not depend on a fill.
 */
#include "game/core/VFTFillLevelInfo.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/ObjectPictureCache.h"
#include "game/core/Randomizer.h"
#include "game/core/VFTGameManager.h"
#include "game/core/VFTSurpriseChecker.h"
#include "game/localisation/ORBTranslation.h"

namespace {

/// A stored quantity as a whole count; the saved game is outside input, so a value out of the
/// int range (or not a number) must not make the conversion undefined.
int Truncated(float quantity) {
    // Not-a-number compares false with both bounds and would reach the cast, so it is sorted out
    // first.
    if (std::isnan(quantity)) return 0;
    constexpr auto lowest = static_cast<float>(std::numeric_limits<int>::min());
    // The largest int, 2147483647, has no exact float and rounds up to 2147483648. A value equal
    // to this bound is therefore already out of range, which is why the test below uses >= and not
    // >.
    constexpr auto highest = static_cast<float>(std::numeric_limits<int>::max());
    if (quantity <= lowest) return std::numeric_limits<int>::min();
    if (quantity >= highest) return std::numeric_limits<int>::max();
    return static_cast<int>(quantity);
}

/// Shows the truncated quantity of `item` in `label`; nothing without either.
void ShowQuantity(const engine::Handle<engine::Text>& label, const engine::Handle<ORBPackageable>& item) {
    if (label && item) label->SetText(std::to_string(Truncated(item->GetQuantity())));
}

void SetActive(const engine::Handle<engine::Image>& image, bool active) {
    if (image) image->Owner().SetActive(active);
}

}  // namespace

// Start-up and counters.

void VFTFillLevelInfo::OnEnable() {
    // Left during the fade to the next level, the screen never filled it: the level shown again
    // must take taps (and power-ups) again.
    transitionUntilNextLevel_ = false;
    StartRoutine(WaitUntilInit());
    if (VFTGameManager::GetGameMode() == GameMode::ChallengeMode && surpriseChecker) surpriseChecker->ResetChallenge();
    // The quote background stays hidden during the wait; the fill shows it again on a quote level.
    ShowFilmQuote(false);
}

void VFTFillLevelInfo::OnDisable() {
    // Its routines stop here, the next-level wait among them: nothing would release the taps.
    transitionUntilNextLevel_ = false;
}

engine::Routine VFTFillLevelInfo::WaitUntilInit() {
    co_await engine::WaitForSecondsRealtime(INIT_WAIT_SECONDS);
    FillActualLevel();
    UpdateHud();
}

void VFTFillLevelInfo::UpdateHud() {
    UpdateLivesHUD();
    UpdateStartsHUD();
    UpdateHelpHUD();
    UpdateGlassesHUD();
}

// Compares the present count with the one stored at the last update to find a lost heart. The
// stored count is overwritten at once, so a second update without a change sees no loss and hides
// the heart that was playing its way out.
void VFTFillLevelInfo::UpdateLivesHUD() {
    if (!gameManager || !gameManager->lives) return;
    ORBPackageable& lives = *gameManager->lives;
    const int now = Truncated(lives.GetQuantity());
    const int before = Truncated(lives.PreviousQuantity());
    lives.SetPreviousQuantity(static_cast<float>(now));

    for (std::size_t i = 0; i < livesImageHUD.size(); ++i) {
        engine::SceneObject* heart = livesImageHUD[i].Get();
        if (!heart) continue;
        engine::Animator* animator = heart->GetComponentInChildren<engine::Animator>(true);
        if (animator) {
            // Both bools are cleared first, so that the state left by an earlier update is not set
            // together with the new one.
            animator->SetBool(RESET, false);
            animator->SetBool(OUT, false);
        }
        // From 3 lives to 2, hearts 0 and 1 stay and heart 2 plays out. From 3 to 1 only heart 1
        // plays out, and heart 2 is hidden at once.
        const int index = static_cast<int>(i);
        if (index < now) {
            heart->SetActive(true);
            if (animator) animator->SetBool(RESET, true);
        } else if (before > now && index == now) {
            // The heart just lost plays its way out; its animation decides when it disappears.
            if (animator) animator->SetBool(OUT, true);
        } else {
            heart->SetActive(false);
            if (animator) animator->SetBool(RESET, true);
        }
    }

    if (!livesHUD) return;
    // Widened before the subtraction, because the lowest int minus 3 would overflow. With 5 lives
    // the label shows 2.
    const long long extra = static_cast<long long>(now) - 3;
    // A label without a parent is hidden and shown by its own object.
    engine::SceneObject* box = livesHUD->Owner().Parent() ? livesHUD->Owner().Parent() : &livesHUD->Owner();
    box->SetActive(extra > 0);
    if (extra > 0) livesHUD->SetText(std::to_string(extra));
}

void VFTFillLevelInfo::UpdateStartsHUD() {
    if (gameManager) ShowQuantity(starsHUD, gameManager->starts);
}

void VFTFillLevelInfo::UpdateHelpHUD() {
    if (gameManager) ShowQuantity(helpHUD, gameManager->help);
}

void VFTFillLevelInfo::UpdateGlassesHUD() {
    if (gameManager) ShowQuantity(glassesHUD, gameManager->glasses);
}

// Levels.

void VFTFillLevelInfo::FillActualLevel() {
    if (!gameManager) {
        engine::Log::Error(Name() + " has no gameManager");
        return;
    }
    // No row comes back at the end of the table, for instance; the screen then keeps what it
    // shows.
    if (const auto row = gameManager->GetActualLevel()) FillActualLevel(*row);
}

// The pushed IDs and the row copy are renewed before the other steps, because the answer checks,
// the power-ups and the timed action all read them. Without a game manager there are no answers,
// and every button is hidden.
void VFTFillLevelInfo::FillActualLevel(const FilmLevelsData& levelData) {
    idsAlreadyPushed_.clear();
    levelData_ = levelData;
    ResetButtonsColors();
    InitLevelTitle();

    const std::vector<std::string> answers =
        gameManager ? gameManager->RandomizeLevelData(levelData) : std::vector<std::string>{};
    const auto labels = Answers();
    // A row can give fewer than four answers: an empty film slot gets no button, nor does a random
    // slot whose draw finds no new film. The hand hint and the power-ups rely on this count to
    // leave hidden buttons out.
    answersShown_ = std::min(answers.size(), labels.size());
    for (std::size_t i = 0; i < answersShown_; ++i) {
        ORBUITranslatedText* label = labels[i];
        if (!label) continue;
        label->SetTranslationKey(answers[i]);
        if (i < 2) {
            const auto text = ORBTranslation::Instance().Translate(answers[i]);
            engine::Log::Info("Answer " + std::to_string(i + 1) + " " + answers[i] + " --> " + text.value_or(""));
        }
    }
    // A button past the row's answers would keep an earlier level's film (and cost a life).
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i]) ButtonObject(*labels[i])->SetActive(i < answersShown_);
    }

    // The cache is emptied before the new picture is fetched; the other way round, the picture
    // just loaded would be dropped from it.
    ClearImagesFilmObjects();
    InitPreviewsImageAndQuotes(levelData);
    InitActions(levelData);
    reports.eventStarLevel.Invoke(levelData);
    if (!buttons.empty() && buttons.front() && eventSystem) eventSystem->SetSelectedObject(&buttons.front()->Owner());
    if (surpriseChecker) surpriseChecker->UpdateSlider();

    // The saved normal-mode level decides in every mode. Normal level 1 shows the hand and level 2
    // takes it away. Another mode played while the normal game is still at level 1 hides it, as
    // the hint may still be showing. From normal level 3 on, the hands are left as they are.
    const int normalLevel = VFTGameManager::ActualLevel(true);
    if (VFTGameManager::GetGameMode() == GameMode::NormalMode) {
        if (normalLevel == 1) ShowHand(true);
        if (normalLevel == 2) ShowHand(false);
    } else if (normalLevel == 1) {
        ShowHand(false);
    }
}

void VFTFillLevelInfo::FillNextLevel() {
    if (gameManager) {
        // The game manager raises the level number before it looks for the row, so in normal mode
        // the number has moved on even when no row comes back and the old level stays on screen.
        if (const auto row = gameManager->GetNextLevel()) {
            FillActualLevel(*row);
            challengeNotification.Invoke();
        }
    } else {
        engine::Log::Error(Name() + " has no gameManager");
    }
    transitionUntilNextLevel_ = false;
}

void VFTFillLevelInfo::AnimateToNextLevel() {
    // Without its animation the screen would wait for the next level for good.
    if (!animatorNextLevel) {
        engine::Log::Error(Name() + " has no animatorNextLevel");
        return;
    }
    animatorNextLevel->ChangeTrigger();
}

void VFTFillLevelInfo::InitActions(const FilmLevelsData& levelData) {
    // TimedAction reads the row when it runs, so a call left over from the level before would fire
    // the new level's action too early.
    CancelInvoke(TIMED_ACTION_INVOKE_ID);
    if (!levelData.Timedaction().empty())
        Invoke(TIMED_ACTION_INVOKE_ID, levelData.Timeforaction(), [this] { TimedAction(); });
    if (!levelData.Actioninit().empty() && gameManager) gameManager->ExecuteAction(levelData.Actioninit());
}

void VFTFillLevelInfo::TimedAction() {
    // A screen without a canvas group counts as usable. The same retry also covers a missing row
    // or game manager.
    const bool usable = (!canvasGroupUIGamePlay || canvasGroupUIGamePlay->Interactable()) && Owner().ActiveSelf();
    if (usable && levelData_ && gameManager) {
        gameManager->ExecuteAction(levelData_->Timedaction());
    } else {
        Invoke(TIMED_ACTION_INVOKE_ID, TIMED_ACTION_RETRY_SECONDS, [this] { TimedAction(); });
    }
}

void VFTFillLevelInfo::ResetTransitionUntilNextLevel() { StartRoutine(ResetTransitionAfter(TRANSITION_RESET_SECONDS)); }

engine::Routine VFTFillLevelInfo::ResetTransitionAfter(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    transitionUntilNextLevel_ = false;
}

// Answers and power-ups.

void VFTFillLevelInfo::Answered(ORBUITranslatedText* buttonPushed, bool isPowerUp) {
    // This overload does not look at the transition flag, which the tap overload tests; a power-up
    // caller that must wait for the next level has to check it first.
    if (!buttonPushed || !levelData_) return;
    const std::string& key = buttonPushed->TranslationKey();
    if (std::find(idsAlreadyPushed_.begin(), idsAlreadyPushed_.end(), key) != idsAlreadyPushed_.end()) return;
    // Recorded before judging, so another call for the same film in this level returns above,
    // whether the first came from a tap or from a power-up.
    idsAlreadyPushed_.push_back(key);
    if (key == levelData_->Filmid()) {
        RightAnswer(*buttonPushed, isPowerUp);
    } else {
        WrongAnswer(*buttonPushed, isPowerUp);
    }
}

void VFTFillLevelInfo::RightAnswer(ORBUITranslatedText& label, bool isPowerUp) {
    ChangeButtonColor(&label, buttonCorrect);
    // Held before the game manager is told: whatever it starts may fill the next level, which
    // must find taps free again.
    transitionUntilNextLevel_ = true;
    if (gameManager) gameManager->CorrectAnswer(*this, isPowerUp);
    reports.eventFinishLevel.Invoke();
    if (!isPowerUp) onCorrectAnswer.Invoke();
    reports.incrementPerfection.Invoke();
    reports.saveLevelCompleteTime.Invoke();
}

void VFTFillLevelInfo::WrongAnswer(ORBUITranslatedText& label, bool isPowerUp) {
    ChangeButtonColor(&label, buttonWrong);
    // The game manager takes the life before the events fire, so listeners that read the lives see
    // the new count.
    if (gameManager) gameManager->WrongAnswer(isPowerUp);
    if (isPowerUp) return;
    onWrongAnswer.Invoke();
    reports.resetPerfection.Invoke();
}

void VFTFillLevelInfo::StarPUPushCorrectButton() {
    reports.addStarsUsedInActualLevel.Invoke();
    // The search can stop at the first match, since the game manager puts a film into a level's
    // answers only once.
    for (ORBUITranslatedText* label : LevelAnswers()) {
        if (IsCorrectAnswer(label)) {
            Answered(label, true);
            return;
        }
    }
}

void VFTFillLevelInfo::GlassesPUEraseIncorrectButton() {
    // Without a row the list is empty, so the loop body can rely on the row being there. With four
    // answers, one right and two already marked, this use marks the last wrong one and the next
    // use gives the glass back.
    for (ORBUITranslatedText* label : Randomizer::RandomizeList(LevelAnswers())) {
        const std::string& key = label->TranslationKey();
        const bool pushed =
            std::find(idsAlreadyPushed_.begin(), idsAlreadyPushed_.end(), key) != idsAlreadyPushed_.end();
        if (key == levelData_->Filmid() || pushed) continue;
        // Answering also records the film, so the next use of the glasses skips this button.
        Answered(label, true);
        reports.addGlassesUsedInActualLevel.Invoke();
        return;
    }
    if (addGlasses) {
        addGlasses->AddValue(1);
    } else {
        engine::Log::Error(Name() + " has no addGlasses to give a glass back");
    }
}

// Picture cache.

std::shared_ptr<engine::Sprite> VFTFillLevelInfo::GetImageFilmByObjectImageID(const std::string& objectImageID) {
    return ObjectPictureCache::Of(engine::World::Current()).Get(objectImageID);
}

void VFTFillLevelInfo::ClearImagesFilmObjects() { ObjectPictureCache::Of(engine::World::Current()).Clear(); }

std::size_t VFTFillLevelInfo::CachedImageCount() { return ObjectPictureCache::Of(engine::World::Current()).Count(); }

// Parts of a fill.

void VFTFillLevelInfo::ShowFilmQuote(bool show) {
    if (quoteBackground) quoteBackground->Owner().SetActive(show);
}

void VFTFillLevelInfo::ShowImagePreview(bool show) {
    if (!imageFilm) return;
    imageFilm->Owner().SetActive(show);
    imageFilm->SetColor(show ? engine::Color::White() : engine::Color::Clear());
}

void VFTFillLevelInfo::ShowHand(bool show) {
    const auto labels = Answers();
    // The count test comes before the label is read: a hidden button keeps the film of an earlier
    // level and could otherwise attract the hand.
    for (std::size_t i = 0; i < hands.size(); ++i)
        SetActive(hands[i], show && i < answersShown_ && IsCorrectAnswer(labels[i]));
}

bool VFTFillLevelInfo::IsCorrectAnswer(const ORBUITranslatedText* answer) const {
    // An empty key is never right, even when the row's own film ID is empty.
    return answer && levelData_ && !answer->TranslationKey().empty() &&
           answer->TranslationKey() == levelData_->Filmid();
}

void VFTFillLevelInfo::ChangeButtonColor(const ORBUITranslatedText* label,
                                         const std::shared_ptr<engine::Sprite>& picture) {
    if (!label) return;
    if (auto* background = label->Owner().GetComponentInParent<engine::Image>()) background->SetSprite(picture);
}

void VFTFillLevelInfo::ResetButtonsColors() {
    // An answer's colour is set through the label's parents but reset through this list, so both
    // must lead to the same images.
    for (const auto& button : buttons) {
        if (button) button->SetSprite(buttonNeutral);
    }
}

void VFTFillLevelInfo::InitLevelTitle() {
    if (!level) return;
    const bool endless = VFTGameManager::GetGameMode() == GameMode::InfiniteMode;
    level->SetTranslationKey(endless ? "SCORE" : "LEVEL");
    // When no translation is found the key itself is shown, as in "LEVEL 12". The key is set first
    // and the text after it, so that the label ends up with the number.
    const auto word = ORBTranslation::Instance().Translate(level->TranslationKey());
    level->TranslatedText(word.value_or(level->TranslationKey()) + " " + std::to_string(VFTGameManager::ActualLevel()));
}

void VFTFillLevelInfo::InitPreviewsImageAndQuotes(const FilmLevelsData& levelData) {
    if (IsQuote(levelData.Imagestatus())) {
        // A quote level has no picture to wait for: a retry of the level before must not put
        // that level's picture back or report it missing.
        StopImageRetry();
        imageFilmError_ = false;
        ShowImagePreview(false);
        ShowFilmQuote(true);
        InitFilmQuote(levelData.Objectimageid());
    } else {
        ShowImagePreview(true);
        ShowFilmQuote(false);
        InitImageFilm(levelData.Objectimageid());
    }
}

void VFTFillLevelInfo::InitFilmQuote(const std::string& objectImageID) {
    // On a quote level the object image ID serves as the translation key of the quote.
    if (quoteText) quoteText->SetTranslationKey(objectImageID);
}

void VFTFillLevelInfo::InitImageFilm(const std::string& objectImageID) {
    auto picture = GetImageFilmByObjectImageID(objectImageID);
    // A retry still waiting, perhaps for another level's picture, is stopped before a new one can
    // start, so at most one is pending.
    StopImageRetry();
    if (!picture) {
        engine::Log::Error("objectImageID " + objectImageID + " sprite is null ==> " +
                           std::string(VFTGameManager::IMAGES_PATH) +
                           static_cast<char>(std::filesystem::path::preferred_separator) + objectImageID);
        onSpriteNotDownloaded.Invoke();
        imageFilmError_ = true;
        imageRetry_ = StartRoutine(RetryImageFilm(objectImageID, IMAGE_RETRY_SECONDS));
    } else {
        imageFilmError_ = false;
    }
    // A missing picture is set as well, so that the picture of the level before does not stay on
    // screen.
    if (imageFilm) imageFilm->SetSprite(std::move(picture));
}

engine::Routine VFTFillLevelInfo::RetryImageFilm(std::string objectImageID, double seconds) {
    // The handle is cleared before InitImageFilm is called, since that call stops the stored retry
    // and would otherwise stop the routine it runs in. The ID is passed by value because the
    // routine outlives its caller's string.
    co_await engine::WaitForSeconds(seconds);
    // A new fill of the level stops this routine; the flag covers a picture found meanwhile.
    imageRetry_ = {};
    if (imageFilmError_) InitImageFilm(objectImageID);
}

void VFTFillLevelInfo::StopImageRetry() {
    if (!imageRetry_.IsNone()) StopRoutine(imageRetry_);
    imageRetry_ = {};
}

// Labels.

std::array<ORBUITranslatedText*, 4> VFTFillLevelInfo::Answers() const {
    return {answer1.Get(), answer2.Get(), answer3.Get(), answer4.Get()};
}

std::vector<ORBUITranslatedText*> VFTFillLevelInfo::LevelAnswers() const {
    std::vector<ORBUITranslatedText*> shown;
    if (!levelData_) return shown;
    const auto labels = Answers();
    for (std::size_t i = 0; i < answersShown_; ++i) {
        if (labels[i]) shown.push_back(labels[i]);
    }
    return shown;
}

engine::SceneObject* VFTFillLevelInfo::ButtonObject(const ORBUITranslatedText& label) {
    auto* background = label.Owner().GetComponentInParent<engine::Image>();
    // A label with no background image is shown and hidden by its own object.
    return background ? &background->Owner() : &label.Owner();
}
