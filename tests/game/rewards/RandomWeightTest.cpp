/*
 * Tests the weighted draw and the components that use its result: labels, the doubling offer and
 * the wheel's animation parameter. MakeDraw puts a draw with the given values and weights on a new
 * object; Random then picks an entry, remembers it and tells that entry's listeners. The offer and
 * the wheel read the remembered entry, so their tests draw first and apply the result afterwards.
 * Two things are kept in the preferences and so count per install: how far the scripted start has
 * come, and which first-time actions have fired.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/animation/Animator.h"
#include "game/localisation/ORBTranslation.h"
#include "game/rewards/FirstTimeAction.h"
#include "game/rewards/RandomValueText.h"
#include "game/rewards/VFQFillWithRandomValueText.h"
#include "game/rewards/VFTModifyParametterRoulette.h"
#include "tests/support/WorldTest.h"

namespace {

using testing_support::WorldTest;

class RandomWeightTest : public WorldTest {
protected:
    template <class T = RandomWeight>
    T& MakeDraw(const std::vector<std::pair<float, float>>& valuesAndWeights) {
        // The object's name matters to the test without entries, which looks for it at the end of
        // the logged message.
        auto& draw = World().Scenes().ActiveScene().CreateObject("Roulette").AddComponent<T>();
        for (const auto& [value, weight] : valuesAndWeights) {
            WeightRandomNumber number;
            number.value = value;
            number.weight = weight;
            draw.numbers.push_back(std::move(number));
        }
        return draw;
    }
    std::map<float, int> Frequencies(RandomWeight& draw, int draws) {
        std::map<float, int> counts;
        // Values that were not drawn have no key here; reading them later with [] gives 0, which
        // the zero-weight checks rely on.
        for (int i = 0; i < draws; ++i) ++counts[draw.Random()];
        return counts;
    }
};

TEST_F(RandomWeightTest, EntriesAreDrawnByTheirWeights) {
    constexpr int kDraws = 20'000;
    // The usable weights are 1, 1 and 2, a total of 4, so value 4 should take half of the draws
    // and values 1 and 3 a quarter each. With 20,000 draws the standard deviation of a share is
    // below 0.004, so the tolerance of 0.02 leaves ample room for chance.
    RandomWeight& draw = MakeDraw({{1, 1}, {2, 0}, {3, 1}, {4, 2}, {5, -3}, {6, std::nanf("")}});
    auto counts = Frequencies(draw, kDraws);
    EXPECT_EQ(counts[2], 0) << "weight 0 in the middle";
    EXPECT_EQ(counts[5], 0) << "a negative weight counts as 0";
    EXPECT_EQ(counts[6], 0) << "so does NaN";
    EXPECT_NEAR(counts[4] / double(kDraws), 0.5, 0.02);
    EXPECT_NEAR(counts[1] / double(kDraws), 0.25, 0.02);
    EXPECT_NEAR(counts[3] / double(kDraws), 0.25, 0.02);
}

TEST_F(RandomWeightTest, TheScriptedStartComesFirstOncePerInstall) {
    RandomWeight& draw = MakeDraw({{1, 1}, {2, 1}, {3, 0}});
    draw.firstFalues = {3, 1, 7};
    EXPECT_EQ(draw.Random(), 3.0f) << "scripted, even with weight 0";
    EXPECT_EQ(draw.Random(), 1.0f);
    const float unscripted = draw.Random();  // 7 is no entry: a random one, the step used up
    EXPECT_TRUE(unscripted == 1.0f || unscripted == 2.0f);
    // The index counts steps used up, including the 7 that matched no entry; otherwise the script
    // would stay stuck on it.
    EXPECT_EQ(World().Prefs().GetInt("FVIndex"), 3);
    auto counts = Frequencies(draw, 400);
    EXPECT_EQ(counts[3], 0) << "after the script, weights alone";
}

TEST_F(RandomWeightTest, ListenersOfTheChosenEntrySeeThisDraw) {
    RandomValueText& draw = MakeDraw<RandomValueText>({{25, 1}, {50, 1}});
    std::vector<std::pair<float, float>> seen;  // the last entry's value and Value() during the event
    // Taken by reference, because the listener has to be added to the entry inside the draw and
    // not to a copy.
    for (auto& number : draw.numbers) {
        // Reads the draw from within its own event, so the chosen entry must be stored before the
        // listeners are called. Set afterwards, it would still be the previous one, or null on the
        // first draw.
        number.onNumberSelected.Add([&] { seen.emplace_back(draw.LastNumberSelected()->value, draw.Value()); });
    }
    for (int i = 0; i < 20; ++i) {
        const float drawn = draw.Random();
        // Stops the test here if the event did not fire exactly once, since back() on an empty
        // vector is undefined.
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(seen.back().first, drawn);
        EXPECT_EQ(seen.back().second, drawn);
    }
}

TEST_F(RandomWeightTest, WithNoEntriesTheDrawLogsAndGivesZero) {
    RandomWeight& draw = MakeDraw({});
    EXPECT_EQ(draw.Random(), 0.0f);
    EXPECT_EQ(Log().Count(std::string(RandomWeight::NO_NUMBERS_LOG) + "Roulette"), 1);
    EXPECT_EQ(draw.LastNumberSelected(), nullptr);
}

TEST_F(RandomWeightTest, DrawnValuesAreShownInTheirPattern) {
    struct Case {
        float value;
        const char* pattern;
        const char* text;
    };
    // Zeros in the pattern set the least number of digits and do not cut longer numbers, so 150
    // stays whole under "00". A minus sign stands before the padding, "#" keeps the decimals, and
    // a million is written out without an exponent.
    const Case cases[] = {
        {5, "00", "05"},   {150, "00", "150"}, {0, "00", "00"},    {2.5f, "0.0", "2.5"},
        {-5, "00", "-05"}, {7, "000", "007"},  {2.5f, "#", "2.5"}, {1e6f, "00", "1000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RandomValueText::Format(c.value, c.pattern), c.text);
    }
    RandomValueText& draw = MakeDraw<RandomValueText>({{5, 1}});
    auto& label = World().Scenes().ActiveScene().CreateObject("Won").AddComponent<engine::Text>();
    draw.texts = {&label};
    // Draws and fills the labels in one call. No pattern was set, so "05" also fixes the default
    // of two digits.
    draw.RandomText();
    EXPECT_EQ(label.GetText(), "05");
}

TEST_F(RandomWeightTest, TheDoublingOfferWordsThePrizeAndTwiceIt) {
    // Both phrases must be loaded before the offer is filled, as it looks them up by key. The
    // plain prize uses the key ending in _2 and the doubled one the key without it.
    ORBTranslation::Instance().InitTranslation(
        {{"ROULETTE_AD_EXPLANATION", "Watch a video for {0} coins"}, {"ROULETTE_AD_EXPLANATION_2", "You won {0}!"}},
        "En");
    RandomValueText& draw = MakeDraw<RandomValueText>({{25, 1}});
    auto& scene = World().Scenes().ActiveScene();
    auto& fill = scene.CreateObject("Offer").AddComponent<VFQFillWithRandomValueText>();
    auto& text = scene.CreateObject("Text").AddComponent<engine::Text>();
    auto& textX2 = scene.CreateObject("TextX2").AddComponent<engine::Text>();
    fill.text = &text;
    fill.textX2 = &textX2;
    fill.FillWithRandomValueText();
    EXPECT_EQ(text.GetText(), "") << "nothing without its draw";
    fill.randomValueText = &draw;
    draw.Random();
    fill.FillWithRandomValueText();
    EXPECT_EQ(text.GetText(), "You won 25!");
    EXPECT_EQ(textX2.GetText(), "Watch a video for 50 coins");
    // Each {0} is replaced, not just the first, while {1} stays as it is.
    EXPECT_EQ(VFQFillWithRandomValueText::FillPlaceholder("{0}+{0}={1}", "2"), "2+2={1}");
}

TEST_F(RandomWeightTest, TheWheelStopsInsideTheDrawnSlice) {
    auto& wheel = World().Scenes().ActiveScene().CreateObject("Wheel");
    auto& animator = wheel.AddComponent<engine::Animator>();
    animator.AddFloat("Prize");
    auto& modify = wheel.AddComponent<VFTModifyParametterRoulette>();
    modify.animator = &animator;
    modify.parametterName = "Prize";
    struct Case {
        float value, most;
    };
    // The second number is the highest position allowed for that value: a drawn 1 may stop
    // anywhere from 1 to 1.249, while 0 and 5 must be met exactly.
    for (const Case c : {Case{1, 1.249f}, Case{2, 2.109f}, Case{3, 3.109f}, Case{0, 0}, Case{5, 5}}) {
        SCOPED_TRACE(c.value);
        RandomWeight& draw = MakeDraw({{c.value, 1}});
        modify.random = &draw;
        // Repeated because the position inside a slice may differ from call to call. Random has to
        // run before SetAnimation, which works from the last draw.
        for (int i = 0; i < 50; ++i) {
            draw.Random();
            modify.SetAnimation();
            EXPECT_GE(animator.GetFloat("Prize"), c.value);
            EXPECT_LE(animator.GetFloat("Prize"), c.most);
        }
    }
}

TEST_F(RandomWeightTest, AFirstTimeActionFiresOncePerInstallForEachId) {
    int fired = 0;
    auto& scene = World().Scenes().ActiveScene();
    // Two of the three actions share an id and so share one stored mark; one of them fires, and
    // with "other" that makes two.
    for (const char* id : {"tutorialRoulette", "tutorialRoulette", "other"}) {
        auto& action = scene.CreateObject(id).AddComponent<FirstTimeAction>();
        action.id = id;
        action.onFirstTime.Add([&] { ++fired; });
    }
    Step(3);
    EXPECT_EQ(fired, 2);
    // The fallback of 1 tells a stored 0, the mark of an action that has fired, from a key that
    // was not written.
    EXPECT_EQ(World().Prefs().GetInt("tutorialRoulette", 1), 0);
}

}  // namespace
