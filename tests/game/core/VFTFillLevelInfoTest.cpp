/*
 * Plays the level screen, VFTFillLevelInfo, in a headless scene and checks what it shows and
 * counts. LevelScreenTest builds the game first and then the widgets around its screen, and the
 * screen fills itself after a short real-time wait. Tests then tap answers, spend power-ups or
 * advance the clock, and read back button sprites, label texts, lives and the event counts in
 * events_. A right answer starts a transition that ignores taps until the animation fills the next
 * level, so most multi-level tests tap, animate and only then look at the new row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/inventory/AddPackageableValue.h"
#include "game/localisation/ORBTranslation.h"
#include "tests/game/core/GamePlayTest.h"

namespace {

using core_testing::Cells;
using core_testing::Film;
using core_testing::Level;
using core_testing::Table;

// Saved value read by the timed action test: it is -1 before the action "Show_Tuto_Star__2" has
// run and 2 afterwards.
const std::string kTutorialPage = "Show_Tuto_GamePlay__0";

// For a "Text" row, the object column holds the translation key of a quote instead of a picture's
// name.
Cells Quote(const std::string& filmid, const std::string& quoteKey, const std::string& film2) {
    Cells row = Level(filmid, quoteKey, film2);
    row["imagestatus"] = "Text";
    return row;
}

// The row is taken by value, so a shared constant such as kFourAnswers stays unchanged and calls
// can be nested to set several columns.
Cells With(Cells row, const std::string& column, const std::string& value) {
    row[column] = value;
    return row;
}

// "alien" is the right answer and names the row; the other three films are the wrong ones.
const Cells kFourAnswers = Level("alien", "o-alien", "brazil", "casablanca", "dune");

/// The game scene of the game manager tests, with the whole gameplay screen authored around the
/// level screen: title, picture, quote, four answer buttons with their hands, hearts, counters and
/// the two power-up buttons, which spend their item before they act.
class LevelScreenTest : public core_testing::GamePlayTest {
protected:
    LevelScreenTest() {
        SetSwitches(0, VFQABTesting::SHOW_MINIGAMES_ALWAYS);  // every level costs a life
        ORBTranslation::Instance().InitTranslation({{"alien", "Alien"},
                                                    {"brazil", "Brazil"},
                                                    {"casablanca", "Casablanca"},
                                                    {"dune", "Dune"},
                                                    {"LEVEL", "Level"},
                                                    {"SCORE", "Score"},
                                                    {"q-rosebud", "Rosebud..."}},
                                                   "En");
        // Names of the pictures that can be loaded. "o-late" is left out on purpose, and the
        // picture tests add it when it is meant to arrive.
        pictures_.names = {"o-alien", "o-brazil", "o-dune"};
    }

    /// Builds the game and its screen; the screen fills itself a tenth of a real second later.
    void Build(const std::vector<Cells>& levels) {
        // This has to come first: the lines below use gm_ and screen_, and BuildScreen hooks its
        // power-ups to the manager's items.
        BuildGame(levels);
        gm_->filmsData = Table<Films>(
            {Film("alien", "Child"), Film("brazil", "Child"), Film("casablanca", "Child"), Film("dune", "Child")});
        BuildScreen(screen_->Owner().GetScene());
    }
    /// Lets the screen's wait for its first fill run out (one frame past it, for rounding).
    void WaitForFill() {
        Runtime().AdvanceRealTime(VFTFillLevelInfo::INIT_WAIT_SECONDS + engine::HeadlessRuntime::FrameSeconds);
    }
    /// Builds and lets the first level fill.
    void Play(const std::vector<Cells>& levels) {
        Build(levels);
        WaitForFill();
        ASSERT_TRUE(screen_->LevelData().has_value());
    }

    // Looks only at shown buttons, because a hidden one keeps the film of an earlier level. Gives
    // null when the film is not on show.
    ORBUITranslatedText* LabelOf(const std::string& film) const {
        for (std::size_t i = 0; i < labels_.size(); ++i)
            if (i < AnswersShown() && labels_[i]->TranslationKey() == film) return labels_[i];
        return nullptr;
    }
    engine::Image& Background(std::size_t i) const { return *screen_->buttons[i]; }
    // Works because each label is a child of its button. The film must be on a shown button, since
    // the result of LabelOf is used unchecked.
    engine::Image& BackgroundOf(const std::string& film) const {
        return *LabelOf(film)->Owner().Parent()->GetComponent<engine::Image>();
    }
    // Counts active buttons from the front and stops at the first hidden one, so active, active,
    // hidden, hidden gives 2. The index tests of the other helpers rely on the shown buttons being
    // the leading ones.
    std::size_t AnswersShown() const {
        std::size_t shown = 0;
        while (shown < 4 && screen_->buttons[shown]->Owner().ActiveSelf()) ++shown;
        return shown;
    }
    // A set leaves out which button holds which film. Two buttons with the same film would make it
    // smaller than AnswersShown.
    std::set<std::string> Keys() const {
        std::set<std::string> keys;
        for (std::size_t i = 0; i < AnswersShown(); ++i) keys.insert(labels_[i]->TranslationKey());
        return keys;
    }
    /// Backgrounds of the shown buttons: 'n'eutral, 'r'ight, 'w'rong, per button.
    std::string Colours() const {
        std::string colours;
        for (std::size_t i = 0; i < AnswersShown(); ++i) colours += Colour(Background(i));
        return colours;
    }
    // Compares sprite pointers, so it depends on neutral_, right_ and wrong_ being three separate
    // objects. A background with some other sprite, or none, gives '?'.
    char Colour(const engine::Image& background) const {
        if (background.GetSprite() == neutral_) return 'n';
        if (background.GetSprite() == right_) return 'r';
        if (background.GetSprite() == wrong_) return 'w';
        return '?';
    }
    void TapWrong(int nth = 0) {
        for (std::size_t i = 0; i < AnswersShown(); ++i) {
            // `nth` counts wrong answers from 0 and goes down only on a wrong one, because the
            // film is compared first. With the right answer on the first button and nth 1, the
            // second button lowers it to 0 and the third is tapped. Answers already marked still
            // count, so the same `nth` finds the same button again within a level.
            if (labels_[i]->TranslationKey() != screen_->LevelData()->Filmid() && nth-- == 0) {
                screen_->Answered(labels_[i]);
                return;
            }
        }
        FAIL() << "no wrong answer " << nth;
    }
    // Needs a filled level, since the row's film id is what identifies the right label.
    void TapRight() { screen_->Answered(LabelOf(screen_->LevelData()->Filmid())); }
    /// Lets the next-level animation reach its state.
    void Animate() { Step(3); }
    std::string Title() const { return screen_->level->Text()->GetText(); }

    // These pointers stay null until Build has run. The objects belong to the scene.
    std::array<ORBUITranslatedText*, 4> labels_{};
    std::array<engine::Animator*, 3> hearts_{};
    engine::Text* extraLives_ = nullptr;
    engine::Text* stars_ = nullptr;
    engine::Text* help_ = nullptr;
    engine::Text* glasses_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    engine::EventSystem* eventSystem_ = nullptr;
    AddPackageableValue* spendStar_ = nullptr;
    AddPackageableValue* spendGlass_ = nullptr;
    // Three calls make three objects, which is what lets Colour tell them apart although their
    // pictures are alike.
    std::shared_ptr<engine::Sprite> neutral_ = Picture(), right_ = Picture(), wrong_ = Picture();
    // Number of times each event was raised, by a short name. Reading a name that never came adds
    // it with 0, so tests can compare with 0 directly.
    std::map<std::string, int> events_;

private:
    static std::shared_ptr<engine::Sprite> Picture() {
        return engine::Sprite::Whole(std::make_shared<engine::Texture>(1, 1));
    }

    engine::Text& Label(engine::SceneObject& object) { return object.AddComponent<engine::Text>(); }

    void BuildScreen(engine::Scene& scene) {
        auto& title = scene.CreateObject("Title");
        Label(title);
        screen_->level = &title.AddComponent<ORBUITranslatedText>();
        screen_->imageFilm = &scene.CreateObject("Picture").AddComponent<engine::Image>();
        auto& quote = scene.CreateObject("Quote");
        screen_->quoteBackground = &quote.AddComponent<engine::Image>();
        auto& quoteLabel = quote.AddChild("QuoteText");
        Label(quoteLabel);
        screen_->quoteText = &quoteLabel.AddComponent<ORBUITranslatedText>();

        screen_->buttonNeutral = neutral_;
        screen_->buttonCorrect = right_;
        screen_->buttonWrong = wrong_;
        // The button, label and hand of one answer share the index i, and answer1 to answer4
        // follow the same order below. Helpers and tests use one index for all of them.
        for (std::size_t i = 0; i < 4; ++i) {
            auto& button = scene.CreateObject("Answer " + std::to_string(i + 1));
            screen_->buttons.push_back(&button.AddComponent<engine::Image>());
            auto& label = button.AddChild("Label");
            Label(label);
            labels_[i] = &label.AddComponent<ORBUITranslatedText>();
            screen_->hands[i] =
                &scene.CreateObject("Hand " + std::to_string(i + 1), false).AddComponent<engine::Image>();
        }
        screen_->answer1 = labels_[0];
        screen_->answer2 = labels_[1];
        screen_->answer3 = labels_[2];
        screen_->answer4 = labels_[3];

        for (std::size_t i = 0; i < hearts_.size(); ++i) {
            auto& heart = scene.CreateObject("Heart " + std::to_string(i));
            // The animator sits on a child, while the screen is given the parent as the heart.
            // Tests therefore read the flags from the child and the visibility from its parent.
            hearts_[i] = &heart.AddChild("Beat").AddComponent<engine::Animator>();
            hearts_[i]->AddBool(VFTFillLevelInfo::RESET);
            hearts_[i]->AddBool(VFTFillLevelInfo::OUT);
            hearts_[i]->AddState("Beating", 1.0f);
            // Keeps the flags of a hidden heart, which the hearts test reads after the screen has
            // hidden it.
            hearts_[i]->SetKeepStateOnDisable(true);
            screen_->livesImageHUD.push_back(&heart);
        }
        // The count is a child too, so that its parent can be hidden as a whole when there are no
        // extra lives.
        extraLives_ = &Label(scene.CreateObject("ExtraLives").AddChild("Count"));
        screen_->livesHUD = extraLives_;
        screen_->starsHUD = stars_ = &Label(scene.CreateObject("Stars"));
        screen_->helpHUD = help_ = &Label(scene.CreateObject("Help"));
        screen_->glassesHUD = glasses_ = &Label(scene.CreateObject("Glasses"));
        screen_->canvasGroupUIGamePlay = group_ = &scene.CreateObject("GamePlay").AddComponent<engine::CanvasGroup>();
        screen_->eventSystem = eventSystem_ = &scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();

        // Gives a glass back when the glasses find nothing to mark, since by then the button has
        // already spent it.
        auto& giveGlassBack = scene.CreateObject("GiveGlassBack").AddComponent<AddPackageableValue>();
        giveGlassBack.packageableToAdd = gm_->glasses;
        screen_->addGlasses = &giveGlassBack;
        spendStar_ = &scene.CreateObject("StarButton").AddComponent<AddPackageableValue>();
        spendStar_->packageableToAdd = gm_->starts;
        // Runs only if the item could be paid for: spending with a quantity of 0 leaves it at 0
        // and raises nothing.
        spendStar_->onHasEnoughtQuantity.Add([this] { screen_->StarPUPushCorrectButton(); });
        spendGlass_ = &scene.CreateObject("GlassesButton").AddComponent<AddPackageableValue>();
        spendGlass_->packageableToAdd = gm_->glasses;
        spendGlass_->onHasEnoughtQuantity.Add([this] { screen_->GlassesPUEraseIncorrectButton(); });

        screen_->onWrongAnswer.Add([this] { ++events_["wrong"]; });
        screen_->onCorrectAnswer.Add([this] { ++events_["right"]; });
        screen_->onSpriteNotDownloaded.Add([this] { ++events_["no picture"]; });
        auto& reports = screen_->reports;
        // The film id is part of the name, so a test sees which level was started as well as how
        // often.
        reports.eventStarLevel.Add([this](const FilmLevelsData& row) { ++events_["start " + row.Filmid()]; });
        reports.eventFinishLevel.Add([this] { ++events_["finish"]; });
        reports.addStarsUsedInActualLevel.Add([this] { ++events_["star used"]; });
        reports.addGlassesUsedInActualLevel.Add([this] { ++events_["glasses used"]; });
        reports.incrementPerfection.Add([this] { ++events_["perfect"]; });
        reports.saveLevelCompleteTime.Add([this] { ++events_["time"]; });
        reports.resetPerfection.Add([this] { ++events_["imperfect"]; });
    }
};

// Filling a level.

struct FillCase {
    // Becomes the end of the test's name, where googletest accepts only letters, digits and, with
    // limits, underscores.
    const char* name;
    Cells row;
    // Films expected on the shown buttons, whatever their order.
    std::set<std::string> answers;
    bool quote;
};

class LevelFillTest : public LevelScreenTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(LevelFillTest, ShowsTheAnswersTitleAndPictureOrQuote) {
    const FillCase& c = GetParam();
    Play({c.row});

    // The size is checked apart from the set so that a film shown twice is noticed. In the
    // ThreeAnswers row the first wrong film is empty, yet three buttons in a row must be shown:
    // the gap is closed.
    EXPECT_EQ(AnswersShown(), c.answers.size());
    EXPECT_EQ(Keys(), c.answers);
    for (std::size_t i = 0; i < AnswersShown(); ++i) {
        const std::string& key = labels_[i]->TranslationKey();
        EXPECT_EQ(labels_[i]->Text()->GetText(), *ORBTranslation::Instance().Translate(key));
        // Only the first two answers are looked up in the log.
        if (i < 2) {
            const std::string line =
                "Answer " + std::to_string(i + 1) + " " + key + " --> " + labels_[i]->Text()->GetText();
            EXPECT_TRUE(Log().Contains(line)) << line;
        }
    }
    EXPECT_EQ(Colours(), std::string(c.answers.size(), 'n'));
    EXPECT_EQ(Title(), "Level 1");
    EXPECT_EQ(eventSystem_->SelectedObject(), &Background(0).Owner());
    EXPECT_EQ(events_["start alien"], 1);

    // Picture and quote exclude each other: exactly one of the two objects is active.
    EXPECT_EQ(screen_->imageFilm->Owner().ActiveSelf(), !c.quote);
    EXPECT_EQ(screen_->quoteBackground->Owner().ActiveSelf(), c.quote);
    if (c.quote) {
        EXPECT_EQ(screen_->imageFilm->GetColor(), engine::Color::Clear());
        EXPECT_EQ(screen_->quoteText->Text()->GetText(), "Rosebud...");
    } else {
        EXPECT_EQ(screen_->imageFilm->GetColor(), engine::Color::White());
        EXPECT_NE(screen_->imageFilm->GetSprite(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LevelFillTest,
    ::testing::Values(
        FillCase{"FourAnswers", kFourAnswers, {"alien", "brazil", "casablanca", "dune"}, false},
        FillCase{"TwoAnswers", Level("alien", "o-alien", "brazil"), {"alien", "brazil"}, false},
        FillCase{"ThreeAnswers", Level("alien", "o-alien", "", "dune", "brazil"), {"alien", "brazil", "dune"}, false},
        FillCase{"Quote", Quote("alien", "q-rosebud", "dune"), {"alien", "dune"}, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelScreenTest, TheFirstLevelIsFilledATenthOfARealSecondAfterTheScreenShowsEvenWhilePaused) {
    // A time scale of 0 stops game time, so the wait can end only if it runs on real time.
    World().GetTime().SetTimeScale(0.0);
    Build({kFourAnswers});
    gm_->starts->SetQuantity(2.0f);
    // The wait is a tenth of a second: 0.05 is too early, and the further 0.06 brings the total to
    // 0.11. Until then the counters are empty as well, although there are two stars.
    Runtime().AdvanceRealTime(0.05);
    EXPECT_FALSE(screen_->LevelData().has_value());
    EXPECT_EQ(stars_->GetText(), "");

    Runtime().AdvanceRealTime(0.06);
    ASSERT_TRUE(screen_->LevelData().has_value());
    EXPECT_EQ(screen_->LevelData()->Filmid(), "alien");
    EXPECT_EQ(World().Prefs().GetInt("AL", 0), 1);  // a fresh game starts at level 1
    EXPECT_EQ(stars_->GetText(), "2");
    EXPECT_EQ(glasses_->GetText(), "0");
}

struct TitleCase {
    const char* name;
    GameMode mode;
    int storedLevel;
    const char* title;
};

class LevelTitleTest : public LevelScreenTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(LevelTitleTest, NamesTheModesCounter) {
    // Level and mode must be set before the screen fills. The stored 3 shows up in normal mode
    // alone; the endless and child titles start at 1. Four rows are built so that level 3 exists.
    World().Prefs().SetInt("AL", GetParam().storedLevel);
    VFTGameManager::SetGameMode(GetParam().mode);
    Play({kFourAnswers, kFourAnswers, kFourAnswers, kFourAnswers});
    EXPECT_EQ(Title(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelTitleTest,
                         ::testing::Values(TitleCase{"Normal", GameMode::NormalMode, 3, "Level 3"},
                                           TitleCase{"Endless", GameMode::InfiniteMode, 3, "Score 1"},
                                           TitleCase{"Child", GameMode::ChildMode, 3, "Level 1"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelScreenTest, EachNewLevelAsksTheChallengeNoticeToCheck) {
    Play({kFourAnswers, Level("dune", "o-dune", "brazil")});
    std::vector<int> checkedAt;
    // Notes the level number at the moment of the call, so a 2 shows that the level had already
    // advanced when the notice was asked.
    screen_->challengeNotification.Add([&] { checkedAt.push_back(VFTGameManager::ActualLevel()); });
    EXPECT_TRUE(checkedAt.empty()) << "the first fill is no new level";
    TapRight();
    Animate();
    EXPECT_EQ(checkedAt, std::vector<int>{2});
    screen_->FillNextLevel();  // past the table: no new level
    EXPECT_EQ(checkedAt, std::vector<int>{2});
}

TEST_F(LevelScreenTest, AtTheEndOfTheTableTheLevelStaysAndTapsCountAgain) {
    Play({kFourAnswers});
    // Stands in for a right tap. With no second row the level cannot change, so the flag has to be
    // cleared here or the screen would ignore taps for good.
    screen_->SetTransitionUntilNextLevel(true);
    screen_->FillNextLevel();
    EXPECT_EQ(screen_->LevelData()->Filmid(), "alien");
    EXPECT_FALSE(screen_->TransitionUntilNextLevel());
    EXPECT_TRUE(Log().Contains("We couldn't get this level"));
}

TEST_F(LevelScreenTest, ShownAgainForAChallengeTheSurpriseBarMeasuresTheChallenge) {
    Play({kFourAnswers, With(kFourAnswers, "actionwin", "Show_prize")});
    EXPECT_FLOAT_EQ(bar_->Value(), 0.0f);  // the normal stretch: level 1 of 1 before the prize
    // A challenge row made by hand with one wrong film. The list holds it twice, which gives the
    // bar its 1 of 2.
    FilmLevelsData level;
    level.SetFilmid("alien");
    level.SetObjectimageid("o-alien");
    level.SetFilm2("brazil");
    gm_->SetActualChallengeFilmLevelsGamePlay({level, level});
    // Hiding and showing the screen starts its wait for a fill again, and that fill reads the
    // challenge levels.
    screen_->Owner().SetActive(false);
    screen_->Owner().SetActive(true);
    WaitForFill();
    EXPECT_EQ(Title(), "Level 1");
    EXPECT_FLOAT_EQ(bar_->Value(), 0.5f);  // level 1 of 2
}

// Answers.

TEST_F(LevelScreenTest, AWrongButtonCountsOncePerLevel) {
    Play({kFourAnswers});
    // Both taps hit the same button, because a marked answer keeps its place in the count. Lives
    // go from 3 to 2 once, and the other counters also move by one.
    TapWrong(0);
    TapWrong(0);
    EXPECT_EQ(Lives(), 2.0f);
    EXPECT_EQ(gm_->WrongAnswerNumber(), 1);
    EXPECT_EQ(events_["wrong"], 1);
    EXPECT_EQ(events_["imperfect"], 1);

    // The next wrong button does count, so lives and wrong answers move again.
    TapWrong(1);
    EXPECT_EQ(Lives(), 1.0f);
    EXPECT_EQ(gm_->WrongAnswerNumber(), 2);
    std::string colours = Colours();
    EXPECT_EQ(std::count(colours.begin(), colours.end(), 'w'), 2);
    EXPECT_EQ(Colour(BackgroundOf("alien")), 'n');
}

TEST_F(LevelScreenTest, ARightTapWaitsForTheWinPopUpThenFillsTheNextLevel) {
    Play({With(kFourAnswers, "actionwin", "Show_win"), Level("dune", "o-dune", "brazil")});
    // The right tap raises its events at once; only the change of level waits for the popup and
    // the animation.
    TapRight();
    EXPECT_EQ(Colour(BackgroundOf("alien")), 'r');
    EXPECT_TRUE(screen_->TransitionUntilNextLevel());
    EXPECT_EQ(events_["right"], 1);
    EXPECT_EQ(events_["finish"], 1);
    EXPECT_EQ(events_["perfect"], 1);
    EXPECT_EQ(events_["time"], 1);

    TapWrong();  // ignored until the next level
    EXPECT_EQ(Lives(), 3.0f);
    EXPECT_EQ(screen_->IdsAlreadyPushed(), std::vector<std::string>{"alien"});

    Settle();
    EXPECT_TRUE(Shown(ObjectsNames::UI_PopUpWin));
    Animate();
    EXPECT_EQ(screen_->LevelData()->Filmid(), "alien");  // the popup holds the level

    // With the popup gone the animation can go on. The new level must then start fresh: no ids
    // pushed, taps allowed, two neutral buttons and the other two hidden.
    CloseAll();
    Animate();
    EXPECT_EQ(screen_->LevelData()->Filmid(), "dune");
    EXPECT_EQ(Title(), "Level 2");
    EXPECT_FALSE(screen_->TransitionUntilNextLevel());
    EXPECT_TRUE(screen_->IdsAlreadyPushed().empty());
    EXPECT_EQ(Colours(), "nn");
    EXPECT_FALSE(screen_->buttons[2]->Owner().ActiveSelf());
}

TEST_F(LevelScreenTest, LeftDuringTheFadeToTheNextLevelTheLevelStaysPlayable) {
    Play({kFourAnswers, Level("dune", "o-dune", "brazil")});
    TapRight();                         // the fade to the next level is triggered
    // Hiding the screen must end the transition itself, because the animation that would normally
    // end it no longer gets to fill a level.
    screen_->Owner().SetActive(false);  // to the menu before the fade fills the next level
    EXPECT_FALSE(screen_->TransitionUntilNextLevel());
    screen_->Owner().SetActive(true);
    WaitForFill();
    ASSERT_EQ(screen_->LevelData()->Filmid(), "alien");  // the level never advanced
    EXPECT_FALSE(screen_->TransitionUntilNextLevel());
    EXPECT_EQ(Colours(), "nnnn");

    // "alien" was already tapped before the screen was left. That this tap counts shows that the
    // refill forgot the earlier one.
    TapRight();
    EXPECT_EQ(Colour(BackgroundOf("alien")), 'r');
    Animate();
    EXPECT_EQ(screen_->LevelData()->Filmid(), "dune");
    EXPECT_FALSE(screen_->TransitionUntilNextLevel());
}

TEST_F(LevelScreenTest, ButtonsPastTheRowsAnswersAreHidden) {
    // The second row has a film and an object but no wrong answers, so a single button remains.
    Play({kFourAnswers, Level("Title", "title")});
    TapRight();
    Animate();
    ASSERT_EQ(screen_->LevelData()->Filmid(), "Title");
    EXPECT_EQ(AnswersShown(), 1u);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(screen_->buttons[i]->Owner().ActiveSelf()) << i;
    EXPECT_EQ(labels_[0]->TranslationKey(), "Title");
}

TEST_F(LevelScreenTest, TapsCountAgainASecondAfterTheirTransitionIsReset) {
    Play({kFourAnswers});
    screen_->SetTransitionUntilNextLevel(true);
    screen_->ResetTransitionUntilNextLevel();
    // The delay is one second of game time: after 0.9 taps are still ignored, after 1.1 in all
    // they count.
    Runtime().AdvanceGameTime(0.9);
    EXPECT_TRUE(screen_->TransitionUntilNextLevel());
    Runtime().AdvanceGameTime(0.2);
    EXPECT_FALSE(screen_->TransitionUntilNextLevel());
}

// Power-ups.

TEST_F(LevelScreenTest, TheStarAnswersRightWithoutTheWinPopUpOnlyWhenThereIsAStar) {
    Play({With(kFourAnswers, "actionwin", "Show_win"), Level("dune", "o-dune", "brazil")});
    TapWrong();

    spendStar_->AddValue(-1);  // no star: nothing happens
    EXPECT_EQ(gm_->starts->GetQuantity(), 0.0f);
    EXPECT_EQ(events_["star used"], 0);
    EXPECT_EQ(Colour(BackgroundOf("alien")), 'n');

    // Two stars allow one use that works and a second one after the level is already answered.
    gm_->starts->SetQuantity(2.0f);
    spendStar_->AddValue(-1);
    screen_->UpdateStartsHUD();
    EXPECT_EQ(stars_->GetText(), "1");
    EXPECT_EQ(events_["star used"], 1);
    EXPECT_EQ(Colour(BackgroundOf("alien")), 'r');
    // The star finishes the level without raising the event of a correct tap, which sets the two
    // ways apart.
    EXPECT_EQ(events_["right"], 0);
    EXPECT_EQ(events_["finish"], 1);

    spendStar_->AddValue(-1);  // the right answer counts once: the second star is spent for nothing
    EXPECT_EQ(events_["finish"], 1);

    // The row asks for a win popup, but the star skips it, so the animation alone leads to the
    // next level.
    Settle();
    EXPECT_FALSE(Shown(ObjectsNames::UI_PopUpWin));
    Animate();
    EXPECT_EQ(screen_->LevelData()->Filmid(), "dune");
}

TEST_F(LevelScreenTest, TheGlassesMarkEachUntappedWrongAnswerFreeThenGiveTheGlassBack) {
    Play({kFourAnswers});
    spendGlass_->AddValue(-1);  // no glass: nothing happens
    EXPECT_EQ(Colours(), "nnnn");

    gm_->glasses->SetQuantity(5.0f);
    TapWrong(0);
    EXPECT_EQ(Lives(), 2.0f);
    // The tap has marked one of the three wrong answers. Use 1 brings the marks to 2 and use 2 to
    // 3, and the glasses go from 5 to 3.
    for (int use = 1; use <= 2; ++use) {
        spendGlass_->AddValue(-1);
        const std::string colours = Colours();
        EXPECT_EQ(std::count(colours.begin(), colours.end(), 'w'), 1 + use);
    }
    EXPECT_EQ(Colour(BackgroundOf("alien")), 'n');
    EXPECT_EQ(events_["glasses used"], 2);
    EXPECT_EQ(Lives(), 2.0f);  // marking costs no life
    // One tapped and two marked answers make 3, while the "wrong" event was raised for the tap
    // alone.
    EXPECT_EQ(gm_->WrongAnswerNumber(), 3);
    EXPECT_EQ(events_["wrong"], 1);

    // The button spends the third glass first, 3 to 2, and the screen then returns it, back to 3.
    // Neither the use nor a wrong answer is counted.
    spendGlass_->AddValue(-1);  // nothing left to mark
    EXPECT_EQ(gm_->glasses->GetQuantity(), 3.0f);
    EXPECT_EQ(events_["glasses used"], 2);
    EXPECT_EQ(gm_->WrongAnswerNumber(), 3);
}

TEST_F(LevelScreenTest, TheGlassesLeaveButtonsHiddenOnThisLevelAlone) {
    Play({kFourAnswers, Level("dune", "o-dune", "brazil")});
    // Goes to the two-answer level without an answer, so buttons 3 and 4 are hidden but keep their
    // old films.
    screen_->FillNextLevel();
    ASSERT_EQ(AnswersShown(), 2u);
    gm_->glasses->SetQuantity(2.0f);

    spendGlass_->AddValue(-1);
    EXPECT_EQ(Colour(BackgroundOf("brazil")), 'w');
    // The only wrong answer on show is already marked. The last glass is spent and returned, so 1
    // is left.
    spendGlass_->AddValue(-1);  // the hidden buttons still hold the first level's films
    EXPECT_EQ(gm_->glasses->GetQuantity(), 1.0f);
    EXPECT_EQ(Colour(Background(2)), 'n');
    EXPECT_EQ(Colour(Background(3)), 'n');
    EXPECT_EQ(events_["glasses used"], 1);
}

// Timed action.

class TimedActionTest : public LevelScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TimedActionTest, RunsAfterItsDelayUnlessTheLevelChanged) {
    const bool answerFirst = GetParam();
    Play({With(With(kFourAnswers, "timedaction", "Show_Tuto_Star__2"), "timeforaction", "2"),
          Level("dune", "o-dune", "brazil")});
    // The action is due after 2 seconds. At 1.8 nothing has happened yet; the further second below
    // goes past the mark, and the action must run only if its own level is still on show.
    Runtime().AdvanceGameTime(1.8);
    EXPECT_EQ(Pref(kTutorialPage), -1);
    if (answerFirst) {
        TapRight();
        Animate();
        ASSERT_EQ(screen_->LevelData()->Filmid(), "dune");
    }
    Runtime().AdvanceGameTime(1.0);
    EXPECT_EQ(Pref(kTutorialPage), answerFirst ? -1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, TimedActionTest, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "AnsweredFirst" : "LevelStays"; });

// Picture.

TEST_F(LevelScreenTest, AMissingPictureIsTriedAgainEveryTenSecondsUntilItComes) {
    const std::string error = "objectImageID o-late sprite is null ==> FilmsObjects/o-late";
    // The first fill already counts as a try: one error line and one event.
    Play({Level("alien", "o-late", "brazil")});
    EXPECT_EQ(Log().Count(error), 1);
    EXPECT_EQ(events_["no picture"], 1);
    EXPECT_TRUE(screen_->ImageFilmError());
    EXPECT_EQ(screen_->imageFilm->GetSprite(), nullptr);

    Runtime().AdvanceGameTime(10.1);
    EXPECT_EQ(Log().Count(error), 2);
    EXPECT_EQ(events_["no picture"], 2);

    // The picture becomes available between two tries, so it appears only when the next ten
    // seconds are over.
    pictures_.names.insert("o-late");
    Runtime().AdvanceGameTime(10.0);
    EXPECT_FALSE(screen_->ImageFilmError());
    EXPECT_NE(screen_->imageFilm->GetSprite(), nullptr);
    // Two more intervals without a new error show that the tries stop after success.
    Runtime().AdvanceGameTime(20.0);
    EXPECT_EQ(Log().Count(error), 2);
}

TEST_F(LevelScreenTest, AQuoteLevelStopsTryingThePictureOfTheLevelBefore) {
    Play({Level("alien", "o-late", "brazil"), Quote("dune", "q-rosebud", "brazil")});
    screen_->FillNextLevel();
    // The picture could be loaded from here on. If the old level's tries went on, one within the
    // 25 seconds would put a sprite on the hidden image.
    pictures_.names.insert("o-late");
    Runtime().AdvanceGameTime(25.0);
    EXPECT_EQ(events_["no picture"], 1);
    EXPECT_FALSE(screen_->ImageFilmError());
    EXPECT_EQ(screen_->imageFilm->GetSprite(), nullptr);
    EXPECT_FALSE(screen_->imageFilm->Owner().ActiveSelf());
}

// Hand hint.

struct HandCase {
    const char* name;
    GameMode mode;
    // Stored level of the normal game. It decides the hint in endless mode too, as the two endless
    // cases show.
    int normalLevel;
    // State given to the hands before the fill. Starting them shown separates "hidden by the fill"
    // from "left alone".
    bool shownBefore;
    /// 'r': only the hand at the right answer; '-': every hand hidden; 'a': every hand shown.
    char hands;
};

class HandHintTest : public LevelScreenTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(HandHintTest, PointsAtTheRightAnswerOnTheFirstNormalLevel) {
    const HandCase& c = GetParam();
    World().Prefs().SetInt("AL", c.normalLevel);
    VFTGameManager::SetGameMode(c.mode);
    Build({kFourAnswers, kFourAnswers, kFourAnswers});
    // Set after the build, which creates the hands hidden, and before the fill, so that a later
    // change can come only from the fill.
    for (auto& hand : screen_->hands) hand->Owner().SetActive(c.shownBefore);
    WaitForFill();

    // One character per button: with "alien" on the third and hands 'r', both strings should be
    // "..x.".
    std::string expected, shown;
    for (std::size_t i = 0; i < 4; ++i) {
        shown += screen_->hands[i]->Owner().ActiveSelf() ? 'x' : '.';
        const bool right = labels_[i]->TranslationKey() == "alien";
        expected += (c.hands == 'a' || (c.hands == 'r' && right)) ? 'x' : '.';
    }
    EXPECT_EQ(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, HandHintTest,
                         ::testing::Values(HandCase{"FirstLevel", GameMode::NormalMode, 1, true, 'r'},
                                           HandCase{"SecondLevel", GameMode::NormalMode, 2, true, '-'},
                                           HandCase{"LaterLevelsLeaveThem", GameMode::NormalMode, 3, true, 'a'},
                                           HandCase{"EndlessOnTheFirstLevel", GameMode::InfiniteMode, 1, true, '-'},
                                           HandCase{"EndlessLater", GameMode::InfiniteMode, 2, true, 'a'}),
                         [](const auto& test) { return std::string(test.param.name); });

// Counters.

TEST_F(LevelScreenTest, HeartsShowTheLivesAndTheOneJustLostPlaysOut) {
    struct Case {
        float before, now;
        const char* shown;  ///< per heart: 'x' shown, '.' hidden
        const char* flags;  ///< per heart: 'r' reset, 'o' out
        const char* extra;  ///< the extra-lives count, or "" when hidden
    };
    // Three hearts show up to three lives and the rest goes to the extra count, so 5 lives give
    // "2". From 3 to 2 the third heart plays out and stays visible; from 4.9 to 4.2 both count as
    // 4, so no heart is lost.
    const Case cases[] = {
        {3, 2, "xxx", "rro", ""},  // the lost heart keeps its place while it plays out
        {5, 5, "xxx", "rrr", "2"},
        {2, 0, "x..", "orr", ""},  // two lost at once: the first plays out, the second just
                                   // hides
        {1, 0, "x..", "orr", ""},
        {0, 4, "xxx", "rrr", "1"},
        {4.9f, 4.2f, "xxx", "rrr", "1"},  // counts are truncated
    };
    Play({kFourAnswers});
    for (const Case& c : cases) {
        gm_->lives->SetQuantity(c.before);
        // The screen finds a lost heart by comparing with the quantity it showed last. This first
        // call sets that quantity and clears what the case before left behind.
        screen_->UpdateLivesHUD();  // shows `before`
        gm_->lives->SetQuantity(c.now);
        screen_->UpdateLivesHUD();

        std::string shown, flags;
        for (engine::Animator* heart : hearts_) {
            shown += heart->Owner().Parent()->ActiveSelf() ? 'x' : '.';
            // OUT is looked at first, so a heart with both flags set would read as 'o'. '?' means
            // that neither flag is set.
            flags += heart->GetBool(VFTFillLevelInfo::OUT) ? 'o' : heart->GetBool(VFTFillLevelInfo::RESET) ? 'r' : '?';
        }
        const std::string extra = extraLives_->Owner().Parent()->ActiveSelf() ? extraLives_->GetText() : "";
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.now));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(extra, c.extra);
        // The quantity remembered for the next comparison is the truncated one: 4.2 is kept as 4.
        EXPECT_EQ(gm_->lives->PreviousQuantity(), static_cast<float>(static_cast<int>(c.now)));
    }
}

TEST_F(LevelScreenTest, CountersShowWholeQuantities) {
    Play({kFourAnswers});
    gm_->starts->SetQuantity(2.7f);
    // 1e12 does not fit an int, and converting such a float directly is undefined in C++. The
    // counter must show the largest int instead.
    gm_->help->SetQuantity(1e12f);  // a damaged save must not break the counter
    gm_->glasses->SetQuantity(4.0f);
    screen_->UpdateHud();
    EXPECT_EQ(stars_->GetText(), "2");
    EXPECT_EQ(help_->GetText(), std::to_string(std::numeric_limits<int>::max()));
    EXPECT_EQ(glasses_->GetText(), "4");
}

}  // namespace
