#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

/// Pixels of the screen as the player sees it, rows top to bottom, 4 bytes (RGBA) per pixel.
struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return rgba.empty(); }
};

/// What the device offers the game: its language, opening web addresses, the back key and
/// screen capture. The front end feeds it; game code only reads it.
class Platform final : public WorldService {
public:
    /// Opens an address that has already been checked; false when it could not be handed on.
    using Opener = std::function<bool(const std::string& url)>;
    using Capturer = std::function<ScreenPixels()>;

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

    void SetScreenCapture(Capturer capturer) { capturer_ = std::move(capturer); }
    /// The current screen, or empty when the front end has none (headless) or gives bad pixels.
    ScreenPixels CaptureScreen() const;

    void OnFrameEnd() override;

private:
    bool OpenOnDesktop(const std::string& url);
    void ReapChildren();

    std::string languageOverride_;
    Opener opener_;
    std::vector<std::string> opened_;
    std::vector<pid_t> children_;  ///< started openers not yet reaped
    bool backPressed_ = false;
    bool backTaken_ = false;
    Capturer capturer_;
};

}  // namespace engine
