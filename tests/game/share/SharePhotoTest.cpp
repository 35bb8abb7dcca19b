/*
 * Follows a photo share from the request to the desktop hand-off: the scene is arranged for the
 * picture, the picture is written as a PNG in the data folder, the message goes to xclip and the
 * file to xdg-open, and the scene is put back. The screen is a small generated picture, and the
 * programs that would start are recorded. Time moves when a test advances it, so each stage can be
 * inspected before the next. The share runs as routines on its own object, so the tests either
 * place it on an object that stays active or empty the lists that would hide it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "engine/graphics/PngCodec.h"
#include "engine/platform/Platform.h"
#include "game/localisation/ORBTranslation.h"
#include "game/share/SharePhoto.h"
#include "game/share/SharePhotoTranslated.h"
#include "tests/support/WorldTest.h"

namespace {

namespace fs = std::filesystem;
using Objects = std::vector<engine::Handle<engine::SceneObject>>;

/// A desktop for the test: DISPLAY is set, so the clipboard and the file handler are asked for.
class WithDisplay {
public:
    WithDisplay() {
        // The old value is copied into a string before setenv runs, because setenv may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv("DISPLAY")) saved_ = old;
        setenv("DISPLAY", ":99", 1);
    }
    ~WithDisplay() {
        if (saved_) {
            setenv("DISPLAY", saved_->c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }
    // A copy would put DISPLAY back a second time, and too early if it were destroyed first.
    WithDisplay(const WithDisplay&) = delete;
    WithDisplay& operator=(const WithDisplay&) = delete;

private:
    // Empty means that DISPLAY was not set at all, which the destructor restores by unsetting it
    // rather than by storing an empty string.
    std::optional<std::string> saved_;
};

// Width and height differ, so that a swapped pair would fail the size checks.
constexpr int Width = 6;
constexpr int Height = 4;
constexpr engine::Color32 Backdrop{20, 20, 40, 255};
constexpr engine::Color32 Mark{250, 200, 0, 255};

// WithDisplay is the first base, so DISPLAY is set before the world is built and put back after
// the world is gone.
class SharePhotoTest : protected WithDisplay, public testing_support::WorldTest {
protected:
    SharePhotoTest() {
        LoadScene("Share", [&](engine::Scene& scene) {
            popup = &scene.CreateObject("SharePopup");
            // The watermark and the flash start inactive; finding one active later means that
            // something in the share switched it on.
            watermark = &scene.CreateObject("Watermark", false);
            flash = &scene.CreateObject("Flash", false);
            share = &popup->AddComponent<SharePhoto>();
            share->_objectsHideInScreenshot = {popup};
            share->_objectsToShowInScreenshot = {watermark};
            share->_objectsToShowAfterScreenshot = {flash};
            share->_objectsToDismissAfterScreenshot = {popup};
            share->_message = "Guess this one!";
        });
        // The screen shows the watermark's colour in its first pixel while the watermark is on.
        World().Service<engine::Platform>().SetScreenCapture([this] {
            engine::ScreenPixels pixels;
            // Pixels without a size stand for a screen that could not be captured. The flag is
            // read at each capture, so a test can turn the screen on between two attempts.
            if (!screenOn) return pixels;
            pixels.width = Width;
            pixels.height = Height;
            for (int i = 0; i < Width * Height; ++i) {
                const engine::Color32 c = i == 0 && watermark->ActiveSelf() ? Mark : Backdrop;
                // The alpha written here is 128 while both colours have 255, so the pixel
                // comparisons would fail if the screen's alpha reached the file.
                pixels.rgba.insert(pixels.rgba.end(), {c.r, c.g, c.b, 128});
            }
            return pixels;
        });
        share->_onShareComplete.Add([this] { ++completed; });
        share->_onHiddenVisibleAgain.Add([this] { ++restored; });
    }

    std::vector<engine::DesktopProgram> Programs() { return World().Service<engine::Platform>().StartedPrograms(); }
    static std::optional<engine::PngImage> Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        return engine::PngCodec::Decode(bytes, file.string());
    }

    engine::SceneObject* popup = nullptr;
    engine::SceneObject* watermark = nullptr;
    engine::SceneObject* flash = nullptr;
    SharePhoto* share = nullptr;
    bool screenOn = true;
    int completed = 0;
    int restored = 0;
};

TEST_F(SharePhotoTest, AShareTakesThePictureWithItsWatermarkHandsItOnFlashesAndRestores) {
    // The popup holds the share and is hidden for the picture: the share lives on a
    // component that stays active, as the scenes author it.
    auto& host = popup->GetScene().CreateObject("ShareHost").AddComponent<SharePhoto>();
    // The fixture's own share stays idle in this test. This one gets the same lists and needs its
    // own completion callback, or the counter would stay at 0.
    host._objectsHideInScreenshot = {popup};
    host._objectsToShowInScreenshot = {watermark};
    host._objectsToShowAfterScreenshot = {flash};
    host._objectsToDismissAfterScreenshot = {popup};
    host._message = "Guess this one!";
    host._onShareComplete.Add([this] { ++completed; });
    host.SharePhotoHiddingObjects();
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_TRUE(watermark->ActiveSelf());

    // After 0.26 seconds of real time the picture must be on disk, while the flash and the
    // hand-off are checked after two more frames.
    Runtime().AdvanceRealTime(0.26);
    ASSERT_EQ(host.PhotoFiles().size(), 1u);
    const fs::path file = host.PhotoFiles().front();
    EXPECT_EQ(file.parent_path(), Runtime().DataDir());
    const auto picture = Read(file);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, Width);
    EXPECT_EQ(picture->height, Height);
    EXPECT_EQ(picture->pixels[0], Mark);          // the watermark is in the picture
    EXPECT_EQ(picture->pixels[1], Backdrop);      // opaque: the screen's alpha is not kept
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));

    Step(2);  // the hand-off comes within two frames of the picture
    // The message goes to xclip as input, not as an argument, and comes before the file is opened.
    // The comparison covers the whole list, so an extra program would fail it too.
    const std::vector<engine::DesktopProgram> handed{{{"xclip", "-selection", "clipboard"}, "Guess this one!"},
                                                      {{"xdg-open", file.string()}, ""}};
    EXPECT_EQ(Programs(), handed);
    EXPECT_TRUE(flash->ActiveSelf());
    EXPECT_EQ(completed, 1);
    // Completion is reported at the hand-off, but the share counts as running until the flash is
    // over, and a new one would be refused until then.
    EXPECT_TRUE(host.IsSharing());

    Runtime().AdvanceRealTime(0.3);
    EXPECT_FALSE(flash->ActiveSelf());
    EXPECT_FALSE(watermark->ActiveSelf());
    // The popup is on both the hide list and the dismiss list; dismissal wins, so it does not come
    // back with the restore.
    EXPECT_FALSE(popup->ActiveSelf());  // dismissed once shared
    EXPECT_FALSE(host.IsSharing());
}

TEST_F(SharePhotoTest, RestoringAfterHidingLeavesEveryListAsItShouldBe) {
    share->_objectsHideInScreenshot = {watermark};  // anything but the share's own object
    // The flash is on both show lists, and the restore has to leave it off even so.
    share->_objectsToShowInScreenshot = {flash};
    share->_objectsToShowAfterScreenshot = {flash};
    share->SharePhotoHiddingObjects();
    EXPECT_FALSE(watermark->ActiveSelf());
    EXPECT_TRUE(flash->ActiveSelf());
    share->ShowHiddenInScreenshot();
    // The watermark was inactive before the share. Restoring switches the hide list on; it does
    // not return each object to its earlier state.
    EXPECT_TRUE(watermark->ActiveSelf());
    EXPECT_FALSE(flash->ActiveSelf());
    // The fixture's dismiss list still names the popup, and restoring by hand dismisses it as
    // well.
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(restored, 1);
}

class ShareInPlaceTest : public SharePhotoTest {
protected:
    ShareInPlaceTest() {
        // Nothing of the share's own object is hidden, so its routines keep running.
        share->_objectsHideInScreenshot = {};
        share->_objectsToDismissAfterScreenshot = {};
    }
    // SharePhotoNow only starts the share. Half a second of real time lets it finish, so that the
    // next call is not ignored as overlapping.
    void ShareAndFinish() {
        share->SharePhotoNow();
        Runtime().AdvanceRealTime(0.5);
    }
};

TEST_F(ShareInPlaceTest, SharesInARowWriteTheirOwnFilesAndOnlyTheLastFewAreKept) {
    // This file sits in the same folder with the same extension as the pictures, and trimming old
    // pictures must leave it alone.
    std::ofstream(Runtime().DataDir() / "VantorFlickQuiz_BrackenfoldStudio_notes.png") << "the player's own file";
    ShareAndFinish();
    ShareAndFinish();
    const auto two = share->PhotoFiles();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    // Two shares plus these four make six, which is also the completion count expected below; the
    // older pictures are removed along the way.
    for (int i = 0; i < 4; ++i) ShareAndFinish();
    EXPECT_EQ(share->PhotoFiles().size(), static_cast<std::size_t>(SharePhoto::PHOTOS_TO_KEEP));
    EXPECT_TRUE(fs::exists(Runtime().DataDir() / "VantorFlickQuiz_BrackenfoldStudio_notes.png"));
    EXPECT_EQ(completed, 6);
}

TEST_F(ShareInPlaceTest, AShareStartedWhileOneRunsIsIgnored) {
    // No time passes between the three calls, so the first is still running when the others
    // arrive. Each of the two is logged and dropped, whichever method started it, and the guard is
    // released once the first ends.
    share->SharePhotoNow();
    share->SharePhotoNow();
    share->SharePhotoHiddingObjects();
    Runtime().AdvanceRealTime(0.5);
    EXPECT_EQ(share->PhotoFiles().size(), 1u);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Log().Count("A share is already running; this one is ignored"), 2);
    ShareAndFinish();
    EXPECT_EQ(completed, 2);
}

TEST_F(ShareInPlaceTest, WithoutAPictureTheSecondCaptureWritesWhereTheShareWaits) {
    screenOn = false;
    share->SharePhotoNow();
    // The first capture has failed by now and the share is still waiting for its file.
    Runtime().AdvanceRealTime(1.5);
    EXPECT_TRUE(share->PhotoFiles().empty());
    screenOn = true;  // the screen is drawn by the time of the second attempt
    // At 2.2 seconds in total the second capture has run and produced the file that the waiting
    // share picks up.
    Runtime().AdvanceRealTime(0.7);
    ASSERT_EQ(share->PhotoFiles().size(), 1u);
    Step(2);
    ASSERT_EQ(Programs().size(), 2u);
    // Entry 0 is xclip and entry 1 is xdg-open, whose argument after the program name is the
    // picture's path.
    EXPECT_EQ(Programs()[1].arguments[1], share->PhotoFiles().front().string());
}

TEST_F(ShareInPlaceTest, WithNoPictureAtAllTheTextIsSharedAloneOnEitherPath) {
    screenOn = false;
    for (bool chooser : {false, true}) {
        SCOPED_TRACE(chooser);
        share->useExternalPlugin = chooser;
        share->SharePhotoNow();
        // The share gives up waiting between 3.9 and 4.5 seconds. The counter is not reset between
        // rounds, so it goes from 0 to 1 in the first and from 1 to 2 in the second.
        Runtime().AdvanceRealTime(3.9);
        EXPECT_EQ(completed, chooser ? 1 : 0);
        Runtime().AdvanceRealTime(0.6);
        EXPECT_EQ(completed, chooser ? 2 : 1);
        EXPECT_EQ(Programs().back().arguments.front(), "xclip");  // no file was attached
    }
    EXPECT_EQ(Log().Count("el fichero no existe"), 2);
    // One message appears for both shares, the other for just one of the two paths.
    EXPECT_EQ(Log().Count("File exist : False"), 1);
}

TEST_F(ShareInPlaceTest, AFailingHandOffIsLoggedAndTheScreenStillComesBack) {
    share->_objectsToShowInScreenshot = {watermark};
    // The exception must be caught inside the share: it becomes a log line, completion is not
    // reported, and the restore still runs once.
    World().Service<engine::Platform>().SetProgramRunner(
        [](const engine::DesktopProgram&) -> bool { throw std::runtime_error("no desktop session"); });
    share->SharePhotoHiddingObjects();
    Runtime().AdvanceRealTime(1.0);
    EXPECT_TRUE(Log().Contains("Share could not be handed to the desktop: no desktop session"));
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(restored, 1);
    EXPECT_FALSE(watermark->ActiveSelf());
    EXPECT_FALSE(share->IsSharing());
}

TEST_F(ShareInPlaceTest, AShareCutShortByItsObjectGoingAwayPutsTheScreenBack) {
    share->_objectsToShowInScreenshot = {watermark};
    share->SharePhotoNow();
    // Switched on by hand, so that finding it off below proves that the clean-up ran.
    watermark->SetActive(true);
    popup->SetActive(false);  // the share's own object: its routines stop
    // No time is advanced after the popup goes inactive, so the clean-up has to happen at the
    // deactivation itself.
    EXPECT_FALSE(watermark->ActiveSelf());
    EXPECT_FALSE(share->IsSharing());
    popup->SetActive(true);
    ShareAndFinish();  // and the next share works
    // One completion: the interrupted share does not resume when its object returns, and only the
    // new one finishes.
    EXPECT_EQ(completed, 1);
}

TEST_F(SharePhotoTest, TranslatedTextsComeFromTheTableAndAMissingChooserKeyLeavesNoTitle) {
    ORBTranslation::Instance().InitTranslation(
        {{"Adivina adivinanza", "Guess the film"}, {"SHARE_MESSAGE", "A free and fun game."}}, "En");
    auto& translated = popup->AddComponent<SharePhotoTranslated>();
    translated._sharePhoto = share;
    translated._messageKey = "SHARE_MESSAGE";
    // The texts are copied into the share during this frame, so the table, the share and the
    // message key must be set before it.
    Step();
    EXPECT_EQ(share->_subject, "Guess the film");
    EXPECT_EQ(share->_title, "Vantor Flick");  // a key missing from the table reads as itself
    EXPECT_EQ(share->_message, "A free and fun game.");
    // The chooser text falls back to an empty string, unlike the title above, which falls back to
    // its own key.
    EXPECT_EQ(share->_chooserText, "");
}

}  // namespace
