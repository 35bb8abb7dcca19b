#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/App.h"
#include "engine/core/StaticState.h"
#include "engine/graphics/PngCodec.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

/// A headless game of the demo screen on a fresh data folder.
class HeadlessAppTest : public ::testing::Test {
protected:
    HeadlessAppTest() {
        engine::StaticState::ResetAll();
        std::string pattern = (std::filesystem::temp_directory_path() / "vf-app-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    ~HeadlessAppTest() override {
        std::filesystem::remove_all(folder_);
        engine::StaticState::ResetAll();
    }

    app::AppOptions Options() const {
        app::AppOptions options;
        options.headless = true;
        options.dataDir = folder_ / "data";
        options.screenshotDir = folder_ / "shots";
        options.language = "en";
        return options;
    }
    static app::Script ScriptOf(const std::string& text) {
        return std::get<app::Script>(app::Script::Parse(text, "test"));
    }

    static int CountClicks(app::App& game, const std::string& button, int& clicks) {
        auto* object = game.GetWorld().Scenes().FindObject(button);
        if (!object || !object->GetComponent<engine::Button>()) return -1;
        object->GetComponent<engine::Button>()->OnClick().Add([&clicks] { ++clicks; });
        return 0;
    }

    std::filesystem::path folder_;
};

TEST_F(HeadlessAppTest, DrawsTheDemoIntoAPortraitPngAndATapClicksThroughTheMousePath) {
    app::App game(Options(), ScriptOf("wait 0.1\ntap Answer2\nwait 0.1\nscreenshot answered\n"));
    ASSERT_TRUE(game.Start()) << game.Error();
    int clicks = 0;
    int wrongClicks = 0;
    ASSERT_EQ(CountClicks(game, "Answer2", clicks), 0);
    ASSERT_EQ(CountClicks(game, "Answer1", wrongClicks), 0);
    while (game.RunFrame()) {
    }
    EXPECT_EQ(game.Error(), "");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(wrongClicks, 0);

    std::ifstream in(folder_ / "shots/answered.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto png = engine::PngCodec::Decode(bytes, "answered.png");
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width, 720);
    EXPECT_EQ(png->height, 1280);
    std::set<std::uint32_t> colours;
    bool opaque = true;
    for (const auto& p : png->pixels) {
        colours.insert(static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 | p.b);
        opaque = opaque && p.a == 255;
    }
    EXPECT_GT(colours.size(), 100u);
    EXPECT_TRUE(opaque);

    // The right answer turned green where the button is drawn: its centre, in screen pixels.
    const auto at = [&](int x, int y) { return png->pixels[static_cast<std::size_t>(y * 720 + x)]; };
    const engine::Color32 answer = at(300, 712 + 116 + 48);
    EXPECT_GT(answer.g, answer.r + 60);
}

TEST_F(HeadlessAppTest, TapsAtAPointAndCaptureGivesTheLastFrame) {
    // Answer4 sits at y 1060..1156 on the logical screen.
    app::App game(Options(), ScriptOf("tap 360 1100\nwait 0.05\n"));
    ASSERT_TRUE(game.Start()) << game.Error();
    int clicks = 0;
    ASSERT_EQ(CountClicks(game, "Answer4", clicks), 0);
    EXPECT_TRUE(game.GetWorld().Service<engine::Platform>().CaptureScreen().Empty());
    while (game.RunFrame()) {
    }
    EXPECT_EQ(clicks, 1);
    const engine::ScreenPixels frame = game.GetWorld().Service<engine::Platform>().CaptureScreen();
    EXPECT_EQ(frame.width, 720);
    EXPECT_EQ(frame.height, 1280);
    EXPECT_EQ(frame.rgba.size(), 720u * 1280u * 4u);
}

TEST_F(HeadlessAppTest, ATapOnNothingStopsTheScriptNamingItsLine) {
    app::App game(Options(), ScriptOf("wait 0\n\ntap NoSuchButton\nscreenshot never\n"));
    EXPECT_EQ(game.Run(), 1);
    EXPECT_EQ(game.Error(), "script line 3: nothing on screen named 'NoSuchButton' to tap");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "shots/never.png"));
}

TEST_F(HeadlessAppTest, WithoutAScriptItPlaysASecondAndKeepsTheLastFrame) {
    app::App game(Options(), app::Script());
    EXPECT_EQ(game.Run(), 0);
    EXPECT_EQ(game.FramesDrawn(), static_cast<std::uint64_t>(app::App::DefaultHeadlessFrames));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "shots/final.png"));
    // Quitting made the saved game durable in the data folder.
    EXPECT_TRUE(std::filesystem::exists(folder_ / "data/prefs.db"));
}

}  // namespace
