/*
 * Follows a share from the button to the programs that receive it: the picture is written to the
 * data folder, the text goes to xclip and the picture to xdg-open. The fixture sets up a display
 * and a fixed screen capture, and the platform's list of started programs shows what was handed
 * on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/graphics/PngCodec.h"
#include "engine/platform/Platform.h"
#include "tests/scenes/GameSceneTest.h"

namespace scenes_test {
namespace {

class SharePopupTest : public GameSceneTest {
protected:
    SharePopupTest() {
        setenv("DISPLAY", ":99", 1);  // a desktop to hand the share to (the headless runner only records)
        StartGame("en");
        // The headless game has no frames to read: this screen is a plain dark picture.
        World().Service<engine::Platform>().SetScreenCapture([] {
            // 8 by 8 pixels of four bytes each, 256 bytes in all, with each byte set to 40.
            engine::ScreenPixels pixels{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 40)};
            return pixels;
        });
    }
    // The variable belongs to the whole process, so it is removed again before other tests run.
    ~SharePopupTest() override { unsetenv("DISPLAY"); }
};

TEST_F(SharePopupTest, TheShareButtonWritesThePictureHandsItOnAndClosesThePopup) {
    OpenPopup(ObjectsNames::UI_PopUpShare, ScenesName::ScenePopUps);
    ASSERT_TRUE(Showing(ObjectsNames::UI_PopUpShare));
    engine::SceneObject* popup = Screen(ObjectsNames::UI_PopUpShare);
    EXPECT_EQ(TextAt(popup, "Card/Share/Label"), "Share");

    // Zero seconds stops right after the tap, so the state during the capture can be seen; the
    // second of real time below lets the share finish.
    Tap(popup->FindChild("Card/Share"), 0.0);
    EXPECT_FALSE(popup->FindChild("Card")->ActiveSelf());  // out of the picture, the watermark in
    EXPECT_TRUE(World().Scenes().FindObject("Watermark") != nullptr);
    Runtime().AdvanceRealTime(1.0);

    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(Runtime().DataDir())) {
        if (entry.path().extension() == ".png") pictures.push_back(entry.path());
    }
    ASSERT_EQ(pictures.size(), 1u);
    // Read from the end of the list, since other programs may have been started before: the text
    // comes second to last, the picture last.
    const auto& programs = World().Service<engine::Platform>().StartedPrograms();
    ASSERT_GE(programs.size(), 2u);
    EXPECT_EQ(programs[programs.size() - 2].arguments.front(), "xclip");
    EXPECT_EQ(programs[programs.size() - 2].input,
              "A free and fun game. Guess objects from more than a hundred films in Vantor Flick.");
    EXPECT_EQ(programs.back().arguments, (std::vector<std::string>{"xdg-open", pictures.front().string()}));
    EXPECT_FALSE(Showing(ObjectsNames::UI_PopUpShare));
    EXPECT_EQ(World().Scenes().FindObject("Watermark"), nullptr);
    EXPECT_EQ(World().Scenes().FindObject("Flash"), nullptr);
}

}  // namespace
}  // namespace scenes_test
