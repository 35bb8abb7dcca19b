/*
 * Takes a picture of the screen and hands it to the desktop with a text, in steps spread over
 * several frames. SharePhotoNow picks an unused file name and starts two routines: one writes the
 * picture at the end of the frame, the other waits until that path exists, so the file itself is
 * the signal between them. After the hand-off the flash objects appear and, a moment later, the
 * screen is put back. The sharing_ flag covers that whole run and is cleared by PutScreenBack
 * alone, so a way out that misses it would block later shares.
 */
#include "game/share/SharePhoto.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/PngCodec.h"
#include "engine/platform/Platform.h"

namespace {

constexpr const char* Category = "share";

// Empty handles are skipped, so the lists may have unfilled entries.
void SetActive(const std::vector<engine::Handle<engine::SceneObject>>& objects, bool active) {
    for (const auto& object : objects) {
        if (object) object->SetActive(active);
    }
}

bool Exists(const std::filesystem::path& path) {
    // With the error_code a path that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

/// Both paths hand the same two things to the desktop.
bool HandToDesktop(const std::string& text, const std::string& filePath, bool withFile) {
    auto& platform = engine::World::Current().Service<engine::Platform>();
    // An empty text has nothing to copy and counts as handed.
    bool handed = text.empty() || platform.CopyTextToClipboard(text);
    // OpenFile stands on the left of && so that the picture is still opened when the clipboard
    // failed.
    if (withFile) handed = platform.OpenFile(filePath) && handed;
    return handed;
}

}  // namespace

void SharePhoto::OnEnable() {
    // Becoming active does not share anything: it restores the screen and runs
    // _onHiddenVisibleAgain.
    if (onActivate) ShowHiddenInScreenshot();
}

void SharePhoto::OnDisable() {
    // The routines of a share stopped with the component: put the screen back, or the hidden
    // objects stay hidden and no share could ever start again. The event list is left alone: the
    // component may be going away with its scene, and its listeners with it.
    if (sharing_) PutScreenBack();
}

void SharePhoto::ChangeVisibility(bool hide) {
    SetActive(_objectsHideInScreenshot, !hide);
    SetActive(_objectsToShowInScreenshot, hide);
    // The flash objects are only switched off here, on the way back; VisibilityFX(true) after the
    // hand-off switches them on.
    if (!hide) VisibilityFX(false);
}

void SharePhoto::VisibilityFX(bool show) { SetActive(_objectsToShowAfterScreenshot, show); }

void SharePhoto::PutScreenBack() {
    ChangeVisibility(false);
    SetActive(_objectsToDismissAfterScreenshot, false);
    sharing_ = false;
}

void SharePhoto::ShowHiddenInScreenshot() {
    // The flag is cleared before the listeners run, so one of them may start the next share at
    // once.
    PutScreenBack();
    _onHiddenVisibleAgain.Invoke();
}

void SharePhoto::SharePhotoHiddingObjects() {
    // sharing_ is still false during the delay before the picture, so the pending call is checked
    // too; otherwise a second press would slip in.
    if (sharing_ || IsInvoking("SharePhotoNow")) {
        engine::Log::Info("A share is already running; this one is ignored", Category);
        return;
    }
    // The objects change now and the picture follows _timeToWait later (0.25 s by default), which
    // leaves time to draw the new arrangement.
    HideInScreenshot();
    SharePhotoTimed(_timeToWait);
}

void SharePhoto::SharePhotoTimed(float timeToWait) {
    GetWorld().Frames().WakeIn(timeToWait);
    // The name must match the one SharePhotoHiddingObjects gives to IsInvoking.
    Invoke("SharePhotoNow", timeToWait, [this] { SharePhotoNow(); });
}

std::vector<std::filesystem::path> SharePhoto::PhotoFiles() const {
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
    std::error_code error;
    // A folder that cannot be opened gives an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(GetWorld().DataDir(), error)) {
        // Only names this component writes: the stem, a decimal number, the extension.
        const std::string name = entry.path().filename().string();
        // The length test demands at least one character for the number and keeps the subtraction
        // below from wrapping around. With the default stem of 33 characters and extension of 4, a
        // name needs 38 or more. Temporary ".tmp" files fail the extension test.
        if (!entry.is_regular_file(error) || !name.starts_with(_photoName) || !name.ends_with(_photoExtension) ||
            name.size() <= _photoName.size() + _photoExtension.size())
            continue;
        const std::string_view number(name.data() + _photoName.size(),
                                      name.size() - _photoName.size() - _photoExtension.size());
        if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        found.emplace_back(entry.last_write_time(error), entry.path());
    }
    // Pairs compare by write time first and by path when the times are equal.
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> files;
    for (auto& [time, path] : found) files.push_back(std::move(path));
    return files;
}

