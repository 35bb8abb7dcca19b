#include "engine/platform/Platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/util/Printable.h"
#include "engine/util/WebAddress.h"

extern char** environ;

namespace engine {

namespace {

constexpr const char* kCategory = "platform";
constexpr const char* kDefaultLanguage = "en";

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

Platform::Platform(World& world) {
    (void)world;
    UseDesktopOpener();
}

void Platform::UseDesktopOpener() {
    opener_ = [this](const std::string& url) { return OpenOnDesktop(url); };
}

Platform::~Platform() { ReapChildren(); }

std::string Platform::LanguageOfLocale(std::string_view locale) {
    const auto end = locale.find_first_of("_.@-");
    const std::string_view code = locale.substr(0, end);
    const bool letters =
        std::all_of(code.begin(), code.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
    return code.size() == 2 && letters ? Lower(code) : std::string();
}

std::string Platform::DeviceLanguage() const {
    if (!languageOverride_.empty()) return languageOverride_;
    // The first variable that is set decides, even if it names no language ("C"): that is how
    // the rest of the desktop reads them.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!IsSet(value)) continue;
        const std::string language = LanguageOfLocale(value);
        return language.empty() ? kDefaultLanguage : language;
    }
    return kDefaultLanguage;
}

void Platform::SetLanguageOverride(std::string_view language) {
    if (language.empty()) {
        languageOverride_.clear();
        return;
    }
    const std::string code = LanguageOfLocale(language);
    if (code.empty() || code.size() != language.size()) {
        Log::Warning("Ignored language \"" + Printable(language) + "\": expected a two-letter code such as es or en",
                     kCategory);
        return;
    }
    languageOverride_ = code;
}

bool Platform::IsOpenableURL(std::string_view url) { return IsWebAddress(url); }

bool Platform::OpenURL(const std::string& url) {
    if (!IsOpenableURL(url)) {
        Log::Warning("Refused to open \"" + Printable(url) + "\": only http and https addresses open", kCategory);
        return false;
    }
    opened_.push_back(url);
    return opener_ && opener_(url);
}

bool Platform::OpenOnDesktop(const std::string& url) {
    if (!IsSet(std::getenv("DISPLAY")) && !IsSet(std::getenv("WAYLAND_DISPLAY"))) return true;
    ReapChildren();
    // Started directly, never through a shell: the address is one argument, whatever it holds.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error("Could not start xdg-open for \"" + url + "\": " + std::strerror(error), kCategory);
        return false;
    }
    children_.push_back(pid);
    return true;
}

void Platform::ReapChildren() {
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

ScreenPixels Platform::CaptureScreen() const {
    if (!capturer_) return {};
    ScreenPixels pixels = capturer_();
    if (pixels.Empty() && pixels.width == 0 && pixels.height == 0) return {};  // no frame drawn yet
    const auto expected =
        static_cast<std::size_t>(std::max(pixels.width, 0)) * static_cast<std::size_t>(std::max(pixels.height, 0)) * 4u;
    if (pixels.width <= 0 || pixels.height <= 0 || pixels.rgba.size() != expected) {
        Log::Error("Screen capture gave " + std::to_string(pixels.rgba.size()) + " bytes for " +
                       std::to_string(pixels.width) + "x" + std::to_string(pixels.height) + " pixels",
                   kCategory);
        return {};
    }
    return pixels;
}

void Platform::OnFrameEnd() {
    backPressed_ = false;
    backTaken_ = false;
    ReapChildren();
}

}  // namespace engine
