/*
 * Follows translated labels from key to shown text: on activation, when a key is set from code, on
 * a retry at the end of the frame, by random draw, by searching the children, and through a label
 * that takes its first written value as a key. The fixture fills the static ORBTranslation
 * instance before labels are made; a derived fixture empties it again to test labels that activate
 * too early. Labels start with an authored text found in no dictionary, so seeing it afterwards
 * means that no translation was written.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/localisation/ORBTranslation.h"
#include "game/localisation/ORBUIEngineTextTranslated.h"
#include "game/localisation/ORBUITranslatedRandomText.h"
#include "game/localisation/ORBUITranslatedText.h"
#include "game/localisation/ORBUITranslatedTextSearcher.h"
#include "tests/support/WorldTest.h"

namespace {

using testing_support::WorldTest;

constexpr const char* kAuthored = "authored";

/// A Spanish dictionary ready before the labels, as after the start-up scene.
class TranslatedTextTest : public WorldTest {
protected:
    // Runs before the constructor of a derived fixture, which can therefore clear the dictionary
    // again.
    TranslatedTextTest() { Ready(); }

    static void Ready() {
        ORBTranslation::Instance().InitTranslation(
            {{"LOCKED_UNTIL_LEVEL", "Bloqueado hasta el nivel"}, {"jaws", "Tiburón"}, {"PLAY", "Jugar"}}, "Es");
    }

    /// An inactive object with a label showing its authored text and a translated label kind.
    template <class Translated>
    Translated& Make() {
        // Created inactive so that a test can set keys and counts before the first activation
        // reads them.
        auto& object = World().Scenes().ActiveScene().CreateObject("Label", false);
        object.AddComponent<engine::Text>().SetText(kAuthored);
        return object.AddComponent<Translated>();
    }

    ORBUITranslatedText& Label(const std::string& key, int timesToTranslateOnActivate = 1) {
        auto& translated = Make<ORBUITranslatedText>();
        translated._translationKey = key;
        translated.timesToTranslateOnActivate = timesToTranslateOnActivate;
        return translated;
    }

    ORBUITranslatedRandomText& RandomLabel(std::vector<std::string> keys) {
        auto& translated = Make<ORBUITranslatedRandomText>();
        translated._translationKeys = std::move(keys);
        return translated;
    }

    static std::string Shown(const ORBUITranslatedLabel& label) {
        return label.Owner().GetComponent<engine::Text>()->GetText();
    }

    /// Deactivates and activates again, after something else was written into the label.
    static void Reactivate(ORBUITranslatedLabel& label) {
        // Putting the authored text back makes each activation show for itself whether it
        // translated; a "Jugar" left from the previous one would hide a skipped translation.
        label.Owner().GetComponent<engine::Text>()->SetText(kAuthored);
        label.Owner().SetActive(false);
        label.Owner().SetActive(true);
    }
};

// A key that is not in the dictionary is shown as it is, but an empty key writes nothing and the
// authored text stays.
TEST_F(TranslatedTextTest, ActivationShowsTheKeysTextOrTheKeyItself) {
    const struct {
        const char* key;
        const char* shown;
    } cases[] = {
        {"LOCKED_UNTIL_LEVEL", "Bloqueado hasta el nivel"},
        {"jaws", "Tiburón"},
        {"NOT_IN_THE_TABLES", "NOT_IN_THE_TABLES"},
        {"", kAuthored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto& label = Label(c.key);
        label.Owner().SetActive(true);
        EXPECT_EQ(Shown(label), c.shown);
    }
}

TEST_F(TranslatedTextTest, ActivationCountDecidesWhichActivationsTranslate) {
    // A positive count is used up by activations: with 2, the label shows "Jugar", "Jugar", then
    // "authored". Zero never translates on activation, and -1 sets no limit.
    const struct {
        int times;
        std::vector<bool> translates;  ///< per activation
    } cases[] = {
        {1, {true, false, false}},
        {2, {true, true, false}},
        {-1, {true, true, true, true}},
        {0, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.times);
        auto& label = Label("PLAY", c.times);
        for (std::size_t i = 0; i < c.translates.size(); ++i) {
            SCOPED_TRACE(i);
            // New labels start inactive, so the first call here is also the first activation and i
            // matches the activation's index.
            Reactivate(label);
            EXPECT_EQ(Shown(label), c.translates[i] ? "Jugar" : kAuthored);
        }
    }
}

TEST_F(TranslatedTextTest, SettingTheKeyTranslatesWhateverTheCountSays) {
    // With a count of 0 activation leaves the label alone, so the translation below can come only
    // from setting the key.
    auto& label = Label("PLAY", 0);
    label.Owner().SetActive(true);
    ASSERT_EQ(Shown(label), kAuthored);
    label.SetTranslationKey("jaws");
    EXPECT_EQ(label.TranslationKey(), "jaws");
    EXPECT_EQ(Shown(label), "Tiburón");
    // Writes its argument straight into the label, with no lookup.
    label.TranslatedText("as written");
    EXPECT_EQ(Shown(label), "as written");
}

TEST_F(TranslatedTextTest, LabelAuthoredElsewhereIsFilledAndTheOneHereLeftAlone) {
    auto& label = Label("PLAY");
    auto& elsewhere = World().Scenes().ActiveScene().CreateObject("Title").AddComponent<engine::Text>();
    // A label assigned here takes the place of the one on the component's own object, which then
    // stays untouched.
    label._text = &elsewhere;
    label.Owner().SetActive(true);
    EXPECT_EQ(elsewhere.GetText(), "Jugar");
    EXPECT_EQ(Shown(label), kAuthored);
}

TEST_F(TranslatedTextTest, WithoutALabelTranslateStillSaysWhetherThereWasAText) {
    auto& object = World().Scenes().ActiveScene().CreateObject("NoLabel", false);
    auto& translated = object.AddComponent<ORBUITranslatedText>();
    translated._translationKey = "PLAY";
    // The result tells whether the key gave a text, not whether a label displayed it; only the
    // empty key gives false.
    EXPECT_TRUE(translated.Translate());
    translated._translationKey = "";
    EXPECT_FALSE(translated.Translate());
}

/// The start-up scene builds the dictionary only later in the frame the labels became active in.
class TranslatedTextBeforeTheServiceTest : public TranslatedTextTest {
protected:
    // The base constructor has just built the dictionary, so it is taken away again here.
    TranslatedTextBeforeTheServiceTest() { ORBTranslation::Clear(); }
};

TEST_F(TranslatedTextBeforeTheServiceTest, OneRetryAtTheEndOfTheFrame) {
    auto& label = Label("PLAY");
    label.Owner().SetActive(true);
    EXPECT_EQ(Shown(label), kAuthored);
    EXPECT_TRUE(Log().Contains("Actual Language is null PLAY"));
    // Arrives after the failed lookup but before the frame ends, which is the only window in which
    // the retry can use it.
    Ready();
    Step();
    EXPECT_EQ(Shown(label), "Jugar");
}

TEST_F(TranslatedTextBeforeTheServiceTest, AfterTheRetryTheLabelKeepsItsAuthoredText) {
    auto& label = Label("PLAY");
    label.Owner().SetActive(true);
    // Spends the single retry while there is still no dictionary.
    Step();
    Ready();
    // Several more frames with a dictionary in place show that no further attempt is made.
    Step(3);
    EXPECT_EQ(Shown(label), kAuthored);
    // One line from activation and one from the retry; a third would mean that the label kept
    // trying.
    EXPECT_EQ(Log().Count("Actual Language is null PLAY"), 2);
}

TEST_F(TranslatedTextBeforeTheServiceTest, RandomTextRetriesToo) {
    // With a single key the draw has one possible outcome, so the text can be compared exactly.
    auto& label = RandomLabel({"PLAY"});
    label.Owner().SetActive(true);
    EXPECT_EQ(Shown(label), kAuthored);
    Ready();
    Step();
    EXPECT_EQ(Shown(label), "Jugar");
}

TEST_F(TranslatedTextTest, RandomTextDrawsFromItsKeysAtEveryActivation) {
    auto& one = RandomLabel({"jaws"});
    auto& none = RandomLabel({});
    auto& several = RandomLabel({"jaws", "PLAY", "LOCKED_UNTIL_LEVEL"});
    std::set<std::string> shown;
    // The draw has no fixed order, so it is repeated. If the three keys are equally likely, the
    // chance that 60 draws miss one of them is below one in a billion.
    for (int i = 0; i < 60; ++i) {
        Reactivate(one);
        Reactivate(none);
        Reactivate(several);
        ASSERT_EQ(Shown(one), "Tiburón");
        ASSERT_EQ(Shown(none), kAuthored);
        shown.insert(Shown(several));
    }
    // Comparing whole sets checks both that each key turned up and that nothing else did, such as
    // the authored text.
    EXPECT_EQ(shown, (std::set<std::string>{"Tiburón", "Jugar", "Bloqueado hasta el nivel"}));
    EXPECT_EQ(none.RandomTranslationKey(), std::nullopt);
    // The object is still active from the last Reactivate, and setting the keys translates at once
    // without another activation.
    none.SetTranslationKey({"PLAY"});
    EXPECT_EQ(Shown(none), "Jugar");
}

/// A searcher on a parent whose label is built on a child `frames` frames after activation.
TEST_F(TranslatedTextTest, SearcherWaitsUpTo120FramesForItsLabel) {
    // The limit is exclusive: a label that appears after SEARCH_FRAMES - 1 steps is still found,
    // one that appears after SEARCH_FRAMES steps is not.
    const struct {
        int frames;  ///< frames stepped before the label appears
        bool found;
    } cases[] = {{0, true},
                 {1, true},
                 {ORBUITranslatedTextSearcher::SEARCH_FRAMES - 1, true},
                 {ORBUITranslatedTextSearcher::SEARCH_FRAMES, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        auto& object = World().Scenes().ActiveScene().CreateObject("Panel");
        auto& searcher = object.AddComponent<ORBUITranslatedTextSearcher>();
        searcher._translationKey = "PLAY";
        Step(c.frames);
        auto& label = object.AddChild("Title").AddComponent<engine::Text>();
        label.SetText(kAuthored);
        // Leaves a few frames for the search to notice the label; in the last case they show that
        // it has ended.
        Step(5);
        EXPECT_EQ(label.GetText(), c.found ? "Jugar" : kAuthored);
    }
}

TEST_F(TranslatedTextTest, SearcherFindsALabelAlreadyOnAChildAtOnce) {
    auto& object = World().Scenes().ActiveScene().CreateObject("Panel", false);
    auto& label = object.AddChild("Title").AddComponent<engine::Text>();
    object.AddComponent<ORBUITranslatedTextSearcher>()._translationKey = "jaws";
    // No step follows, so the search has to make its first attempt during activation itself.
    object.SetActive(true);
    EXPECT_EQ(label.GetText(), "Tiburón");
}

/// A label that takes the first text code writes into it as a key.
class EngineTextTranslatedTest : public TranslatedTextTest {
protected:
    engine::Text& EngineLabel(bool withTranslatedText) {
        auto& object = World().Scenes().ActiveScene().CreateObject("Answer");
        auto& label = object.AddComponent<ORBUIEngineTextTranslated>();
        if (withTranslatedText) object.AddComponent<ORBUITranslatedText>();
        // Returned as the base type, so the tests reach the special handling of the first value
        // through the ordinary SetText of a text label.
        return label;  // written to as a plain label, as the level screen does
    }
};

TEST_F(EngineTextTranslatedTest, FirstValueIsAKeyAndLaterOnesAreShownAsWritten) {
    // The first write uses up the key role whatever comes of it: after "MISSING" or an empty
    // string, "PLAY" and "jaws" are shown as written. Without an ORBUITranslatedText beside the
    // label, even the first value is not looked up.
    const struct {
        bool withTranslatedText;
        std::vector<std::pair<std::string, std::string>> writes;  ///< written, then shown
    } cases[] = {
        {true, {{"jaws", "Tiburón"}, {"jaws", "jaws"}, {"PLAY", "PLAY"}}},
        {true, {{"MISSING", "MISSING"}, {"PLAY", "PLAY"}}},
        {true, {{"", ""}, {"jaws", "jaws"}}},
        {false, {{"jaws", "jaws"}, {"PLAY", "PLAY"}}},
    };
    for (const auto& c : cases) {
        // A new label for each case, because whether the first value has been written is
        // remembered per label.
        engine::Text& label = EngineLabel(c.withTranslatedText);
        for (const auto& [written, shown] : c.writes) {
            SCOPED_TRACE(written);
            label.SetText(written);
            EXPECT_EQ(label.GetText(), shown);
        }
    }
}

TEST_F(EngineTextTranslatedTest, FirstValueWrittenBeforeTheServiceIsShownAsWritten) {
    ORBTranslation::Clear();
    engine::Text& label = EngineLabel(true);
    label.SetText("jaws");
    EXPECT_EQ(label.GetText(), "jaws");
    Ready();
    label.SetText("PLAY");
    // "PLAY" is in the dictionary by now, so "Jugar" here would mean that the failed first write
    // had left the key role open.
    EXPECT_EQ(label.GetText(), "PLAY") << "only the first value is a key";
}

}  // namespace