void SharePhoto::RemoveOldPhotos() const {
    auto files = PhotoFiles();
    if (files.size() <= static_cast<std::size_t>(PHOTOS_TO_KEEP)) return;
    std::error_code error;
    // The addition avoids an unsigned subtraction. With 5 files and 3 to keep, i = 0 and 1 pass (3
    // and 4 are below 5) and i = 2 stops, so the two oldest go. A failed removal is ignored, and
    // the file is listed again after the next capture.
    for (std::size_t i = 0; i + PHOTOS_TO_KEEP < files.size(); ++i) std::filesystem::remove(files[i], error);
}

void SharePhoto::SharePhotoNow() {
    if (sharing_) {
        engine::Log::Info("A share is already running; this one is ignored", Category);
        return;
    }
    sharing_ = true;
    auto& world = GetWorld();
    std::string name;
    std::filesystem::path path;
    do {  // a number already used would overwrite an earlier share's picture
        char digits[16];
        // The value has at most 10 digits, so 16 characters are enough. to_chars writes no
        // terminating zero, hence the string built from the range.
        const auto end = std::to_chars(digits, digits + sizeof digits, world.GetRandom().Range(0, 2147483647)).ptr;
        name = _photoName + std::string(digits, end) + _photoExtension;
        path = world.DataDir() / name;
    } while (Exists(path));
    engine::Log::Info("----SharePhotoNow----", Category);
    StartRoutine(CaptureScreenshot(path.string()));
    // The routine takes the path and the texts by value because it outlives this call; changing
    // the fields during the wait does not affect the running share.
    StartRoutine(ShareRoutine(path.string(), _subject, _title, _message, _chooserText));
}

bool SharePhoto::WriteScreen(const std::filesystem::path& path) const {
    const engine::ScreenPixels screen = GetWorld().Service<engine::Platform>().CaptureScreen();
    if (screen.Empty()) {
        engine::Log::Warning("No screen to capture for " + path.filename().string(), Category);
        return false;
    }
    // Four bytes make one pixel: 8 bytes give 2 colours, the second from bytes 4, 5 and 6. The
    // captured alpha is replaced by 255.
    std::vector<engine::Color32> colours(screen.rgba.size() / 4);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = {screen.rgba[4 * i], screen.rgba[4 * i + 1], screen.rgba[4 * i + 2], 255};
    }
    const auto png = engine::PngCodec::EncodeOpaque(screen.width, screen.height, colours);
    if (png.empty()) return false;
    engine::Log::Info("2. CaptureScreenshot File.WriteAllBytes", Category);
    // Written aside and renamed: the share never finds half a picture under the name it waits for.
    auto temporary = path;
    temporary += ".tmp";
    {
        // The inner block ends the stream's life, and so closes the file, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out) {
            engine::Log::Error("Cannot write " + temporary.string(), Category);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        engine::Log::Error("Cannot write " + path.string() + ": " + error.message(), Category);
        std::filesystem::remove(temporary, error);
        return false;
    }
    engine::Log::Info("3. CaptureScreenshot after File.WriteAllBytes", Category);
    // Comes after the rename so that the new picture is counted among those to keep.
    RemoveOldPhotos();
    return true;
}

