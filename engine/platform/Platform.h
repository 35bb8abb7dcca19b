#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/World.h"

namespace engine {

/// Pixels of the screen as the player sees it, rows top to bottom, 4 bytes (RGBA) per pixel.
struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return rgba.empty(); }
};

/// A desktop program the game starts: its name (looked up on PATH) and arguments, and the text
/// written to its standard input (none when empty).
struct DesktopProgram {
    std::vector<std::string> arguments;  ///< arguments[0] is the program
    std::string input;
    friend bool operator==(const DesktopProgram&, const DesktopProgram&) = default;
};

/// What the device offers the game: its language, opening web addresses and files, the
/// clipboard, desktop notifications, the back key and screen capture. The front end feeds it;
/// game code only reads it.
class Platform final : public WorldService {
public:
    /// Opens an address that has already been checked; false when it could not be handed on.
    using Opener = std::function<bool(const std::string& url)>;
    using Capturer = std::function<ScreenPixels()>;
    /// Starts a program; false when it could not be started.
    using ProgramRunner = std::function<bool(const DesktopProgram& program)>;

    explicit Platform(World& world);
    ~Platform() override;

    /// Two lower-case letters ("es", "en"): the override when set, else the process locale
    /// (LC_ALL, then LC_MESSAGES, then LANG; the first one set wins), else "en".
    std::string DeviceLanguage() const;
    /// The language asked for on the command line; empty goes back to the locale. A value that
    /// is not a language code is ignored with a log line.
    void SetLanguageOverride(std::string_view language);
    /// The language code of a locale name ("es_ES.UTF-8" gives "es"); empty when it names none.
    static std::string LanguageOfLocale(std::string_view locale);

    /// Opens an http or https address; anything else is refused with one log line.
    bool OpenURL(const std::string& url);
    void SetOpener(Opener opener) { opener_ = std::move(opener); }
    /// Hands addresses to the desktop's own opener (the default; the headless runtime records only).
    void UseDesktopOpener();
    /// Every address handed to the opener, oldest first.
    const std::vector<std::string>& OpenedURLs() const { return opened_; }
    static bool IsOpenableURL(std::string_view url);

    /// Starts a desktop program found on PATH, directly and never through a shell, so every
    /// argument reaches it as it is, whatever it holds; it is not waited for. False with one log
    /// line when it cannot be started.
    bool RunProgram(const DesktopProgram& program);
    void SetProgramRunner(ProgramRunner runner) { runner_ = std::move(runner); }
    /// Starts programs for real (the default; the headless runtime records only).
    void UseDesktopPrograms();
    /// Every program handed to the runner, oldest first.
    const std::vector<DesktopProgram>& StartedPrograms() const { return started_; }

    /// Hands an existing file to the desktop's handler for its type (xdg-open). Without a
    /// desktop (no display) nothing starts and it counts as handed on.
    bool OpenFile(const std::filesystem::path& file);
    /// Puts `text` on the desktop's clipboard (xclip), likewise.
    bool CopyTextToClipboard(const std::string& text);
    /// Shows a notification through the desktop's notification service (notify-send).
    bool ShowDesktopNotification(const std::string& title, const std::string& body);

    /// The front end saw the back key; the press is visible until the end of the frame it lands in.
    void PressBack() { backPressed_ = true; }
    bool BackPressed() const { return backPressed_; }
    /// True once per press: the first handler that acts on the press takes it, so closing the
    /// popup on top never also closes the screen that its closing uncovers in the same frame.
    bool TakeBackPress() {
        if (!backPressed_ || backTaken_) return false;
        backTaken_ = true;
        return true;
    }

    /// A link the game was opened with (the command line, the "vantorflick:" address handler). It
    /// goes to whoever listens; with no listener yet it is held, up to a few links, and handed to
    /// the first one.
    void ReceiveLink(std::string url);
    /// Follows received links for as long as the returned listener lives, starting with the held ones.
    EventList<const std::string&>::ScopedListener ListenForLinks(std::function<void(const std::string&)> onLink);
    static constexpr std::size_t MaxHeldLinks = 8;

    void SetScreenCapture(Capturer capturer) { capturer_ = std::move(capturer); }
    /// The current screen, or empty when the front end has none (headless) or gives bad pixels.
    ScreenPixels CaptureScreen() const;

    void OnFrameEnd() override;

private:
    bool OpenOnDesktop(const std::string& url);
    bool StartOnDesktop(const DesktopProgram& program);
    void ReapChildren();

    std::string languageOverride_;
    Opener opener_;
    std::vector<std::string> opened_;
    ProgramRunner runner_;
    std::vector<DesktopProgram> started_;
    std::vector<pid_t> children_;  ///< started programs not yet reaped
    bool backPressed_ = false;
    bool backTaken_ = false;
    EventList<const std::string&> linkReceived_;
    std::vector<std::string> heldLinks_;
    Capturer capturer_;
};

}  // namespace engine
