/*
 * Tests the colouring minigame as a whole and, separately, the colour analysis under it.
 * ColoringTest::Build prepares levels, pictures, a button template and the game but leaves it
 * closed, so a test can still change settings before Open runs the set-up. The set-up shows a grey
 * picture with right and wrong colour buttons, and PushColorButton colours the picture in until
 * the right colours are all found. The analysis tests need no scene: they check the rules on
 * single colours and compare the fast collection with a plain pixel-by-pixel one. The last test
 * reads pictures from disk and relies on a fixed random seed for its expected button order.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "game/content/ContentBundleSource.h"
#include "game/minigames/ColoringAnalysis.h"
#include "game/minigames/Minigame04Coloring.h"
#include "tests/game/minigames/MiniGameTest.h"

namespace {

using engine::Color;
using engine::Color32;
using minigame_testing::MiniGameTest;
constexpr int RED = ColoringAnalysis::RED;

// Expected colours come from the table itself, because the tests compare them with snapped colours
// by exact equality.
const Color& Main(int index) { return ColoringAnalysis::MAIN_COLORS()[static_cast<std::size_t>(index)]; }

/// A picture of `bands` (a colour and how many pixels of it), row by row, 20 pixels a row.
std::shared_ptr<engine::Texture> Bands(const std::vector<std::pair<Color32, int>>& bands) {
    // The bands follow one another without a gap, so a test can find a pixel by running count:
    // after 100 of one colour, index 150 lies in the second band.
    std::vector<Color32> pixels;
    for (const auto& [colour, count] : bands) pixels.insert(pixels.end(), static_cast<std::size_t>(count), colour);
    // Rounds up to whole rows and fills the rest with transparent pixels: 400 pixels give (400 +
    // 19) / 20 = 20 rows and stay 400, while 401 give 21 rows and become 420.
    pixels.resize((pixels.size() + 19) / 20 * 20, Color32{0, 0, 0, 0});
    return std::make_shared<engine::Texture>(20, static_cast<int>(pixels.size() / 20), pixels);
}

constexpr Color32 Red{255, 0, 0, 255};
// Differs from Red by 25, 38 and 26 steps of 255, about 0.21 as a straight-line distance over the
// three channels: more than an error of 0.15, but less than the 0.25 that Build sets.
constexpr Color32 DarkRed{230, 38, 26, 255};
constexpr Color32 Blue{0, 0, 255, 255};
constexpr Color32 Green{0, 255, 0, 255};
constexpr Color32 White{255, 255, 255, 255};
constexpr Color32 Clear{0, 0, 0, 0};

/// Pictures by name, for the minigame's picture lookups.
class Pictures : public ContentBundleSource {
public:
    std::shared_ptr<engine::Texture> LoadTexture(const std::string& name) override {
        // Uses find so that asking for an unknown name gives null and leaves the map unchanged.
        const auto it = textures.find(name);
        return it == textures.end() ? nullptr : it->second;
    }
    std::optional<std::string> LoadText(const std::string&) override { return std::nullopt; }
    std::map<std::string, std::shared_ptr<engine::Texture>> textures;
};

// Fixture whose own pictures_ hides the base class's member of that name: this game reads colours
// out of the pixels, so the tests have to supply real textures.
class ColoringTest : public MiniGameTest {
protected:
    struct Object {
        std::string id;
        // The number of buttons the level asks for, right and wrong together; 0 is used for an
        // object that cannot be coloured.
        int colours;
        std::shared_ptr<engine::Texture> picture;  // none: no picture
    };

    // The base constructor has already made its own pictures current. This body runs after it and
    // replaces them with the source declared here.
    ColoringTest() { ContentBundleSource::SetCurrent(&pictures_); }
    // Runs before the member pictures_ is destroyed, so the current source does not outlive the
    // object it points to.
    ~ColoringTest() override { ContentBundleSource::SetCurrent(nullptr); }

    /// One level per object, each of a film of its own; the minigame row names `first`.
    Minigame04Coloring& Build(const std::vector<Object>& objects, const std::string& first) {
        std::vector<core_testing::Cells> rows;
        std::vector<core_testing::Cells> films;
        for (const auto& o : objects) {
            // The qualified name is needed: plain Level is the base fixture's level number, not
            // the row builder.
            auto row = core_testing::Level("film_" + o.id, o.id);
            row["coloringadapted"] = std::to_string(o.colours);
            rows.push_back(row);
            films.push_back(core_testing::Film("film_" + o.id));
            // An object without a picture gets no entry, so looking it up gives null and its
            // set-up fails.
            if (o.picture) pictures_.textures[o.id] = o.picture;
        }
        LoadGame(rows, films);
        SetRow({first}, "Game04_Color");
        // A fixed seed makes the choice of wrong colours and the order of the buttons the same on
        // each run.
        World().GetRandom().Seed(7);
        // Buttons are made from this template by name. The child starts inactive, so a fresh
        // button is not crossed out.
        World().Service<engine::Templates>().Register("ColorButton", [](engine::SceneObject& root) {
            root.AddComponent<engine::Image>();
            root.AddChild("CrossedOut", false);
        });
        auto& game = AddMiniGame<Minigame04Coloring>();
        game.objToColoring = &scene_->CreateObject("Picture").AddComponent<engine::Image>();
        auto& parent = scene_->CreateObject("Buttons");
        // This first button also fixes the parent: the tests find the buttons on screen as
        // children of buttonColorToClone's parent.
        auto* button = World().Service<engine::Templates>().Instantiate("ColorButton", *scene_, &parent);
        game.buttonColorToClone = button->GetComponent<engine::Image>();
        game.colorButtonTemplate = "ColorButton";
        // Values for the small test pictures. They may be changed until Open, and the test with
        // the shipped pictures replaces all three.
        game.error = 0.25f;
        game.greyFilter = 0.1f;
        game.perOneOfImageToShowAsButton = 0.05f;
        return game;
    }

    /// The pixel at `index` of the picture shown.
    static Color32 ShownPixel(const Minigame04Coloring& game, std::size_t index) {
        // Valid only after a set-up has given the picture a sprite; nothing is checked for null on
        // the way.
        return game.objToColoring->GetSprite()->GetTexture()->GetPixels()[index];
    }
    // Alpha is ignored, so a transparent black pixel counts as grey too.
    static bool IsGrey(Color32 p) { return p.r == p.g && p.g == p.b; }
    static engine::Image* ButtonOf(const std::vector<engine::Handle<engine::Image>>& buttons, const Color& c) {
        for (const auto& b : buttons) {
            // Exact equality works because buttons carry main colours from the same table that the
            // tests take theirs from.
            if (b->GetColor() == c) return b.Get();
        }
        return nullptr;
    }

    Pictures pictures_;
};

TEST_F(ColoringTest, TwoColoursOfOneMainColourGiveOneButtonThatColoursBothIn) {
    // Two reds far enough apart in hue to stay two colours, and blue; white is grey and ignored.
    auto& game = Build({{"flag", 5, Bands({{Red, 100}, {DarkRed, 100}, {Blue, 100}, {White, 60}, {Clear, 40}})}},
                       "flag");
    // Apart when collected (farther than the error), alike in hue when snapped.
    game.error = 0.15f;
    game.brightnessFilter = 0.05f;
    Open(game);
    // Both reds stay separate colours of the picture under one main colour, while buttons are
    // counted by main colour: red and blue give 2 right buttons, and 5 - 2 leaves 3 wrong ones.
    ASSERT_EQ(game.analysis.mainColorToColors.at(Main(RED)).size(), 2u);
    ASSERT_EQ(game.correctColorButtons.size(), 2u);
    EXPECT_EQ(game.correctButtonColorsDifferentBrignessAvg,
              (ColoringAnalysis::ColorList{Main(RED), Main(ColoringAnalysis::BLUE)}));
    EXPECT_EQ(game.wrongColorButtons.size(), 3u) << "5 buttons";
    for (const auto& wrong : game.wrongButtonColors) {
        EXPECT_FALSE(game.analysis.mainColorToColors.contains(wrong)) << "a colour of the picture is never wrong";
    }
    EXPECT_TRUE(IsGrey(ShownPixel(game, 0)));
    // The bands add up to 100 + 100 + 100 + 60 + 40 = 400 pixels, so index 399 is the last
    // transparent one.
    EXPECT_EQ(ShownPixel(game, 399).a, 0) << "the grey picture keeps each pixel's own alpha";
    for (const auto& line : Log().Entries()) {
        EXPECT_NE(line.category, "coloring") << "a colour without shades is a normal case: " << line.message;
    }

    game.PushColorButton(ButtonOf(game.correctColorButtons, Main(RED)));
    // Pixel 0 lies in the first red band, 150 in the second and 250 in the blue one. Colouring in
    // brings back each pixel's own colour, so the darker red does not turn into the button's main
    // red.
    EXPECT_EQ(ShownPixel(game, 0), Red);
    EXPECT_EQ(ShownPixel(game, 150), DarkRed) << "both reds are coloured in";
    EXPECT_TRUE(IsGrey(ShownPixel(game, 250)));
    EXPECT_TRUE(outcomes_.empty());

    game.PushColorButton(ButtonOf(game.correctColorButtons, Main(ColoringAnalysis::BLUE)));
    EXPECT_EQ(outcomes_, std::vector<std::string>{"correct"});
    EXPECT_EQ(game.objToColoring->GetSprite(), game.colorSprite) << "the full picture shows";
    EXPECT_EQ(game.previousLevel, -1) << "the next visit sets up anew";
    EXPECT_EQ(Lives(), 3.0f);
}

TEST_F(ColoringTest, AWrongColourPressedTwiceCostsOneLife) {
    auto& game = Build({{"flag", 4, Bands({{Red, 200}, {Blue, 200}})}}, "flag");
    Open(game);
    // Fatal because front() on an empty list is undefined behaviour.
    ASSERT_FALSE(game.wrongColorButtons.empty());
    engine::Image* wrong = game.wrongColorButtons.front().Get();
    game.PushColorButton(wrong);
    game.PushColorButton(wrong);
    EXPECT_EQ(Lives(), 2.0f);
    EXPECT_EQ(outcomes_, std::vector<std::string>{"wrong"});
    // A right colour pressed again does not count twice either.
    game.PushColorButton(game.correctColorButtons.front().Get());
    game.PushColorButton(game.correctColorButtons.front().Get());
    // The picture has two right colours. Had the second press counted as another find, the round
    // would have been won and a "correct" added.
    EXPECT_EQ(game.alreadyPushedCorrectColor.size(), 1u);
    EXPECT_EQ(outcomes_.size(), 1u);
}

TEST_F(ColoringTest, GlassesCrossOutEachWrongButtonThenWinAndTheStarWinsWithoutColouring) {
    auto& game = Build({{"flag", 4, Bands({{Red, 200}, {Blue, 200}})}}, "flag");
    Open(game);
    // Four buttons less the two colours of the picture leave two wrong ones.
    ASSERT_EQ(game.wrongColorButtons.size(), 2u);
    // After each press the overlay of the button being visited must be on, so the check expects
    // the glasses to go through the wrong buttons in list order.
    for (const auto& wrong : game.wrongColorButtons) {
        game.PUGlasses3DPushed();
        EXPECT_TRUE(Minigame04Coloring::Overlay(*wrong)->ActiveSelf());
    }
    EXPECT_TRUE(outcomes_.empty());
    game.PUGlasses3DPushed();
    EXPECT_EQ(outcomes_, std::vector<std::string>{"correct"}) << "every wrong button crossed out: won";
    EXPECT_EQ(Lives(), 3.0f);

    outcomes_.clear();
    // Sets the game up afresh after the win, so the star starts from a grey picture; the outcomes
    // were cleared so that only the star's win is counted.
    game.Test();
    game.PUStarPushed();
    EXPECT_EQ(outcomes_, std::vector<std::string>{"correct"});
    for (std::size_t i = 0; i < 400; ++i) ASSERT_TRUE(IsGrey(ShownPixel(game, i))) << "the picture stays grey";
}

TEST_F(ColoringTest, AnObjectThatCannotBeColouredIsTriedFourMoreTimesThenTheMinigameHides) {
    auto& game = Build({{"plain", 0, Bands({{Red, 400}})}}, "plain");
    Open(game);
    // One first try and four more. The table holds this object alone, so another draw cannot find
    // one that works.
    EXPECT_EQ(game.initCount, 5);
    EXPECT_FALSE(game.Owner().ActiveSelf());
    // One warning covers all five tries, not one for each.
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings().back().find("after 5 set-ups"), std::string::npos) << Warnings().back();
    // Hidden is not a set-up: the next visit tries again.
    Open(game);
    EXPECT_EQ(Warnings().size(), 2u);
}

TEST_F(ColoringTest, AFailedSetUpPutsTheObjectsSettingsBackBeforeTheNextObjectIsTried) {
    // The first object has its own grey filter but no picture (a retry); so does the next draw.
    auto& game = Build({{"Life_is_beautiful", 4, nullptr}, {"other", 4, nullptr}}, "Life_is_beautiful");
    // Neither object has a picture, so whichever is drawn, each try fails and the game ends up
    // hidden.
    Open(game);
    EXPECT_FALSE(game.Owner().ActiveSelf());
    EXPECT_EQ(game.greyFilter, 0.1f) << "the override of the object's own set-up is gone";
    // If a retry began before the settings were put back, it would save the first object's
    // override as the new default, and 0.1 would be lost for good.
    EXPECT_EQ(game.defaultGreyFilter, 0.1f) << "and never saved as the default";
}

TEST_F(ColoringTest, TheLevelValueIsClampedToTheButtonsTheScreenHolds) {
    auto& game = Build({{"flag", 12, Bands({{Red, 200}, {Blue, 200}})}}, "flag");
    Open(game);
    // The level asks for 12 buttons but gets 8: the two colours of the picture and six wrong ones.
    EXPECT_EQ(game.maxNumberOfColors, Minigame04Coloring::MAX_BUTTONS);
    EXPECT_EQ(game.correctColorButtons.size() + game.wrongColorButtons.size(), 8u);
    int shown = 0;
    // Counts the active children only, so a button that exists but is hidden does not add to the
    // total.
    for (const auto& child : game.buttonColorToClone->Owner().Parent()->Children()) shown += child->ActiveSelf();
    EXPECT_EQ(shown, 8);
}

TEST_F(ColoringTest, EachSetUpFreesTheLastOnesTexturesAndAPendingReleaseSparesANewSetUp) {
    auto& game = Build({{"flag", 4, Bands({{Red, 200}, {Blue, 200}})}}, "flag");
    Open(game);
    // A weak pointer does not keep the texture alive, so expired() tells whether the game has let
    // go of its last reference. A shared pointer held here would make the check fail.
    const std::weak_ptr<engine::Texture> first = game.grayScaleTexture;
    game.Test();
    EXPECT_TRUE(first.expired()) << "the last set-up's grey picture is freed, not only forgotten";

    const std::weak_ptr<engine::Texture> second = game.grayScaleTexture;
    // The release happens after a wait. A new set-up comes 1.0 second into it and the clock then
    // runs on to 2.5 seconds, so the late release must drop the old textures and leave the new
    // one.
    game.ClearTMPTextures();
    Runtime().AdvanceRealTime(1.0);
    game.Test();  // a new set-up during the wait
    const std::weak_ptr<engine::Texture> third = game.grayScaleTexture;
    Runtime().AdvanceRealTime(1.5);
    EXPECT_TRUE(second.expired());
    // Fatal because the checks below need a living texture to compare with.
    ASSERT_FALSE(third.expired());
    EXPECT_EQ(game.tmpTextures.size(), 1u) << "the new set-up keeps its own";
    EXPECT_EQ(game.objToColoring->GetSprite()->GetTexture(), third.lock());
}

// The pipeline's rules.

ColoringAnalysis Analysis(float error = 0.18f) {
    ColoringAnalysis a;
    a.error = error;
    a.greyFilter = 0.08f;
    a.perOneOfImageToShowAsButton = 0.01f;
    return a;
}

TEST(ColoringAnalysisTest, YellowAndGreenAreToldApartByRedMinusGreen) {
    struct Case {
        const char* what;
        Color c;
        ColoringAnalysis::ColorList snapped;
    };
    const std::vector<Case> cases{
        {"yellow itself", Main(ColoringAnalysis::YELLOW), {Main(ColoringAnalysis::YELLOW)}},
        {"r - g = -0.08, near yellow: green", {0.86f, 0.94f, 0.02f, 1.0f}, {Main(ColoringAnalysis::GREEN)}},
        {"r - g = 0.3: never yellow", {0.95f, 0.65f, 0.05f, 1.0f}, {Main(ColoringAnalysis::ORANGE)}},
    };
    for (const auto& c : cases) {
        // A new analysis for each case, so nothing collected for one colour can affect the next.
        ColoringAnalysis a = Analysis();
        EXPECT_EQ(a.TransformColorsIntoMainColors({c.c}), c.snapped) << c.what;
    }
    // By the rules alone: yellow with r - g = 0.3 is refused, one with green above red moves to green.
    int index = ColoringAnalysis::YELLOW;
    // The index is passed by reference: the call tells by its result whether the colour may count
    // as that main colour, and it may also move the index to another one.
    EXPECT_FALSE(Analysis().ColorBrightnessException({0.9f, 0.6f, 0.1f, 1.0f}, index));
    // Set again because the call before could have changed it.
    index = ColoringAnalysis::YELLOW;
    EXPECT_TRUE(Analysis().ColorBrightnessException({0.8f, 0.95f, 0.1f, 1.0f}, index));
    EXPECT_EQ(index, ColoringAnalysis::GREEN);
}

TEST(ColoringAnalysisTest, TheRulesCompareAsTheyAreWrittenInfinitiesAndPrecisionIncluded) {
    struct Case {
        const char* what;
        int index;
        Color c;
        bool taken;
        // The index expected after the call; it equals the starting one where the rule leaves the
        // main colour alone.
        int after;
    };
    const std::vector<Case> cases{
        // r < 0.35 is compared in double precision: 0.35f is just below 0.35, so it is dark.
        {"yellow with r = 0.35f", ColoringAnalysis::YELLOW, {0.35f, 0.3f, 0.0f, 1.0f}, false, ColoringAnalysis::YELLOW},
        {"yellow with r = 0.36", ColoringAnalysis::YELLOW, {0.36f, 0.3f, 0.0f, 1.0f}, true, ColoringAnalysis::YELLOW},
        // r / g with g = 0 is +inf, not < 3.1; r / b = 4.5.
        {"red without green", RED, {0.45f, 0.0f, 0.1f, 1.0f}, true, RED},
        // 0 / 0 is NaN: every comparison false.
        {"red without any", RED, {0.0f, 0.0f, 0.0f, 1.0f}, true, RED},
        // g / b = +inf.
        {"cyan without blue", ColoringAnalysis::CYAN, {0.0f, 0.8f, 0.0f, 1.0f}, true, ColoringAnalysis::CYAN},
        {"dark orange is brown", ColoringAnalysis::ORANGE, {0.6f, 0.35f, 0.1f, 1.0f}, true, ColoringAnalysis::BROWN},
        {"bluish brown is magenta", ColoringAnalysis::BROWN, {0.5f, 0.2f, 0.4f, 1.0f}, true, ColoringAnalysis::MAGENTA},
    };
    for (const auto& c : cases) {
        int index = c.index;
        EXPECT_EQ(Analysis().ColorBrightnessException(c.c, index), c.taken) << c.what;
        EXPECT_EQ(index, c.after) << c.what;
    }
    // The objects' own corrections.
    EXPECT_EQ(ColoringAnalysis::ChangeColorByObject(ColoringAnalysis::ORANGE, "Up"), ColoringAnalysis::YELLOW);
    // A correction depends on both the object and the colour: the same object turns yellow into
    // red but leaves orange as it is.
    EXPECT_EQ(ColoringAnalysis::ChangeColorByObject(ColoringAnalysis::YELLOW, "wizard_of_oz"), RED);
    EXPECT_EQ(ColoringAnalysis::ChangeColorByObject(ColoringAnalysis::ORANGE, "wizard_of_oz"), ColoringAnalysis::ORANGE);
}

/// The collection as written: every pixel compared with every colour so far; with each colour's
/// average over its pixels, for the colours that have later appearances.
void CollectEveryPixel(const std::vector<Color32>& pixels, float error, float greyFilter,
                       ColoringAnalysis::ColorList& colors, std::vector<int>& appearances,
                       ColoringAnalysis::ColorList& averages) {
    // Sums are kept in double and added in pixel order, since the averages are later compared for
    // exact equality.
    std::vector<std::array<double, 3>> sums;
    for (const Color32 p : pixels) {
        const Color c = Color::FromColor32(p);
        // Mostly opaque pixels count: an alpha of 200 is 200 / 255 = 0.78 and is skipped, while
        // 255 is kept.
        if (!(c.a > 0.8f)) continue;
        // Takes the first colour within the error, not the nearest one, so the order in which
        // colours were found affects the result.
        const auto match = std::find_if(colors.begin(), colors.end(),
                                        [&](const Color& x) { return Color::Distance(c, x) <= error; });
        // The match comes before the grey test: a grey pixel close to a known colour is counted
        // for it, and only an unmatched grey one is dropped.
        if (match != colors.end()) {
            const auto i = static_cast<std::size_t>(match - colors.begin());
            ++appearances[i];
            sums[i] = {sums[i][0] + c.r, sums[i][1] + c.g, sums[i][2] + c.b};
        } else if (!ColoringAnalysis::IsGrey(c, greyFilter)) {
            // Later pixels are compared with this first value and not with the running average, so
            // a colour does not drift as pixels join it.
            colors.push_back({c.r, c.g, c.b, 1.0f});
            // Counts later appearances only, while the sums already include this first pixel. That
            // is why the average divides by the count plus one: two later pixels make three
            // values.
            appearances.push_back(0);
            sums.push_back({c.r, c.g, c.b});
        }
    }
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Colours seen once are left out, so positions in averages need not match positions in
        // colors.
        if (appearances[i] == 0) continue;
        const double n = appearances[i] + 1;
        averages.push_back({static_cast<float>(sums[i][0] / n), static_cast<float>(sums[i][1] / n),
                            static_cast<float>(sums[i][2] / n), 1.0f});
    }
}

/// A shaded ball of every hue over a two-way gradient, with see-through pixels: values that
/// change a little from pixel to pixel, as the shipped pictures' edges and shading do.
std::vector<Color32> ShadedBall(int size) {
    std::vector<Color32> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Scales the offset so that a distance of 1 is the ball's edge: for size 96 the centre
            // is at 48 and the radius is 38.4 pixels.
            const float dx = (static_cast<float>(x) - size * 0.5f) / (size * 0.4f);
            const float dy = (static_cast<float>(y) - size * 0.5f) / (size * 0.4f);
            const float d = std::sqrt(dx * dx + dy * dy);
            // atan2 gives an angle from -pi to pi, which is shifted and divided into a hue from 0
            // to 1. Brightness falls from 1 at the centre towards 0.4 at the edge.
            Color c = d < 1.0f ? Color::HSVToRGB((std::atan2(dy, dx) + 3.14159265f) / 6.2831853f, 0.9f, 1.0f - 0.6f * d)
                               : Color{static_cast<float>(x) / size, static_cast<float>(y) / size, 0.5f, 1.0f};
            // On every seventh diagonal the alpha is 0.5, below the 0.8 limit, so the collection
            // has to pass over those pixels.
            c.a = (x + y) % 7 == 0 ? 0.5f : 1.0f;
            pixels.push_back(c.ToColor32());
        }
    }
    return pixels;
}

TEST(ColoringAnalysisTest, TheFastCollectionFindsWhatComparingEveryPixelFinds) {
    // Gradients, greys met before and after the colours that take them, and see-through pixels.
    std::vector<Color32> steps;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const auto v = static_cast<std::uint8_t>(x * 4);
            const auto w = static_cast<std::uint8_t>(y * 4);
            // The four patterns alternate along each row and column, so neighbouring pixels seldom
            // belong to the same colour.
            switch ((x + y) % 4) {
                case 0: steps.push_back({v, w, 128, 255}); break;
                case 1: steps.push_back({w, w, static_cast<std::uint8_t>(w + 10), 255}); break;  // grey
                case 2: steps.push_back({v, 40, w, static_cast<std::uint8_t>(x % 2 ? 255 : 200)}); break;
                default: steps.push_back({static_cast<std::uint8_t>(255 - v), v, 30, 255}); break;
            }
        }
    }
    std::vector<Color32> ball = ShadedBall(96);
    for (const std::vector<Color32>* pixels : {&steps, &ball}) {
        // An error of 0 joins identical colours only, because the comparison includes equality;
        // 0.6 joins very different ones, so few colours remain.
        for (const float error : {0.0f, 0.05f, 0.18f, 0.6f}) {
            SCOPED_TRACE(testing::Message() << (pixels == &steps ? "steps" : "ball") << " error " << error);
            ColoringAnalysis a = Analysis(error);
            a.GetImageColors(*pixels);
            ColoringAnalysis::ColorList colors;
            std::vector<int> appearances;
            ColoringAnalysis::ColorList averages;
            CollectEveryPixel(*pixels, error, a.greyFilter, colors, appearances, averages);
            ASSERT_EQ(a.correctButtonColors, colors);
            for (std::size_t i = 0; i < colors.size(); ++i) {
                const auto it = a.numberOfApperances.find(colors[i]);
                // The map has no entry for a colour that never appeared again, which the plain
                // collection records as 0.
                EXPECT_EQ(it == a.numberOfApperances.end() ? 0 : it->second, appearances[i]);
            }
            // A share of 0 filters out no colour for being rare, so what is left should be each
            // colour that appeared again, in the order found.
            EXPECT_EQ(a.FilterColorByPercentageOfOccurences(0.0f), averages) << "the averages, to the last bit";
        }
    }
}

// The shipped pictures with the shipped settings.

std::shared_ptr<engine::Texture> ShippedPicture(const std::string& id) {
    std::ifstream file(std::string(VF_BINARY_DIR) + "/assets/FilmsObjects/" + id + ".png", std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto texture = std::make_shared<engine::Texture>();
    // A file that cannot be opened gives no bytes and so null, which the test using it reports by
    // name.
    if (bytes.empty() || !texture->LoadImage(bytes)) return nullptr;
    return texture;
}

TEST_F(ColoringTest, ShippedPicturesGiveTheirColoursAndWrongColours) {
    using A = ColoringAnalysis;
    struct Case {
        std::string id;
        int buttons;
        std::vector<int> right;
        std::vector<int> wrong;
        // The colours of the visible buttons in child order, right and wrong mixed; each case
        // lists as many as it has buttons.
        std::vector<int> order;
    };
    const std::vector<Case> cases{
        {"matrix_pill", 4, {A::YELLOW, RED}, {A::ORANGE, A::BROWN}, {A::YELLOW, A::BROWN, RED, A::ORANGE}},
        {"mary_poppins_kite", 6, {A::ORANGE, RED, A::BLUE, A::CYAN}, {A::BROWN, A::GREEN},
         {A::GREEN, A::ORANGE, RED, A::BROWN, A::BLUE, A::CYAN}},
        {"rio_parrot", 5, {RED, A::GREEN, A::YELLOW}, {A::ORANGE, A::BROWN}, {RED, A::GREEN, A::BROWN, A::YELLOW, A::ORANGE}},
    };
    std::vector<Object> objects;
    for (const auto& c : cases) objects.push_back({c.id, c.buttons, ShippedPicture(c.id)});
    auto& game = Build(objects, cases.front().id);
    game.error = Minigame04Coloring::SHIPPED_ERROR;
    game.greyFilter = Minigame04Coloring::SHIPPED_GREY_FILTER;
    game.perOneOfImageToShowAsButton = Minigame04Coloring::SHIPPED_SHARE;
    // Sets up the first object once; the loop then sets up each case again through Test.
    Open(game);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(pictures_.textures[c.id], nullptr);
        // Seeding again for each case keeps its expected order independent of the random draws
        // made by Open and by the cases before it.
        World().GetRandom().Seed(7);
        game.correctObjectToTest = c.id;
        game.Test();
        // Fatal because the colours below mean nothing if another object was set up instead of the
        // one asked for.
        ASSERT_EQ(game.correctObject, c.id);
        ColoringAnalysis::ColorList right;
        for (const int i : c.right) right.push_back(Main(i));
        ColoringAnalysis::ColorList wrong;
        for (const int i : c.wrong) wrong.push_back(Main(i));
        EXPECT_EQ(game.correctButtonColorsDifferentBrignessAvg, right);
        EXPECT_EQ(game.wrongButtonColors, wrong);
        ColoringAnalysis::ColorList order;
        // Hidden children are skipped, since a case with fewer buttons can follow one with more,
        // as 5 follows 6 here.
        for (const auto& child : game.buttonColorToClone->Owner().Parent()->Children())
            if (child->ActiveSelf()) order.push_back(child->GetComponent<engine::Image>()->GetColor());
        ColoringAnalysis::ColorList expected;
        for (const int i : c.order) expected.push_back(Main(i));
        EXPECT_EQ(order, expected) << "the shuffle with the fixed seed";
    }
}

}  // namespace
