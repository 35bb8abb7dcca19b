#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/SceneObject.h"

/// Shares a screenshot of the game with a short text: rearranges the screen for the picture
/// (hides the share popup, shows the watermark), captures it into a PNG in the data folder,
/// hands the text and the file to the desktop (the text to the clipboard, the file to the
/// system's handler), flashes, and puts the screen back. One share at a time.
class SharePhoto : public engine::Component {
public:
    /// Ends the default message.
    static constexpr const char* SHARE_LINK = "https://vantorflick.example/play";
    static constexpr const char* DEFAULT_MESSAGE =
        "Un juego gratis y divertido. Adivina objetos de cientos de películas en https://vantorflick.example/play";
    /// Share pictures kept in the data folder; older ones are removed after each capture.
    static constexpr int PHOTOS_TO_KEEP = 3;

    float _timeToWait = 0.25f;
    float _timeToWaitAfterScreenshot = 0.25f;
    std::vector<engine::Handle<engine::SceneObject>> _objectsHideInScreenshot;
    std::vector<engine::Handle<engine::SceneObject>> _objectsToShowInScreenshot;
    std::vector<engine::Handle<engine::SceneObject>> _objectsToShowAfterScreenshot;
    std::vector<engine::Handle<engine::SceneObject>> _objectsToDismissAfterScreenshot;
    float _secondsMaxToWaitForTexture = 2.0f;
    float _actualSecondsWaitForTexture = 0.0f;
    std::string _photoName = "VantorFlickQuiz_BrackenfoldStudio";
    std::string _photoExtension = ".png";
    std::string _subject = "Adibina adivinanza";
    std::string _title = "Vantor Flick";
    std::string _message = DEFAULT_MESSAGE;
    std::string _chooserText = "Selecciona una app para compartir";
    bool onActivate = false;
    /// Start the share through the chooser path instead of the direct one.
    bool useExternalPlugin = false;
    /// Run once the text and the picture have been handed to the desktop.
    engine::EventList<> _onShareComplete;
    /// Run when the screen has been put back.
    engine::EventList<> _onHiddenVisibleAgain;

    /// Hides for the picture, then shares after `_timeToWait` seconds.
    void SharePhotoHiddingObjects();
    void SharePhotoTimed(float timeToWait);
    /// Captures and shares now; ignored (with a log line) while another share runs.
    void SharePhotoNow();
    void HideInScreenshot() { ChangeVisibility(true); }
    void ShowHiddenInScreenshot();
    void ChangeVisibility(bool hide);
    void VisibilityFX(bool show);
    /// Waits for the end of the frame, then writes the screen into the file.
    engine::Routine CaptureScreenshot(std::string fileNameAndPath);
    /// The direct hand-off: the message to the clipboard and the picture, when it exists, to the
    /// system's handler. False when either could not be handed on.
    static bool ShareImage(const std::string& imageFileName, const std::string& subject, const std::string& title,
                           const std::string& message);
    void OnShareComplete() { _onShareComplete.Invoke(); }

    /// A share runs (from SharePhotoNow until the screen is put back).
    bool IsSharing() const { return sharing_; }
    /// The picture files of earlier shares in the data folder, oldest first.
    std::vector<std::filesystem::path> PhotoFiles() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShareRoutine(std::string path, std::string subject, std::string title, std::string message,
                                 std::string chooserText);
    engine::Routine RestoreAfter(float seconds);
    /// The chooser hand-off: like ShareImage, with its own log lines.
    static bool ShareWithChooser(const std::string& text, const std::string& filePath, const std::string& subject,
                                 const std::string& chooserTitle);
    /// The hand-off of either path with whatever it throws caught and logged.
    bool HandOff(const std::string& path, const std::string& subject, const std::string& title,
                 const std::string& message, const std::string& chooserText) const;
    /// The current screen as a PNG at `path` (through a temporary file); false when there is none.
    bool WriteScreen(const std::filesystem::path& path) const;
    void RemoveOldPhotos() const;
    /// The restoring step without its event list.
    void PutScreenBack();

    bool sharing_ = false;
};
