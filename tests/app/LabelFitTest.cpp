// The longest film titles of each language, drawn on every answer button of the gameplay screen:
// no glyph may leave the title's box (which ends before the button's tick or cross).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTGameManager.h"
#include "game/localisation/ORBTranslation.h"
#include "tests/app/HeadlessGameFolder.h"

namespace {

// Counts the characters of UTF-8 text by skipping continuation bytes, those of the form 10xxxxxx.
// "é" is the bytes C3 A9: A9 & C0 is 80, so only C3 is counted and the result is 1.
std::size_t CodePoints(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

class LabelFitTest : public ::testing::TestWithParam<const char*>, protected testing_support::HeadlessGameFolder {
protected:
    // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper, not
    // the test that called it.
    void Frames(app::App& game, int frames) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(game.RunFrame()) << game.Error() << " frame " << i;
    }
};

TEST_P(LabelFitTest, TheLongestTitlesStayInsideEveryAnswerButton) {
    app::AppOptions options = Options();
    options.language = GetParam();
    // The long wait keeps the script running while the test steps its 98 frames: 90 to settle,
    // then 2 for each of the four texts shown.
    app::App game(options, std::get<app::Script>(app::Script::Parse("wait 0.1\ntap PlayButton\nwait 60\nquit\n", "fit")));
    ASSERT_TRUE(game.Start()) << game.Error();
    Frames(game, 90);  // the level fills and its popups settle
    auto* fill = game.GetWorld().Scenes().FindComponent<VFTFillLevelInfo>();
    ASSERT_TRUE(fill && fill->LevelData() && fill->gameManager);

    // The three longest titles of this language.
    std::vector<std::string> titles;
    for (const FilmsData& film : fill->gameManager->filmsData->dataArray) {
        if (const auto title = ORBTranslation::Instance().Translate(film.Filmid())) titles.push_back(*title);
    }
    // Longest first, by characters and not bytes, so accented letters do not make a title count as
    // longer.
    std::ranges::sort(titles, [](const auto& a, const auto& b) { return CodePoints(a) > CodePoints(b); });
    // Has to come before the resize, which would fill a shorter list up with empty titles.
    ASSERT_GE(titles.size(), 3u);
    titles.resize(3);

    std::vector<engine::Text*> labels;
    for (auto* answer : {fill->answer1.Get(), fill->answer2.Get(), fill->answer3.Get(), fill->answer4.Get()}) {
        ASSERT_NE(answer, nullptr);
        answer->Owner().Parent()->SetActive(true);  // every button, the level's hidden ones too
        labels.push_back(answer->Text());
    }
    // Puts the same text on all the buttons at once and runs frames so that the next ReadFrame
    // shows it.
    const auto showAll = [&](const std::string& text) {
        for (engine::Text* label : labels) label->SetText(text);
        Frames(game, 2);
    };
    // The frame with empty labels is the reference: whatever differs from it later is taken for
    // title pixels.
    showAll("");
    const engine::ScreenPixels plain = game.ReadFrame();
    ASSERT_FALSE(plain.Empty());
    // Pixels per logical unit on a screen 720 units wide; a frame 1440 pixels wide gives 2.
    const float scale = static_cast<float>(plain.width) / 720.0f;

    for (const std::string& title : titles) {
        SCOPED_TRACE(title);
        showAll(title);
        const engine::ScreenPixels drawn = game.ReadFrame();
        ASSERT_EQ(drawn.rgba.size(), plain.rgba.size());
        std::vector<int> inside(labels.size(), 0);
        int outside = 0;
        for (int y = 0; y < drawn.height; ++y) {
            for (int x = 0; x < drawn.width; ++x) {
                // Four bytes per pixel, row by row: in a frame 720 wide, pixel (1, 1) starts at
                // (720 + 1) * 4 = 2884.
                const std::size_t at = (static_cast<std::size_t>(y) * drawn.width + x) * 4;
                bool differs = false;
                // A pixel counts as changed when red, green or blue moves by more than 8, so
                // fainter differences are ignored. Alpha is not compared.
                for (int c = 0; c < 3; ++c) differs |= std::abs(drawn.rgba[at + c] - plain.rgba[at + c]) > 8;
                if (!differs) continue;
                bool inBox = false;
                for (std::size_t i = 0; i < labels.size(); ++i) {
                    const engine::Rect box = labels[i]->GetRectTransform()->WorldRect();
                    // Takes the pixel's centre back to logical units, in which the boxes are
                    // compared: at scale 2, pixel 10 lies at 10.5 / 2 = 5.25.
                    const float px = (static_cast<float>(x) + 0.5f) / scale;
                    const float py = (static_cast<float>(y) + 0.5f) / scale;
                    if (px >= box.x && px <= box.x + box.width && py >= box.y && py <= box.y + box.height) {
                        ++inside[i];
                        inBox = true;
                    }
                }
                if (!inBox) ++outside;
            }
        }
        EXPECT_EQ(outside, 0) << "pixels of the title outside its box";
        // Without this a title that was not drawn at all would pass, having no pixels outside
        // either.
        for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_GT(inside[i], 0) << "button " << i + 1 << " shows it";
    }
}

// The language code becomes the last part of the test's name, so a failure tells which language it
// was.
INSTANTIATE_TEST_SUITE_P(Languages, LabelFitTest, ::testing::Values("en", "es"),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