engine::Routine SharePhoto::CaptureScreenshot(std::string fileNameAndPath) {
    co_await engine::WaitForEndOfFrame();
    engine::Log::Info("1. CaptureScreenshot", Category);
    // The result is not passed on: ShareRoutine notices a failure by the file that does not
    // appear.
    WriteScreen(fileNameAndPath);
}

engine::Routine SharePhoto::ShareRoutine(std::string path, std::string subject, std::string title, std::string message,
                                         std::string chooserText) {
    // The countdown runs from the maximum down to its negative. With 2.0 the picture is tried
    // again after about 2 s, when the value passes zero, and the wait is given up below -2.0,
    // about 4 s after the start.
    _actualSecondsWaitForTexture = _secondsMaxToWaitForTexture;
    bool found = false;
    engine::Log::Info("Share: waiting for " + path, Category);
    auto& frames = GetWorld().Frames();
    while (!found) {
        frames.RequestFrame();  // the wait counts frames: they must come while the screen is still
        found = Exists(path);
        co_await engine::WaitForEndOfFrame();
        if (found) break;
        // Comparing the values before and after the step picks out the one frame that crosses
        // zero, so the second attempt is made at most once per share.
        const float before = _actualSecondsWaitForTexture;
        _actualSecondsWaitForTexture -= static_cast<float>(GetWorld().GetTime().RealDeltaTime());
        if (before > 0 && _actualSecondsWaitForTexture < 0) {
            // A second attempt at the picture, under the very path the loop waits for.
            WriteScreen(path);
        } else if (_actualSecondsWaitForTexture < -_secondsMaxToWaitForTexture) {
            engine::Log::Warning("Share: " + path + " el fichero no existe", Category);
            break;
        }
    }
    // Also reached when the wait was given up: the hand-off looks for the file again and, without
    // it, passes on the text alone, which then decides the result.
    const bool handed = HandOff(path, subject, title, message, chooserText);
    co_await engine::WaitForEndOfFrame();
    VisibilityFX(true);
    // A failed hand-off still flashes and restores the screen; it only leaves out the completion
    // event.
    StartRoutine(RestoreAfter(_timeToWaitAfterScreenshot));
    if (handed) OnShareComplete();
}

engine::Routine SharePhoto::RestoreAfter(float seconds) {
    // Real seconds: the flash ends even while the game's time stands still under a popup.
    GetWorld().Frames().WakeIn(seconds);
    co_await engine::WaitForSecondsRealtime(seconds);
    ShowHiddenInScreenshot();
}

bool SharePhoto::HandOff(const std::string& path, const std::string& subject, const std::string& title,
                         const std::string& message, const std::string& chooserText) const {
    // An exception that left here would end ShareRoutine before it starts RestoreAfter, with the
    // objects still hidden and sharing_ still set.
    try {
        return useExternalPlugin ? ShareWithChooser(message, path, subject, chooserText)
                                 : ShareImage(path, subject, title, message);
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("Share could not be handed to the desktop: ") + failure.what(), Category);
    } catch (...) {
        engine::Log::Error("Share could not be handed to the desktop", Category);
    }
    return false;
}

bool SharePhoto::ShareImage(const std::string& imageFileName, const std::string& subject, const std::string& title,
                            const std::string& message) {
    (void)subject;  // the desktop's clipboard and file handler take neither a subject nor a title
    (void)title;
    const bool exists = Exists(imageFileName);
    engine::Log::Info(std::string("File exist : ") + (exists ? "True" : "False"), Category);
    const bool handed = HandToDesktop(message, imageFileName, exists);
    engine::Log::Info("Screenshot saved in " + imageFileName, Category);
    return handed;
}

bool SharePhoto::ShareWithChooser(const std::string& text, const std::string& filePath, const std::string& subject,
                                  const std::string& chooserTitle) {
    (void)subject;
    // The chooser title goes no further than this log line.
    engine::Log::Info("Share with chooser: file " + filePath + ", chooser \"" + chooserTitle + "\"", Category);
    // Only a picture that is there goes along.
    return HandToDesktop(text, filePath, Exists(filePath));
}
