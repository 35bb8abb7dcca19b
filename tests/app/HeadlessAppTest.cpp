/*
 * Runs the whole game headless, driven by a short text script or by autoplay, and checks what
 * comes out: clicks, screenshots, captured frames, exit codes and printed lines. The options point
 * the saved game and the pictures into a temporary folder that belongs to one test. A test that
 * looks into the running world calls Start and then RunFrame until it returns false; the others
 * let Run do it all and look at the results. Click counters have to be attached between Start and
 * the first frame, when the buttons exist and no tap has been played yet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/App.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/services/remote/RemoteDocumentSource.h"
#include "tests/app/HeadlessGameFolder.h"

namespace {

/// A headless game on the built content and a fresh data folder.
class HeadlessAppTest : public ::testing::Test, protected testing_support::HeadlessGameFolder {
protected:
    // std::get throws when the parse result holds no Script, so a mistyped script fails its test
    // at once.
    static app::Script ScriptOf(const std::string& text) {
        return std::get<app::Script>(app::Script::Parse(text, "test"));
    }

    /// Counts the clicks of `button` into `clicks`; false when there is no such button.
    static bool CountClicks(app::App& game, const std::string& button, int& clicks) {
        auto* object = game.GetWorld().Scenes().FindObject(button);
        // A missing object and an object without a Button component both end in false.
        auto* clickable = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!clickable) return false;
        // The listener keeps a reference to the caller's counter, which must live for as long as
        // clicks can arrive.
        clickable->OnClick().Add([&clicks] { ++clicks; });
        return true;
    }
};

TEST_F(HeadlessAppTest, DrawsTheGameIntoAPortraitPngAndATapClicksThroughTheMousePath) {
    // The 0.6 wait gives the gameplay screen time to open before its picture is taken.
    app::App game(Options(), ScriptOf("wait 0.1\ntap PlayButton\nwait 0.6\nscreenshot level\n"));
    ASSERT_TRUE(game.Start()) << game.Error();
    int clicks = 0;
    int otherClicks = 0;
    ASSERT_TRUE(CountClicks(game, "PlayButton", clicks));
    ASSERT_TRUE(CountClicks(game, "EndlessButton", otherClicks));
    while (game.RunFrame()) {
    }
    EXPECT_EQ(game.Error(), "");
    EXPECT_EQ(clicks, 1);
    // The tap goes through a screen position, so a click on the neighbouring button would show
    // that it landed in the wrong place.
    EXPECT_EQ(otherClicks, 0);
    EXPECT_NE(game.GetWorld().Scenes().FindObject("UI_GamePlay"), nullptr);

    const auto png = ReadPng(folder_ / "shots/level.png");
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width, 720);
    EXPECT_EQ(png->height, 1280);
    std::set<std::uint32_t> colours;
    bool opaque = true;
    for (const auto& p : png->pixels) {
        // Packs a colour into one number so that the set can count distinct ones: pure red becomes
        // 255 << 16 = 16711680.
        colours.insert(static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 | p.b);
        opaque = opaque && p.a == 255;
    }
    // A blank or single-coloured frame would have the right size too; many colours show that the
    // scene was drawn.
    EXPECT_GT(colours.size(), 100u);
    EXPECT_TRUE(opaque);

    // The light card of the object picture, where the screen is drawn: its corner, in screen pixels.
    const auto at = [&](int x, int y) { return png->pixels[static_cast<std::size_t>(y * 720 + x)]; };
    const engine::Color32 card = at(100, 600);
    EXPECT_GT(card.r, 200);
    EXPECT_GT(card.b, 200);
}

TEST_F(HeadlessAppTest, TheRemoteSettingsAddressReachesTheGame) {
    auto options = Options();
    // The file is never created, since only the address is compared.
    options.remoteAddress = (folder_ / "remote.json").string();
    app::App game(options, ScriptOf("wait 0.1\n"));
    ASSERT_TRUE(game.Start()) << game.Error();
    EXPECT_EQ(game.GetWorld().Service<RemoteDocumentSource>().Address(), options.remoteAddress);
}

// The tapped point is the middle of the button: (110 + 610) / 2 = 360 and (676 + 800) / 2 = 738.
TEST_F(HeadlessAppTest, TapsAtAPointAndCaptureGivesTheLastFrame) {
    // The play button sits at x 110..610, y 676..800 on the logical screen.
    app::App game(Options(), ScriptOf("tap 360 738\nwait 0.05\n"));
    ASSERT_TRUE(game.Start()) << game.Error();
    int clicks = 0;
    ASSERT_TRUE(CountClicks(game, "PlayButton", clicks));
    // No frame has been run yet, so there is nothing to capture.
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

TEST_F(HeadlessAppTest, AutoplayPlaysTheLevelsWithAPictureOfEachAndQuits) {
    auto options = Options();
    options.autoplay = 3;
    app::App game(options, app::Script());
    testing::internal::CaptureStdout();
    const int code = game.Run();
    // Ends the capture before the checks, which print the text themselves when they fail.
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << game.Error();
    // The space after the number keeps "level 1" from matching level 10 and above.
    EXPECT_NE(out.find("autoplay: level 1 "), std::string::npos) << out;
    EXPECT_NE(out.find("autoplay: level 3 "), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with("autoplay: played 3 levels, reached level 4\n")) << out;
    for (const char* shot : {"level-001.png", "level-002.png", "level-003.png"})
        EXPECT_TRUE(std::filesystem::exists(folder_ / "shots" / shot)) << shot;
}

}  // namespace
